/*
 * Checks an address, hands it to the platform unless the run is headless, and records it once
 * accepted. The headless flag and the record live in the run's BrowserState behind its mutex, so
 * opening an accepted address needs a live ServicesState.
 */
#include "engine/services/web_browser.h"

#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/services/services_state.h"

namespace engine {

namespace {

BrowserState& State() {
    return ServicesState::Current().browser;
}

// Only `text` is lowered, and only A-Z, so `prefix` must already be lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> WebBrowser::RefusalReason(const std::string& url) {
    if (url.size() > kMaxAddressLength)
        return "an address longer than " + std::to_string(kMaxAddressLength) + " characters (" +
               std::to_string(url.size()) + ")";
    // As unsigned values, UTF-8 bytes from 0x80 up pass; a signed char would make them negative
    // and refuse them as controls.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "an address with blanks or control characters";
    size_t schemeEnd;
    if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else
        return "a non-web address " + url;
    size_t authorityEnd = url.find_first_of("/?#", schemeEnd);
    std::string authority =
        url.substr(schemeEnd, authorityEnd == std::string::npos ? std::string::npos
                                                                : authorityEnd - schemeEnd);
    // "user@host" lets an address show one site and open another; a channel page needs none.
    if (authority.find('@') != std::string::npos)
        return "an address with user info before the host " + url;
    std::string host = authority;
    // An IPv6 host in brackets has colons of its own, so only other hosts lose their port: "h:80"
    // gives "h", and ":80" gives an empty host, refused next.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    if (host.empty() || host == "[]") return "an address without a host " + url;
    return std::nullopt;
}

bool WebBrowser::OpenURL(const std::string& url) {
    if (auto reason = RefusalReason(url)) {
        Log::Error("OpenURL: refused " + *reason);
        return false;
    }
    Log::Info("OpenURL: " + url);
    if (std::string error; !IsHeadless() && !platform::OpenUrl(url, error)) {
        Log::Error("OpenURL: could not open " + url + ": " + error);
        return false;
    }
    // Locked only now, because IsHeadless above takes the same non-recursive mutex. A failed
    // launch has already returned, so it is not recorded.
    std::lock_guard lock(State().mutex);
    State().opened.push_back(url);
    return true;
}

void WebBrowser::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

bool WebBrowser::IsHeadless() {
    std::lock_guard lock(State().mutex);
    return State().headless;
}

std::vector<std::string> WebBrowser::OpenedUrls() {
    std::lock_guard lock(State().mutex);
    // The copy is made before the lock is released.
    return State().opened;
}

void WebBrowser::ClearOpenedUrls() {
    std::lock_guard lock(State().mutex);
    State().opened.clear();
}

}  // namespace engine

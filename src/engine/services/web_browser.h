#pragma once
// Opens web addresses in the system browser. Only http and https addresses with a host are
// opened; anything else (file:, javascript:, custom schemes, addresses with blanks or control
// characters, user info before the host as in "https://good.example@other.example/", or more
// than 2048 characters) is refused with an error, since the address may come from content.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WebBrowser {
  public:
    static constexpr size_t kMaxAddressLength = 2048;

    // True when the address was handed to the system (in a headless run: recorded).
    static bool OpenURL(const std::string& url);
    // Why OpenURL would refuse the address ("an address with user info before the host ..."),
    // or nothing when it would open it.
    static std::optional<std::string> RefusalReason(const std::string& url);

    // In a headless run nothing is launched: the address is logged ("OpenURL: <url>") and
    // recorded for the run report. The Application switches this on for --headless.
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // Every address accepted since start (or since ClearOpenedUrls), in order.
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();
};

}  // namespace engine

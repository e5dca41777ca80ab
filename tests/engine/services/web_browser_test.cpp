/*
 * Checks which addresses may be opened and how an accepted one reaches the system. The fixture
 * starts headless, where accepted addresses are only recorded, so the first test can go through
 * many without launching anything. The second test turns headless off and puts a script named
 * xdg-open first on the PATH, which writes down the arguments it receives.
 */
#include "engine/services/web_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class WebBrowserTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WebBrowser::SetHeadless(true);
    }
};

}  // namespace

TEST_F(WebBrowserTest, OnlyWebAddressesWithAHostAreOpened) {
    // The part before the padding is 20 characters long, so this is exactly 2048, the greatest
    // length accepted. One more "a" makes 2049 and is refused.
    const std::string longest = "https://example.org/" + std::string(2048 - 20, 'a');
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org/",
        "mailto:someone@example.org",
        "httpx://example.org",
        "http:/example.org",
        "http://",
        "https:///path",
        "http://user@:80/",
        "http://user@host.example:8080/p?q=1#f",
        "https://channel.example@elsewhere.example/",
        "https://a:b@channel.example/",
        "https://@channel.example/",
        longest + "a",
        "https://exa mple.org/",
        "https://example.org/\n--flag",
        std::string("https://example.org/\0x", 23),
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(WebBrowser::OpenURL(url));
        // An assertion rather than an expectation, because the next line reads the first entry.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with("OpenURL: refused "));
        EXPECT_TRUE(WebBrowser::RefusalReason(url));
    }
    // The two lines a parent reads when the configured address is refused.
    EXPECT_EQ(WebBrowser::RefusalReason("https://a@b.example/"),
              "an address with user info before the host https://a@b.example/");
    // For an overlong address the reason gives its length instead of repeating it.
    EXPECT_EQ(WebBrowser::RefusalReason(longest + "a"),
              "an address longer than 2048 characters (2049)");
    // Must come before the accepted addresses, which fill the same list.
    EXPECT_TRUE(WebBrowser::OpenedUrls().empty());

    // An "@" after the host, in the path or the query, is not user info. The scheme may be in
    // capitals, and an IPv6 host stands in brackets.
    const std::vector<std::string> accepted = {
        "https://example.org/",
        "HTTP://Example.org",
        "http://host.example:8080/p?q=1#f",
        "https://video.example/@joyburrow?from=a@b",
        "https://[::1]:8443/",
        longest,
    };
    for (const auto& url : accepted) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_TRUE(WebBrowser::OpenURL(url));
        EXPECT_TRUE(log.Contains("OpenURL: " + url));
        EXPECT_FALSE(WebBrowser::RefusalReason(url));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
    EXPECT_EQ(WebBrowser::OpenedUrls(), accepted);
}

// With a window the address goes to xdg-open as one argument, never through a shell.
TEST_F(WebBrowserTest, TheSystemOpenerGetsTheAddressAsOneArgument) {
    enginetest::TempFolder tmp;
    const fs::path out = tmp / "args";
    // Writes the argument count and the first argument to a temporary name, then renames it. Once
    // the awaited file exists, it is therefore complete.
    const std::string script = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() +
                               ".tmp' && mv '" + out.string() + ".tmp' '" + out.string() + "'\n";
    ASSERT_TRUE(WriteFileAtomic(tmp / "xdg-open", {script.begin(), script.end()}));
    fs::permissions(tmp / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // The old PATH stays behind the temporary folder, since the script itself still needs to find
    // mv.
    enginetest::ScopedEnv path("PATH",
                               (tmp.Path().string() + ":" + (oldPath ? oldPath : "")).c_str());

    WebBrowser::SetHeadless(false);
    // Full of shell syntax. A shell would run the touch and split the line at "&" and ";", while
    // ${IFS} supplies a blank without the address containing one.
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned)&x=`id`;y";
    ASSERT_TRUE(WebBrowser::OpenURL(url));
    // The opener runs detached; wait (generously) for it to report.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto args = ReadFileBytes(out);
    ASSERT_TRUE(args);
    EXPECT_EQ(std::string(args->begin(), args->end()), "1|" + url);
    // A relative name, so this looks in the working directory, where a touch run by a shell would
    // most likely leave its file.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(tmp / "pwned"));
}

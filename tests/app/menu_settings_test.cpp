/*
 * Checks how menu settings are read from JSON text, from a missing path and from the built data
 * folder. Each field falls back by itself: the address to an empty string, the gate to arithmetic.
 * The log's problem count tells a rejected value from one merely left out.
 */
#include "app/menu_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(MenuSettings, ReadsTheAddressAndTheGateModeAndKeepsTheDefaultsOnBadValues) {
    struct Case {
        const char* json;
        const char* url;
        bool math;
        bool warns;
    };
    for (const Case c : {
             // A bad field does not spoil a good one: "javascript:void" with "copy" gives an empty
             // address and a warning, yet mathGate still turns false.
             Case{R"({"channelUrl": "https://a.example/c", "gateMode": "math"})",
                  "https://a.example/c", true, false},
             Case{R"({"channelUrl": "https://a.example/c", "gateMode": "copy"})",
                  "https://a.example/c", false, false},
             Case{R"({"channelUrl": "https://a.example/c"})", "https://a.example/c", true, false},
             Case{R"({"gateMode": "riddle"})", "", true, true},
             Case{R"({"channelUrl": ""})", "", true, false},  // no link, said plainly
             // An address the browser would refuse leaves the link closed from the start.
             Case{R"({"channelUrl": "https://a.example@b.example/c"})", "", true, true},
             Case{R"({"channelUrl": "javascript:void", "gateMode": "copy"})", "", false, true},
             Case{R"({"channelUrl": 7, "gateMode": 1})", "", true, true},
             Case{R"(["not", "an", "object"])", "", true, true},
             Case{"{broken", "", true, true},
         }) {
        SCOPED_TRACE(c.json);
        // Earlier cases may have left problems in the log, so only growth during this Parse
        // counts, by however many entries.
        const size_t before = engine::Log::Problems().size();
        const MenuSettings s = MenuSettings::Parse(c.json, "settings.json");
        EXPECT_EQ(s.channelUrl, c.url);
        EXPECT_EQ(s.mathGate, c.math);
        EXPECT_EQ(engine::Log::Problems().size() > before, c.warns);
    }
}

TEST(MenuSettings, AMissingFileLeavesTheLinkClosed) {
    const MenuSettings s = MenuSettings::Load("no/such/settings.json");
    EXPECT_EQ(s.channelUrl, "");
    EXPECT_TRUE(s.mathGate);
}

TEST(MenuSettings, TheBuiltDataFolderHoldsAWebAddressAndTheArithmeticGate) {
    const MenuSettings s = MenuSettings::Load(std::string(JOY_TEST_DATA_DIR) + "/settings.json");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s.channelUrl.rfind("https://", 0), 0u) << s.channelUrl;
    EXPECT_TRUE(s.mathGate);
}

}  // namespace

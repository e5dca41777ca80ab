// The data folder's settings.json of any content: it never stops the app, only warnings are
// logged, each naming the file, and the values read are exactly what a clean file holding
// just those values gives back, without a warning.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/menu_settings.h"
#include "engine/core/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MenuSettings settings = MenuSettings::Parse(text, "settings.json");
    for (const engine::LogLine& line : engine::Log::Problems()) {
        FUZZ_CHECK(line.level == engine::LogLevel::Warning);
        FUZZ_CHECK(line.text.find("settings.json") != std::string::npos);
    }

    engine::Log::ClearProblems();
    const nlohmann::json clean = {{"channelUrl", settings.channelUrl},
                                  {"gateMode", settings.mathGate ? "math" : "copy"}};
    const MenuSettings again = MenuSettings::Parse(clean.dump(), "clean.json");
    FUZZ_CHECK(engine::Log::Problems().empty());
    FUZZ_CHECK(again.channelUrl == settings.channelUrl);
    FUZZ_CHECK(again.mathGate == settings.mathGate);
    return 0;
}

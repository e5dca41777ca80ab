/*
 * Turns a JSON settings file into a MenuSettings. Load() picks the path, the Load that takes a
 * path reads the bytes, and Parse checks each key by itself, so one bad value does not spoil the
 * other. A problem is logged as a warning and the field keeps its default.
 */
#include "app/menu_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/web_browser.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"

MenuSettings MenuSettings::Load() {
    return Load(engine::Paths::DataFolder() / "settings.json");
}

MenuSettings MenuSettings::Load(const std::filesystem::path& file) {
    std::string whyNot;
    auto bytes = engine::ReadFileBytes(file, whyNot);
    if (!bytes) {
        engine::Log::Warning("MenuSettings: cannot read " + file.string() + " (" + whyNot +
                             "); the channel link stays closed");
        return {};
    }
    return Parse(std::string(bytes->begin(), bytes->end()), file.string());
}

MenuSettings MenuSettings::Parse(const std::string& text, const std::string& source) {
    MenuSettings settings;
    // With exceptions off, broken text gives a discarded value; it is not an object and so ends in
    // the same branch as a JSON array or number.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("MenuSettings: " + source +
                             " is not a JSON object; the defaults hold");
        return settings;
    }
    if (auto it = json.find("channelUrl"); it != json.end()) {
        if (!it->is_string()) {
            engine::Log::Warning("MenuSettings: channelUrl in " + source + " is not text");
        } else {
            // An empty address is no link at all; any other must be one the browser opens.
            const std::string url = it->get<std::string>();
            const auto reason = url.empty() ? std::nullopt : engine::WebBrowser::RefusalReason(url);
            if (reason)
                engine::Log::Warning("MenuSettings: channelUrl in " + source + " is refused (" +
                                     *reason + "); the channel link stays closed");
            else
                settings.channelUrl = url;
        }
    }
    if (auto it = json.find("gateMode"); it != json.end()) {
        // A gateMode that is not text, say 3 or null, becomes an empty string. That matches
        // neither mode, so it gets the same warning as a misspelt word and mathGate stays true.
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "copy")
            settings.mathGate = false;
        else if (mode != "math")
            engine::Log::Warning("MenuSettings: gateMode in " + source +
                                 " must be \"math\" or \"copy\"; math is used");
    }
    return settings;
}

#pragma once
// The menu's settings from settings.json in the data folder: the channel page's address
// ("channelUrl") and the parental gate's mode ("gateMode": "math", the default, or "copy").
// A missing or unreadable file, or a bad value, is logged as a warning and the defaults hold:
// no address (the gate's go button then opens nothing) and the arithmetic question. An address
// the browser would refuse (not http or https, user info before the host, over 2048
// characters) is a bad value.
#include <filesystem>
#include <string>

struct MenuSettings {
    std::string channelUrl;
    bool mathGate = true;

    static MenuSettings Load();
    static MenuSettings Load(const std::filesystem::path& file);
    // Reads the settings from JSON text; `source` names it in warnings.
    static MenuSettings Parse(const std::string& text, const std::string& source);
};

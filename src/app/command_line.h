#pragma once
// The joyburrow command line: flags to an AppConfig plus the app's own options.
#include <string>
#include <vector>

#include "engine/runtime/application.h"

struct ScreenshotRequest {
    double time;       // simulated seconds
    std::string path;  // PNG file
};

struct CommandLine {
    engine::AppConfig app;
    std::string dataDir;
    std::string saveDir;
    std::string scriptPath;
    std::vector<ScreenshotRequest> screenshots;
    bool autoplay = false;
    std::string preset;     // a preset's high-score id
    std::string character;  // a character set's name, or "none"
    bool sceneGiven = false;
    bool debugButtons = false;      // the menu's hidden test buttons
    std::string page;               // a coloring page's name: opens it in the coloring scene
    bool replay = false;            // with page: plays the page's time-lapse and quits
    std::string brush, color;       // the coloring scene's brush and colour (RRGGBB) at start
    bool logSaveChecksums = false;  // each page-file write announced with its CRC-32

    enum class Outcome { Run, Help, Version, Error };
    // On Error, `error` holds the message for the user.
    static Outcome Parse(const std::vector<std::string>& args, CommandLine& out,
                         std::string& error);
    static std::string Usage();
};

// The layers of docs/architecture.md, checked on every include under src/: a layer uses only
// the layers it builds on, and inside the engine the core and input stay below what uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer of a path below src/ ("engine/core/time.h" -> "engine"); the game's three folders
// are one layer.
std::string LayerOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    if (top == "arcade" || top == "presentation" || top == "shell") return "game";
    return top;
}

bool LayerMayUse(const std::string& from, const std::string& to) {
    if (from == to || from == "app") return true;
    if (from == "tintwork" || from == "game") return to == "engine";
    if (from == "coloringbook") return to == "engine" || to == "tintwork";
    return false;  // the engine uses nothing above it
}

// Folders inside the engine that a folder must not include (the runtime, which owns the
// Application, sits above everything in the engine).
struct EngineRule {
    const char* folder;
    std::vector<std::string> forbidden;
};
const std::vector<EngineRule>& EngineRules() {
    static const std::vector<EngineRule> rules = {
        {"core", {"tween", "storage", "render", "services", "runtime"}},
        {"input", {"ui"}},
    };
    return rules;
}

std::string EngineFolder(const std::string& path) {
    if (path.rfind("engine/", 0) != 0) return "";
    const size_t end = path.find('/', 7);
    return end == std::string::npos ? "" : path.substr(7, end - 7);
}

// Why `file` (a path below src/) may not include `included` (as written, below src/); empty
// when it may.
std::string Violation(const std::string& file, const std::string& included) {
    const std::string from = LayerOf(file), to = LayerOf(included);
    static const std::vector<std::string> layers = {"engine", "tintwork", "game", "coloringbook",
                                                    "app"};
    if (std::find(layers.begin(), layers.end(), to) == layers.end()) return "";  // not ours
    if (!LayerMayUse(from, to)) return "the " + from + " layer may not use the " + to + " layer";
    if (from == "engine") {
        const std::string a = EngineFolder(file), b = EngineFolder(included);
        for (const EngineRule& rule : EngineRules())
            if (a == rule.folder &&
                std::find(rule.forbidden.begin(), rule.forbidden.end(), b) != rule.forbidden.end())
                return "engine/" + a + " may not include engine/" + b;
    }
    return "";
}

TEST(Layers, RulesTellAllowedIncludesFromForbiddenOnes) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/core/scene.cpp", "engine/core/scene.h", true},
        {"engine/ui/canvas.cpp", "engine/scene2d/camera.h", true},
        {"engine/core/scene.cpp", "arcade/game_manager.h", false},
        {"engine/core/application.cpp", "engine/tween/tween_manager.h", false},
        {"engine/core/scene.cpp", "engine/storage/paths.h", false},
        {"engine/core/scene.cpp", "engine/render/texture.h", false},
        {"engine/core/scene.cpp", "engine/services/screen.h", false},
        {"engine/core/scene.cpp", "engine/runtime/application.h", false},
        {"engine/input/scripted_input.cpp", "engine/ui/ui_locator.h", false},
        {"engine/ui/ui_module.cpp", "engine/input/object_locator.h", true},
        {"tintwork/canvas.cpp", "engine/render/image.h", true},
        {"tintwork/canvas.cpp", "arcade/level.h", false},
        {"arcade/level.cpp", "shell/audio_manager.h", true},
        {"shell/audio_manager.cpp", "presentation/level_transition.h", true},
        {"arcade/level.cpp", "tintwork/canvas.h", false},
        {"presentation/x.cpp", "coloringbook/page_picker.h", false},
        {"shell/x.cpp", "app/game_content.h", false},
        {"coloringbook/screen.cpp", "tintwork/canvas.h", true},
        {"coloringbook/screen.cpp", "arcade/level.h", false},
        {"app/scene_catalogue.cpp", "coloringbook/screen.h", true},
        {"app/scene_catalogue.cpp", "arcade/level.h", true},
        {"engine/core/log.cpp", "nlohmann/json.hpp", true},  // not one of ours
    };
    for (const Case& c : cases)
        EXPECT_EQ(Violation(c.file, c.included).empty(), c.allowed)
            << c.file << " includes " << c.included;
}

// The path of a line `#include "path"` (spaces allowed around `#` and `include`), or "".
std::string QuotedInclude(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos || end == at + 1 ? std::string()
                                                     : line.substr(at + 1, end - at - 1);
}

TEST(Layers, EveryIncludeUnderSrcKeepsToTheLayers) {
    const fs::path src = fs::path(JOY_SOURCE_DIR) / "src";
    std::vector<std::string> problems;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string quoted = QuotedInclude(line);
            if (quoted.empty()) continue;
            // A path with no folder is next to the file.
            std::string included = quoted;
            if (included.find('/') == std::string::npos)
                included = (fs::path(file).parent_path() / included).generic_string();
            if (std::string why = Violation(file, included); !why.empty())
                problems.push_back("src/" + file + ":" + std::to_string(number) + " includes \"" +
                                   quoted + "\": " + why);
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found at " << src;
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace

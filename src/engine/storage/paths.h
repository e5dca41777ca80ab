#pragma once
// The two storage roots: the read-only data folder the app ships with, and the writable
// per-user folder where the user's work and preferences live. The Application sets them from
// --data-dir and --save-dir; otherwise they take the defaults below on first use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths {
  public:
    // Default: "data" next to the executable; when that is missing, the build's data folder
    // (JOY_DATA_DIR_DEFAULT) if this build knows one.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);
    // True when the data folder is a folder that can be read; otherwise `whyNot` says why
    // ("no such folder", "not a folder" or the system's reason).
    static bool DataFolderUsable(std::string& whyNot);
    // The file that `relative` (a path named by content: a brush's texture, a sound) names in
    // the data folder; nothing, with `whyNot`, when it is empty, absolute or climbs out of the
    // folder ("..").
    static std::optional<std::filesystem::path> DataFile(std::string_view relative,
                                                         std::string& whyNot);

    // Default: the platform's per-user folder for the app. When the platform has none (neither
    // HOME nor XDG_DATA_HOME is set) a ".joyburrow" folder in the current directory is used
    // and a warning says so. The folder is not created here: writers create it on first use.
    static std::filesystem::path PersistentFolder();
    static void SetPersistentFolder(const std::filesystem::path& folder);

    // Forgets both folders so that the next use works out the defaults again.
    static void ResetForTests();
};

}  // namespace engine

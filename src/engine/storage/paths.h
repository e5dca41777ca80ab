#pragma once
// The storage roots: the read-only data folder the app ships with, the writable per-user folder
// where the user's work and preferences live, and the user's pictures folder (the gallery's
// root). The Application sets the first two from --data-dir and --save-dir; otherwise each takes
// its default below on first use and keeps it for the run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths {
  public:
    // Default: "data" next to the executable (the build tree, an unpacked folder), else
    // "../share/joyburrow" from the executable's folder (an installed prefix, wherever it was
    // moved). Without either, "data" next to the executable, which DataFolderUsable refuses.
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

    // Default: $XDG_DATA_HOME/joyburrow, or ~/.local/share/joyburrow when XDG_DATA_HOME is unset
    // or not absolute (a relative one is ignored with a warning, as the XDG rules ask). Saves
    // that an earlier version kept in <that folder>/Joyburrow/joyburrow are moved there first,
    // in one rename, unless the new folder already holds files (then both stay and a warning
    // names the old one). When the platform has no home at all (neither HOME nor
    // XDG_DATA_HOME) a ".joyburrow" folder in the current directory is used and a warning
    // says so. The folder is not created here: writers create it on first use.
    static std::filesystem::path PersistentFolder();
    static void SetPersistentFolder(const std::filesystem::path& folder);

    // The user's pictures folder: $XDG_PICTURES_DIR when absolute; else the XDG_PICTURES_DIR
    // entry of user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), so a renamed or translated
    // folder is used; else ~/Pictures; without a home, "Pictures" in the persistent folder. A
    // relative value is ignored with a warning. Not created here.
    static std::filesystem::path PicturesFolder();

    // The XDG_<NAME>_DIR entry of a user-dirs.dirs text ("$HOME/..." or an absolute path in
    // double quotes, backslash escapes as the shell reads them), with $HOME replaced by `home`.
    // The last entry of that name counts; nullopt when there is none or it is not one of the two
    // forms (`rejected`, when given, then holds the value that was refused, if any).
    static std::optional<std::filesystem::path> UserDirEntry(std::string_view fileText,
                                                             std::string_view key,
                                                             const std::filesystem::path& home,
                                                             std::string* rejected = nullptr);

    // Forgets every folder so that the next use works out the defaults again.
    static void ResetForTests();
};

}  // namespace engine

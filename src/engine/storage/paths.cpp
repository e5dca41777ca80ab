/*
 * Works out the three root folders, keeps each in the shared PathsState under its mutex, and
 * resolves names used by content below the data folder. A getter computes its default only while
 * its slot is empty, so a folder set before the first use keeps the default from being worked out
 * at all, including the move of old saves that belongs to the persistent one. That default tries
 * the platform, XDG_DATA_HOME, HOME and the current directory, in this order. The pictures folder
 * can fall back on the persistent folder, which is why its default is computed without the mutex
 * held.
 */
#include "engine/storage/paths.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage_state.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "joyburrow";
// Where earlier versions kept the saves, below the data home: the name came out doubled.
constexpr const char* kOldVendorFolder = "Joyburrow";

PathsState& State() {
    return StorageState::Current().paths;
}

// An unset variable and an empty one both come out as "", so callers treat them alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An XDG base directory from the environment: absolute, or nothing. The XDG rules call a
// relative one invalid (it would follow the current directory), so it is ignored, with a warning.
std::optional<fs::path> AbsoluteFromEnv(const char* name) {
    const std::string value = Env(name);
    if (value.empty()) return std::nullopt;
    fs::path path(value);
    if (path.is_absolute()) return path;
    Log::Warning(std::string("Paths: ") + name + " \"" + value +
                 "\" is not an absolute path; ignored");
    return std::nullopt;
}

// An empty HOME counts as no home; otherwise the folders built on it would become relative to the
// current directory.
std::optional<fs::path> Home() {
    const std::string home = Env("HOME");
    if (home.empty()) return std::nullopt;
    return fs::path(home);
}

// Starts from the link to the running executable, so the current directory plays no part. For
// /opt/app/bin/game it tries /opt/app/bin/data, then /opt/app/share/joyburrow.
fs::path DefaultDataFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "data";
    const fs::path bin = exe.parent_path();
    const fs::path beside = bin / "data";
    if (fs::is_directory(beside, ec)) return beside;
    const fs::path installed = bin.parent_path() / "share" / kFolderName;
    if (fs::is_directory(installed, ec)) return installed;
    return beside;
}

// Moves the saves of an earlier version into `folder` once. rename() is atomic and replaces
// only a missing or empty folder, so a folder that already holds saves is never merged into.
// Returns the folder to use: the new one, or the old one when it could not be moved.
fs::path MoveOldSaves(const fs::path& dataHome, const fs::path& folder) {
    const fs::path vendor = dataHome / kOldVendorFolder;
    const fs::path old = vendor / kFolderName;
    std::error_code ec;
    // symlink_status does not follow links, so only a real folder is moved; a missing path or a
    // link at the old place leaves `folder` as the answer.
    if (!fs::is_directory(fs::symlink_status(old, ec))) return folder;
    if (std::rename(old.c_str(), folder.c_str()) == 0) {
        Log::Info("Paths: moved the saves from " + old.string() + " to " + folder.string());
        ::rmdir(vendor.c_str());  // only when nothing else is left in it
        return folder;
    }
    // Saved at once, because building and logging the messages below can change errno.
    const int err = errno;
    // POSIX lets rename report a target folder that is not empty with either code.
    if (err == ENOTEMPTY || err == EEXIST) {
        Log::Warning("Paths: " + folder.string() + " already holds saves; the older saves in " +
                     old.string() + " were left where they are");
        return folder;
    }
    Log::Warning("Paths: could not move the saves from " + old.string() + " to " + folder.string() +
                 " (" + std::strerror(err) + "); using them where they are");
    // Returning the old path keeps the saves in use for this run. Since they stay where they were,
    // the next run tries the move again.
    return old;
}

fs::path DefaultPersistentFolder() {
    // A platform with a place of its own for the app's files (the browser's storage) names it.
    if (std::optional<fs::path> folder = platform::UserDataFolder()) return *folder;
    std::optional<fs::path> dataHome = AbsoluteFromEnv("XDG_DATA_HOME");
    if (!dataHome) {
        if (auto home = Home()) dataHome = *home / ".local" / "share";
    }
    if (dataHome) return MoveOldSaves(*dataHome, *dataHome / kFolderName);
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    fs::path folder = (ec ? fs::path(".") : cwd) / ".joyburrow";
    Log::Warning("Paths: no per-user folder (HOME and XDG_DATA_HOME are unset); saving in " +
                 folder.string());
    return folder;
}

fs::path DefaultPicturesFolder() {
    if (auto xdg = AbsoluteFromEnv("XDG_PICTURES_DIR")) return *xdg;
    const std::optional<fs::path> home = Home();
    std::optional<fs::path> config = AbsoluteFromEnv("XDG_CONFIG_HOME");
    if (!config && home) config = *home / ".config";
    // Both are needed: entries in the file may start with $HOME, so without a home it is not read
    // even when XDG_CONFIG_HOME is set. A file that cannot be read gives no warning and leads on
    // to ~/Pictures.
    if (config && home) {
        const fs::path file = *config / "user-dirs.dirs";
        std::string error;
        if (auto bytes = ReadFileBytes(file, error)) {
            std::string rejected;
            const std::string text(bytes->begin(), bytes->end());
            if (auto dir = Paths::UserDirEntry(text, "PICTURES", *home, &rejected)) return *dir;
            if (!rejected.empty())
                Log::Warning("Paths: XDG_PICTURES_DIR \"" + rejected + "\" in " + file.string() +
                             " is neither absolute nor below $HOME; ignored");
        }
    }
    if (home) return *home / "Pictures";
    fs::path fallback = Paths::PersistentFolder() / "Pictures";
    Log::Warning("Paths: no pictures folder (XDG_PICTURES_DIR and HOME are unset); saving in " +
                 fallback.string());
    return fallback;
}

}  // namespace

// Goes through the text line by line and lets each later entry of the name replace the earlier
// result, as repeated assignments in a shell would. With key "PICTURES" and home /home/u, the line
// XDG_PICTURES_DIR="$HOME/Bilder" gives /home/u/Bilder. A line that breaks off before its closing
// quote is skipped and leaves the earlier result alone.
std::optional<fs::path> Paths::UserDirEntry(std::string_view text, std::string_view key,
                                            const fs::path& home, std::string* rejected) {
    const std::string name = "XDG_" + std::string(key) + "_DIR";
    std::optional<fs::path> found;
    if (rejected) rejected->clear();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        auto skipSpace = [&line] {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
        };
        skipSpace();
        // Only a prefix test, which also drops "#" comment lines. A longer name such as
        // XDG_PICTURES_DIR_OLD passes here and is dropped below, where "=" has to follow.
        if (line.substr(0, name.size()) != name) continue;
        line.remove_prefix(name.size());
        skipSpace();
        if (line.empty() || line.front() != '=') continue;
        line.remove_prefix(1);
        skipSpace();
        if (line.empty() || line.front() != '"') continue;
        line.remove_prefix(1);
        // The quoted value, with the shell's escapes inside double quotes undone.
        std::string value;
        bool closed = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                closed = true;
                break;
            }
            // The character after a backslash is taken as it is, so \" adds a quote to the value
            // instead of ending it.
            if (c == '\\' && i + 1 < line.size()) {
                value += line[++i];
                continue;
            }
            value += c;
        }
        if (!closed) continue;
        constexpr std::string_view kHome = "$HOME";
        // "$HOME" is five characters, so value[5] is the one after it; the size is compared first,
        // so that character exists. "$HOMEWORK/x" is therefore not read as a path below home.
        if (value.rfind(kHome, 0) == 0 && (value.size() == kHome.size() || value[5] == '/')) {
            const std::string rest = value.substr(kHome.size());
            // relative_path() strips the leading slash. Without it, home / "/Bilder" would throw
            // home away and give "/Bilder". Both "$HOME" and "$HOME/" mean home itself.
            found = rest.empty() || rest == "/" ? home : home / fs::path(rest).relative_path();
            if (rejected) rejected->clear();
        } else if (!value.empty() && value.front() == '/') {
            found = fs::path(value);
            if (rejected) rejected->clear();
        } else {
            // A refused entry also cancels a good one before it, since the last entry counts.
            found.reset();
            if (rejected) *rejected = value;
        }
    }
    return found;
}

fs::path Paths::DataFolder() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.data) s.data = DefaultDataFolder();
    // Returned by value, so the caller's copy stays valid when another thread sets or resets the
    // folder.
    return *s.data;
}

bool Paths::DataFolderUsable(std::string& whyNot) {
    const fs::path folder = DataFolder();
    // Opening the folder tests more than its existence: one without read permission fails here
    // too, with the system's reason.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        const int err = errno;
        whyNot = err == ENOENT    ? "no such folder"
                 : err == ENOTDIR ? "not a folder"
                                  : std::strerror(err);
        return false;
    }
    ::closedir(dir);
    return true;
}

void Paths::SetDataFolder(const fs::path& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data = folder;
}

fs::path Paths::PersistentFolder() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default is worked out with the mutex held, so two threads cannot both start moving the
    // old saves. For the same reason DefaultPersistentFolder must not call a Paths getter, which
    // would lock the mutex again.
    if (!s.persistent) s.persistent = DefaultPersistentFolder();
    return *s.persistent;
}

void Paths::SetPersistentFolder(const fs::path& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.persistent = folder;
}

fs::path Paths::PicturesFolder() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.pictures) return *s.pictures;
    }
    // Worked out outside the lock: without a home it asks for the persistent folder.
    fs::path folder = DefaultPicturesFolder();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Another thread may have filled the slot while the mutex was free. The value that got there
    // first stays, so both callers get the same folder.
    if (!s.pictures) s.pictures = std::move(folder);
    return *s.pictures;
}

void Paths::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data.reset();
    s.persistent.reset();
    s.pictures.reset();
}

std::optional<std::filesystem::path> Paths::DataFile(std::string_view relative,
                                                     std::string& whyNot) {
    const std::filesystem::path path{std::string(relative)};
    if (relative.empty()) {
        whyNot = "an empty path";
        return std::nullopt;
    }
    if (path.has_root_name() || path.has_root_directory()) {
        whyNot = "an absolute path, outside the data folder";
        return std::nullopt;
    }
    // Normalising first lets a harmless ".." pass: "brushes/../sounds/a.wav" becomes
    // "sounds/a.wav". "a/../../b" becomes "../b" and is refused. In a normalised relative path a
    // ".." can only stand at the front, so testing the first part is enough. This works on the
    // text alone; the file need not exist.
    const std::filesystem::path inside = path.lexically_normal();
    if (!inside.empty() && *inside.begin() == "..") {
        whyNot = "a path that leaves the data folder";
        return std::nullopt;
    }
    return DataFolder() / inside;
}

}  // namespace engine

#include "engine/storage/paths.h"

#include <SDL.h>
#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/storage_state.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

PathsState& State() {
    return StorageState::Current().paths;
}

fs::path DefaultDataFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path beside = ec ? fs::path("data") : exe.parent_path() / "data";
#ifdef JOY_DATA_DIR_DEFAULT
    if (!fs::is_directory(beside, ec)) return fs::path(JOY_DATA_DIR_DEFAULT);
#endif
    return beside;
}

fs::path DefaultPersistentFolder() {
    // SDL_GetPrefPath needs no initialised subsystem.
    if (char* pref = SDL_GetPrefPath("Joyburrow", "joyburrow")) {
        fs::path folder(pref);
        SDL_free(pref);
        // SDL ends the path with a separator; without it, folder / "x" and parent_path agree.
        if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
        return folder;
    }
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    fs::path folder = (ec ? fs::path(".") : cwd) / ".joyburrow";
    Log::Warning("Paths: no per-user folder (HOME and XDG_DATA_HOME are unset); saving in " +
                 folder.string());
    return folder;
}

}  // namespace

fs::path Paths::DataFolder() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.data) s.data = DefaultDataFolder();
    return *s.data;
}

bool Paths::DataFolderUsable(std::string& whyNot) {
    const fs::path folder = DataFolder();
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
    if (!s.persistent) s.persistent = DefaultPersistentFolder();
    return *s.persistent;
}

void Paths::SetPersistentFolder(const fs::path& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.persistent = folder;
}

void Paths::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data.reset();
    s.persistent.reset();
}

}  // namespace engine

#pragma once
// The state of the storage folder of the engine: the run's folders and its preference store.
// A member of the run's `EngineState` (src/engine/runtime/engine_state.h). Both keep a lock of
// their own, since the background writer's workers read the folders and the store may be
// used from any thread while the state lives.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/assert.h"

namespace engine {

// The read-only data folder, the persistent folder and the pictures folder; unset ones take
// their defaults.
struct PathsState {
    std::mutex mutex;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> persistent;
    std::optional<std::filesystem::path> pictures;
};

// The preference store (prefs.json in the persistent folder).
struct PrefsState {
    using Value = std::variant<int, float, std::string>;
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool blocked = false;  // an unreadable prefs.json is still in place: never write over it
    std::filesystem::path folderOverride;
    std::map<std::string, Value> values;
};

struct StorageState {
    PathsState paths;
    PrefsState preferences;

    StorageState();
    ~StorageState();
    StorageState(const StorageState&) = delete;
    StorageState& operator=(const StorageState&) = delete;

    // The storage state of the run. It lives as long as the run's EngineState.
    static StorageState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline StorageState* current = nullptr;
};

}  // namespace engine

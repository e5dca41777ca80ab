#include "engine/core/core_state.h"

namespace engine {

CoreState::CoreState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

// Scenes unload and sequences end while everything they may reach is still whole; what is
// left are plain values.
CoreState::~CoreState() {
    if (scenes.active || scenes.persistent) SceneManager::Shutdown();
    sequences.EndAll();
    current = nullptr;
}

}  // namespace engine

/*
 * Registers the one live engine state as current, and clears that pointer only after scenes and
 * sequences are gone.
 */
#include "engine/runtime/engine_state.h"

namespace engine {

EngineState::EngineState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

EngineState::~EngineState() {
    if (SceneManager::GetActiveScene() || SceneManager::PersistentScene()) SceneManager::Shutdown();
    core.sequences.EndAll();
    current = nullptr;
}

}  // namespace engine

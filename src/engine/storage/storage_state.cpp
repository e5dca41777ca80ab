/*
 * Keeps one StorageState registered as current from its construction until its destruction.
 */
#include "engine/storage/storage_state.h"

namespace engine {

StorageState::StorageState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

StorageState::~StorageState() {
    current = nullptr;
}

}  // namespace engine

/*
 * Hands the given preset on to the shared MemoryBetweenScenes; without one the preset is dropped
 * and an error logged.
 */
#include "arcade/assign_difficulty.h"

#include "arcade/memory_between_scenes.h"
#include "engine/core/log.h"

void AssignDifficulty::SetMemory(const DifficultySetting& setting) {
    if (!MemoryBetweenScenes::Instance) {
        engine::Log::Error("AssignDifficulty: no MemoryBetweenScenes to take the preset", this);
        return;
    }
    MemoryBetweenScenes::Instance->SetDifficulty(setting);
}

/*
 * Stores the choice in the object that outlives the scene, then refreshes the menu's published
 * figures.
 */
#include "shell/character_selection.h"

#include "arcade/memory_between_scenes.h"
#include "engine/core/log.h"
#include "shell/menu_scene_manager.h"

void StoreSelectedCharacter(std::shared_ptr<engine::AnimatorOverrideController> set) {
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!memory) {
        engine::Log::Warning("CharacterSelection: no MemoryBetweenScenes to store the choice in");
        return;
    }
    // Stored first, so the figures are published with the new choice in place.
    memory->selectedUnicorn = std::move(set);
    PublishMenuFigures();
}

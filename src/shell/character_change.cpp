#include "shell/character_change.h"

#include "arcade/memory_between_scenes.h"
#include "engine/core/report.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_override_controller.h"

void CharacterChange::Awake() {
    animator = GetComponent<engine::Animator>();
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    // For the run report: whom the game plays (the set's name, "none" for the main character).
    const std::string set = memory ? memory->SelectedUnicornName() : std::string();
    engine::Report::Publish("characterInPlay", set.empty() ? std::string("none") : set);
    if (!animator || !memory || !memory->selectedUnicorn) return;
    animator->SetRuntimeAnimatorController(memory->selectedUnicorn);
}

#include "shell/character_change.h"

#include "arcade/memory_between_scenes.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_override_controller.h"

void CharacterChange::Awake() {
    animator = GetComponent<engine::Animator>();
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!animator || !memory || !memory->selectedUnicorn) return;
    animator->SetRuntimeAnimatorController(memory->selectedUnicorn);
}

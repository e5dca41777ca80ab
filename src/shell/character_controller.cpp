#include "shell/character_controller.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_override_controller.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The chosen set's name, lowered; empty when no set is chosen.
std::string ChosenSetLowered() {
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!memory || !memory->selectedUnicorn) return {};
    return Lower(memory->SelectedUnicornName());
}

}  // namespace

void CharacterController::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    animator = GetComponentInChildren<engine::Animator>();
    const std::string set = ChosenSetLowered();
    if (set.empty()) return;
    // Case is ignored here on purpose: the sets' display names are not consistent.
    if (set.find("tavro") != std::string::npos) {
        isTavro = true;
        if (cloudParts) cloudParts->SetActive(false);
    }
    if (set.find("lilsis") != std::string::npos || set.find("pellu") != std::string::npos) {
        isBaby = true;
        if (cloudParts) cloudParts->SetActive(false);
    }
}

void CharacterController::FixedUpdate() {
    if (!rb) return;
    // Upright through the Transform, which the body follows in this step. Setting the body's
    // angle directly would also take its stale position and undo the move the player
    // controller made this frame.
    engine::Transform* t = transform();
    const glm::vec3 e = t->EulerAngles();
    if (e.z != 0) t->SetEulerAngles({e.x, e.y, 0.0f});
}

void CharacterController::LateUpdate() {
    if (!isTavro && !isBaby) return;
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!memory || !memory->selectedUnicorn) return;
    // The set is shared, so every animator playing it gets the new idle.
    if (isTavro) memory->SwtichIdle(movedRight ? idles[0] : idles[1]);
    if (isBaby) memory->SwtichIdle(movedRight ? Babyidles[0] : Babyidles[1]);
}

void CharacterController::Move(glm::vec2 velocity) {
    // From where the character stands now: the player controller places it directly each
    // frame, and the body learns of that only in the next physics step.
    if (rb)
        rb->MovePosition(glm::vec2(transform()->Position()) + velocity * engine::Time::deltaTime());
    SetVelocity(velocity.x);
}

void CharacterController::AnimationMovement(bool transitioning) {
    SetVelocity(transitioning ? -5.0f : 0.0f);
}

void CharacterController::AnimationMovement(bool transitioning, int direction) {
    SetVelocity(transitioning ? static_cast<float>(direction) : 0.0f);
    movedRight = direction > 0;
}

void CharacterController::LockRb(bool constrain) {
    if (!rb) return;
    rb->SetConstraints(constrain ? engine::RigidbodyConstraints2D::FreezeAll
                                 : engine::RigidbodyConstraints2D::FreezePositionY);
}

void CharacterController::SetVelocity(float value) {
    if (animator) animator->SetFloat("Velocity", value);
}

/*
 * Each LateUpdate sets the sprite's flip from the Animator's state and Velocity.
 */
#include "app/character_facing.h"

#include "app/character_sets.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/sprite_renderer.h"

void CharacterFacing::Awake() {
    animator = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
}

void CharacterFacing::LateUpdate() {
    if (!animator || !sprite) return;
    if (!animator->IsInState("Walk")) {
        sprite->flipX = false;
        return;
    }
    // Between -0.01 and 0.01, or at -4 and below, the last flip is kept: -2 mirrors, -5 changes
    // nothing.
    const float v = animator->GetFloat("Velocity");
    if (v > 0.01f)
        sprite->flipX = false;
    else if (v < -0.01f && v > CharacterSets::kFlightPoseVelocity)
        sprite->flipX = true;
}

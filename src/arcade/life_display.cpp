/*
 * Runs a falling life pickup from Init, which sets its gravity and hands it the shared list of
 * pickups in play, to its removal. Passing off screen or finishing the fade in MidTransition
 * destroys the object, and OnDestroy then takes it off the list.
 */
#include "arcade/life_display.h"

#include "arcade/off_screen.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void LifeDisplay::Awake() {
    sprite = GetComponent<engine::SpriteRenderer>();
    hitBox = GetComponentInChildren<engine::Collider2D>();
    rb = GetComponent<engine::Rigidbody2D>();
}

void LifeDisplay::Init(std::shared_ptr<ActorList> inPlay, float gravityScale) {
    if (rb) rb->SetGravityScale(gravityScale);
    livesInPlay = std::move(inPlay);
}

void LifeDisplay::Update() {
    if (IsOffScreen(transform()->Position(), TouchInputManager::screenBounds()))
        engine::Destroy(gameObject());
}

void LifeDisplay::OnDestroy() {
    if (livesInPlay) livesInPlay->Remove(gameObject());
}

void LifeDisplay::MidTransition() {
    // Switched off before the fade, so a fading pickup can no longer be taken.
    if (hitBox) hitBox->SetEnabled(false);
    engine::SpriteRenderer* s = sprite.Get();
    if (!s) {
        // With no picture to fade, the object still goes after the same half second.
        engine::Destroy(gameObject(), kFadeSeconds);
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f,
                       kFadeSeconds)
        .SetTarget(s)
        .OnComplete([self] {
            // Update may destroy the pickup off screen during the fade, so the reference is
            // checked first.
            if (self) engine::Destroy(self.Get());
        });
}

/*
 * Drives one falling enemy from spawn to removal. Awake finds the components, Init then gives it a
 * kind, a gravity and the shared list, and Update destroys it once it is off screen. HitEvent and
 * MidTransition start fades on the way; OnDestroy takes it out of the list whichever way it ends.
 */
#include "arcade/enemy_display.h"

#include <cmath>

#include "arcade/off_screen.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kHitFadeSeconds = 2.0f;
const char* const kIcecream = "Icecream";

engine::TweenHandle FadeOut(engine::SpriteRenderer* s, float seconds) {
    return engine::Tweens::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f,
                              seconds)
        .SetTarget(s);
}
}  // namespace

void EnemyDisplay::Awake() {
    sprite = GetComponent<engine::SpriteRenderer>();
    rb = GetComponent<engine::Rigidbody2D>();
    animator = GetComponent<engine::Animator>();
}

void EnemyDisplay::SetTrailEmission(bool on) {
    if (_ps) _ps->emission.enabled = on;
}

// Call after Awake, which fills rb and animator; without them gravity and animation are skipped.
// It stores the list but does not add the enemy to it.
void EnemyDisplay::Init(std::shared_ptr<Enemy> kind, std::shared_ptr<ActorList> inPlay,
                        float gravityScale) {
    enemy = kind;
    if (kind) {
        enemyName = kind->enemyType;
        enemyColor = kind->enemyColor;
    } else {
        engine::Log::Error("EnemyDisplay: no enemy record", this);
    }
    if (rb) rb->SetGravityScale(gravityScale);
    enemiesInPlay = std::move(inPlay);
    if (enemyName == kIcecream) {
        SetTrailEmission(false);
        if (animator) animator->Play(kIcecream);
    }
}

void EnemyDisplay::Update() {
    if (!removeOnDestroy ||
        !IsOffScreen(transform()->Position(), TouchInputManager::screenBounds()))
        return;
    // Detach first, or the trail would go with its parent.
    UnparentPS();
    engine::Destroy(gameObject());
}

void EnemyDisplay::OnDestroy() {
    if (enemiesInPlay) enemiesInPlay->Remove(gameObject());
}

void EnemyDisplay::UnparentPS() {
    engine::ParticleSystem* trail = _ps.Get();
    if (!trail || enemyName == kIcecream) return;
    // The trail stays where the enemy left the screen; its particles fade by themselves and
    // its ParticalAutoDistruct removes it later.
    trail->transform()->SetParent(nullptr, true);
    trail->emission.rateOverTimeMultiplier = 0;
    _ps.Reset();
}

void EnemyDisplay::HitEvent() {
    wasHit = true;
    // With both colliders off, the enemy cannot touch anything again while it flies off and fades.
    if (hitBox) hitBox->SetEnabled(false);
    if (hurtBox) hurtBox->SetEnabled(false);
    if (rb) {
        const float x = std::trunc(engine::Random::Range(-1.0f, 1.0f));
        const float y = engine::Random::Range(0.5f, 1.0f);
        rb->AddForce(glm::vec2(x, y) * forceMagnitude, engine::ForceMode2D::Impulse);
        // The integer draw leaves out its upper bound, giving -1, 0 or 1: a torque of -2, 0 or 2
        // at the default magnitude.
        rb->AddTorque(torqueMagnitude * static_cast<float>(engine::Random::Range(-1, 2)),
                      engine::ForceMode2D::Force);
    }
    if (sprite) FadeOut(sprite.Get(), kHitFadeSeconds);
}

void EnemyDisplay::MidTransition() {
    if (hurtBox) hurtBox->SetEnabled(false);
    // Update may destroy the enemy during the fade, so the callback checks this Ref first.
    engine::Ref<engine::GameObject> self(gameObject());
    if (!sprite) {
        engine::Destroy(gameObject(), kFadeSeconds);
        return;
    }
    FadeOut(sprite.Get(), kFadeSeconds).OnComplete([self] {
        if (self) engine::Destroy(self.Get());
    });
}

/*
 * Runs one unicorn from setup to removal. One of the two Init overloads gives it a kind, a list
 * and its physics; Update then waits until it leaves the play area, charges a life if the
 * conditions hold, and destroys it. MidTransition is the other way out, by fading. Both ways end
 * in OnDestroy, which shortens the list that Init handed over.
 */
#include "arcade/unicorn_display.h"

#include "arcade/difficulty.h"
#include "arcade/game_manager.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/off_screen.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void UnicornDisplay::Awake() {
    sprite = GetComponent<engine::SpriteRenderer>();
    rb = GetComponent<engine::Rigidbody2D>();
    animator = GetComponent<engine::Animator>();
}

void UnicornDisplay::TakeKind(const std::shared_ptr<Unicorn>& kind) {
    unicorn = kind;
    // Without a record the name and colour keep their earlier values, and Init carries on with
    // those.
    if (!kind) {
        engine::Log::Error("UnicornDisplay: no unicorn record for this colour", this);
        return;
    }
    unicornName = kind->unicornType;
    unicornColor = kind->unicornColor;
}

void UnicornDisplay::Init(std::shared_ptr<Unicorn> kind, std::shared_ptr<ActorList> inPlay,
                          float gravityScale) {
    TakeKind(kind);
    if (rb) rb->SetGravityScale(gravityScale);
    // Half of the unicorns face the other way.
    if (sprite && engine::Random::Range(0, 2) == 0) sprite->flipX = true;
    unicornsInPlay = std::move(inPlay);
    if (animator) animator->Play(unicornName);
}

void UnicornDisplay::Init(std::shared_ptr<Unicorn> kind,
                          std::shared_ptr<CaughtUnicornList> caught) {
    TakeKind(kind);
    if (rb) rb->SetGravityScale(0);
    gameObject()->layer = 0;
    caughtUnicorns = std::move(caught);
    if (hurtBox) hurtBox->SetEnabled(false);
    if (hitBox) hitBox->SetEnabled(false);
    if (animator) animator->Play(unicornName);
    hurtOnExit = false;
}

void UnicornDisplay::Update() {
    if (!removeOnDestroy ||
        !IsOffScreen(transform()->Position(), TouchInputManager::screenBounds()))
        return;
    GameManager* game = GameManager::Instance.Get();
    // Without a MemoryBetweenScenes instance no life is lost; the unicorn is destroyed all the
    // same.
    const bool canLoseLives =
        MemoryBetweenScenes::Instance && MemoryBetweenScenes::Instance->canLoseLives;
    if (game && game->currentDifficulty == Difficulty::Easy && hurtOnExit && canLoseLives)
        game->HitEnemy();
    engine::Destroy(gameObject());
}

void UnicornDisplay::OnDestroy() {
    if (unicornsInPlay) unicornsInPlay->Remove(gameObject());
    // The front entry goes, whichever unicorn this is. The check matters because erasing begin()
    // of an empty list is undefined.
    if (caughtUnicorns && !caughtUnicorns->empty()) caughtUnicorns->erase(caughtUnicorns->begin());
}

void UnicornDisplay::MidTransition() {
    // A fading unicorn is still on screen, so it must stop being catchable first.
    if (hurtBox) hurtBox->SetEnabled(false);
    engine::GameObject* go = gameObject();
    engine::SpriteRenderer* s = sprite.Get();
    if (!s) {
        // With no sprite to fade, the object still goes after the same half second.
        engine::Destroy(go, kFadeSeconds);
        return;
    }
    // The object may be gone before the fade ends, for example when Update finds it off screen, so
    // the callback holds a Ref and tests it.
    engine::Ref<engine::GameObject> self(go);
    engine::Tweens::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f,
                       kFadeSeconds)
        .SetTarget(s)
        .OnComplete([self] {
            if (self) engine::Destroy(self.Get());
        });
}

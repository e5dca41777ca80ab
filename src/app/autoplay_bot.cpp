/*
 * Plays the arcade game by injecting touches, deciding afresh each frame. Update gathers what is
 * falling into a BotView, has AutoplayPlanner choose a world x, optionally delays and blurs that
 * choice, and gives it to Steer, which turns it into a screen pixel for one held finger. When the
 * game is lost, paused or not yet set up, the finger is lifted instead. Steer and Lift share the
 * finger id and the last pixel, so a new touch starts only when the old one is no longer down.
 */
#include "app/autoplay_bot.h"

#include <algorithm>

#include "app/game_content.h"
#include "arcade/difficulty.h"
#include "arcade/enemy_display.h"
#include "arcade/game_manager.h"
#include "arcade/spawn_manager.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/object_locator.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/camera.h"

// Returns false, leaving the view untouched, until the game manager, the spawner and the player
// all exist; Update then lifts the finger.
bool AutoplayBot::BuildView(BotView& view) const {
    GameManager* gm = GameManager::Instance.Get();
    SpawnManager* sp = spawner.Get();
    engine::GameObject* player = gm ? gm->GetPlayer() : nullptr;
    if (!gm || !sp || !player) return false;
    const glm::vec2 bounds = TouchInputManager::screenBounds();
    float deadX = 3.0f;
    if (auto* input = engine::FindObjectOfType<TouchInputManager>()) deadX = input->deadZoneBoundsX;
    // Touches inside the dead strips are ignored; keep a little inside the active area.
    const float limit = std::max(0.5f, bounds.x - deadX - 0.15f);
    // Example: bounds.x 9 with dead strips of 3 gives 9 - 3 - 0.15 = 5.85, so x runs from -5.85 to
    // 5.85. On a very narrow screen the limit stays at 0.5, which keeps minX below maxX for the
    // clamps.
    view.minX = -limit;
    view.maxX = limit;
    view.playerX = player->transform()->Position().x;
    view.contactY = player->transform()->Position().y + GameTuning::kHitBoxCentreY +
                    GameTuning::kHitBoxSize.y * 0.5f;
    view.catchHalfWidth = GameTuning::kCatchBoxSize.x * 0.5f;
    view.hitHalfWidth = GameTuning::kHitBoxSize.x * 0.5f;
    const float gravity = engine::Physics2D::gravity().y;
    auto collect = [&](const ActorList& list, std::vector<BotActor>& out, float halfWidth,
                       bool enemies) {
        for (engine::GameObject* go : list.Live()) {
            auto* rb = go->GetComponent<engine::Rigidbody2D>();
            if (!rb || !rb->simulated()) continue;
            if (enemies) {
                // A knocked-away enemy no longer hurts.
                auto* e = go->GetComponent<EnemyDisplay>();
                if (e && e->hurtBox && !e->hurtBox->enabled()) continue;
            }
            BotActor a;
            a.position = glm::vec2(go->transform()->Position());
            // The velocity also feeds the acceleration: falling at -4 with gravity -10, scale 1
            // and drag 0.5 gives -10 + 2 = -8.
            a.velocity = rb->velocity();
            // Against a drag the fall gains speed ever slower; the pull of this moment is a
            // safe guess of how soon it comes down.
            a.acceleration = gravity * rb->gravityScale() - rb->drag() * a.velocity.y;
            a.halfWidth = halfWidth;
            if (auto* c = go->GetComponent<engine::CircleCollider2D>()) a.halfWidth = c->radius();
            out.push_back(a);
        }
    };
    collect(*sp->unicornsInPlay, view.unicorns, GameTuning::kUnicornRadius, false);
    collect(*sp->enemiesInPlay, view.enemies, GameTuning::kEnemyRadius, true);
    collect(*sp->livesInPlay, view.lives, GameTuning::kLifeRadius, false);
    return true;
}

void AutoplayBot::Update() {
    GameManager* gm = GameManager::Instance.Get();
    if (!spawner) spawner = engine::FindObjectOfType<SpawnManager>();
    // Checked before the pause test, so the replay countdown runs even if the paused flag is set
    // as well.
    if (gm && gm->gameOver) {
        Lift();
        ReplayWhenLost(engine::Time::unscaledDeltaTime());
        return;
    }
    gameOverFor = 0;
    if (!gm || gm->paused) {
        Lift();
        return;
    }
    BotView view;
    if (!BuildView(view)) {
        Lift();
        return;
    }
    const float x = gm->currentDifficulty == Difficulty::Hard ? AutoplayPlanner::PlanDodging(view)
                                                              : AutoplayPlanner::PlanCatching(view);
    if (reactionDelay <= 0 && steeringError <= 0) {
        Steer(x);
        return;
    }
    // A slow player: the plan of `reactionDelay` ago, off by an error drawn every so often.
    const double now = engine::Time::time();
    // Example with a delay of 0.3 at time 1.0: of plans made at 0.60, 0.65 and 0.75 the first is
    // dropped, because 0.65 is already old enough, and 0.65 stays in front, because 0.75 is too
    // recent. The front is thus the newest plan that is old enough.
    plans.push_back({now, x});
    while (plans.size() > 1 && plans[1].time <= now - reactionDelay) plans.pop_front();
    if (plans.front().time > now - reactionDelay) return;  // nothing seen long enough ago yet
    // Seeded at first use and not at construction, so an errorSeed set after the bot is made still
    // counts.
    if (!errorSeeded) {
        errorRandom.seed(errorSeed);
        errorSeeded = true;
    }
    // An error is held for at least a quarter of a second, so the aim is steadily off instead of
    // trembling each frame. errorDrawnAt starts far in the past, which forces a draw the first
    // time.
    if (now - errorDrawnAt >= std::max(reactionDelay, 0.25f)) {
        error = std::uniform_real_distribution<float>(-steeringError, steeringError)(errorRandom);
        errorDrawnAt = now;
    }
    // Clamped again because the error may push a valid plan into the dead strips.
    Steer(std::clamp(plans.front().x + error, view.minX, view.maxX));
}

void AutoplayBot::ReplayWhenLost(float dt) {
    gameOverFor += dt;
    if (replayTapped || gameOverFor < replayAfter) return;
    // A tap at the button's centre, only where a finger could reach it.
    const engine::ObjectLocator* locator = engine::ObjectLocator::Current();
    glm::vec2 centre;
    // A missing or unreachable button leaves replayTapped unset, so the tap is tried again next
    // frame.
    if (!locator || !locator->ScreenCentre("ReplayButton", centre) ||
        !locator->TapReaches("ReplayButton", centre))
        return;
    const int id = engine::Input::FreeFingerId();
    engine::Input::InjectTouch(id, centre, engine::TouchPhase::Began);
    engine::Input::InjectTouch(id, centre, engine::TouchPhase::Ended);
    ++touches;
    replayTapped = true;
}

void AutoplayBot::Steer(float worldX) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Touches count above the lower limit of the active area (below the screen in the game
    // scene); aim halfway between it, or the bottom edge if higher, and the top edge.
    const glm::vec2 bounds = TouchInputManager::screenBounds();
    float deadY = 3.0f;
    if (auto* input = engine::FindObjectOfType<TouchInputManager>()) deadY = input->deadZoneBoundsY;
    const float top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
    const float bottom =
        std::max(-(bounds.y - deadY), camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f}).y);
    // Example: bounds.y 5, deadY 3 and a view from -5 to 5 give bottom -2 and y 1.5. The 0.2
    // minimum keeps y above bottom even when the range collapses.
    const float y = bottom + 0.5f * std::max(0.2f, top - bottom);
    const glm::vec3 screen = camera->WorldToScreenPoint({worldX, y, 0.0f});
    const glm::vec2 pixel(screen.x, screen.y);
    if (finger < 0 || !engine::Input::IsFingerDown(finger)) {
        finger = engine::Input::FreeFingerId();
        engine::Input::InjectTouch(finger, pixel, engine::TouchPhase::Began);
        ++touches;
    } else if (pixel != lastPosition) {
        engine::Input::InjectTouch(finger, pixel, engine::TouchPhase::Moved);
    }
    lastPosition = pixel;
}

void AutoplayBot::Lift() {
    if (finger >= 0 && engine::Input::IsFingerDown(finger))
        engine::Input::InjectTouch(finger, lastPosition, engine::TouchPhase::Ended);
    finger = -1;
}

// Without this a disabled bot would leave its finger pressed on the screen.
void AutoplayBot::OnDisable() {
    Lift();
}

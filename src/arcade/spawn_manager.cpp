/*
 * Drops unicorns, enemies and life pickups into play and runs the hand-over between levels. Update
 * advances one timer per kind; when a timer is due, spawning is on and that kind's list has room,
 * an actor is made with its body switched off, given its data, placed at a drawn spot and listed.
 * A transition start or a game over clears the spawn flag. A transition end runs the delivery and
 * its scoring, then NextLevelPrep, which sets the flag again.
 */
#include "arcade/spawn_manager.h"

#include <algorithm>
#include <cctype>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "arcade/enemy_display.h"
#include "arcade/game_manager.h"
#include "arcade/life_display.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_manager.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "shell/audio_manager.h"
#include "shell/character_controller.h"

namespace {

// Redraws after the first candidate before a placement gives up (52 candidates in all).
constexpr int kMaxAttempts = 50;
// Used both for one unicorn's flight and for the pause between score steps, so the points keep
// pace with the flights.
constexpr float kDeliveryStepSeconds = 0.5f;
constexpr float kDeliveryWaitSeconds = 2.0f;
// The off-screen rule removes an actor 1 unit beyond a side; the delivery aims 1 unit further.
constexpr float kDeliveryOvershoot = 2.0f;
constexpr float kAuthoredDeliveryX = -20.0f;
// How far inside a side of the view a new unicorn's or pickup's middle stays: a little more
// than half a unicorn's picture (1.3 units across), so it falls whole on screen.
constexpr float kSpawnEdgeRoom = 0.8f;

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and plain char may be
               // signed, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

engine::Rigidbody2D* BodyOf(engine::GameObject* go) {
    return go->GetComponent<engine::Rigidbody2D>();
}

}  // namespace

// When one side is over the limit it is pulled back and the other side moves by the same amount,
// so the width is kept. With playerX 5, xBuffer 3, increase 0, margin 3 and screenX 9 the limit is
// 6, and {2, 8} becomes {0, 6}.
glm::vec2 SpawnManager::SpawnWindow(float playerX, float xBuffer, float increase, float margin,
                                    float screenX) {
    const float lo = playerX - xBuffer - increase;
    const float hi = playerX + xBuffer + increase;
    // A margin wider than half the view leaves no room either side (never a limit below 0,
    // which would turn the window inside out).
    const float limit = std::max(0.0f, screenX - margin);
    glm::vec2 window{lo, hi};
    if (lo < -limit) window = {-limit, hi - (lo + limit)};
    if (hi > limit) window = {window.x - (hi - limit), limit};
    return window;
}

glm::vec2 SpawnManager::InsideView(glm::vec2 window, float screenX) {
    const float room = std::max(0.0f, screenX - kSpawnEdgeRoom);
    // With the width tested first, the shifts below can bring one side in without pushing the
    // other out. For screenX 3 the room is 2.2: {1, 3} moves to {0.2, 2.2}, while {-3, 3} becomes
    // {-2.2, 2.2}.
    if (window.y - window.x >= 2.0f * room) return {-room, room};
    if (window.x < -room) window += -room - window.x;
    if (window.y > room) window -= window.y - room;
    return window;
}

float SpawnManager::DeliveryTargetX(glm::vec2 screenBounds) {
    // Both values are negative, so min takes the one further left: a half-width of 9 gives -20
    // (against -11), one of 25 gives -27.
    return std::min(kAuthoredDeliveryX, -(screenBounds.x + kDeliveryOvershoot));
}

bool SpawnManager::IsInvasion() const {
    return gameManager && gameManager->currentDifficulty == Difficulty::Hard;
}

bool SpawnManager::PlayerInputLocked() const {
    return gameManager && gameManager->PlayerInputLocked();
}

void SpawnManager::Start() {
    screenBounds = TouchInputManager::screenBounds();
    gameManager = GameManager::Instance;
    // StartGame reads both gameManager and memory, so they are fetched before it is called.
    memory = MemoryBetweenScenes::Instance;
    if (!gameManager) {
        engine::Log::Error("SpawnManager: no GameManager in the scene", this);
        return;
    }
    player = gameManager->player;
    StartGame();
    if (LevelTransition* transition = gameManager->GetLevelTransition()) {
        transition->onTransitionStart.Add([this] { TransitionStarted(); }, this);
        transition->onTransitionEnd.Add([this] { StartSequence(TransitionEnded()); }, this);
    }
    gameManager->onGameOver.Add(
        [this] {
            // NextLevelPrep may still be waiting when the game ends; it reads this flag before it
            // turns spawning back on.
            gameOver = true;
            TransitionStarted();
        },
        this);
}

void SpawnManager::OnDestroy() {
    // The events belong to other components that may outlive this one during a scene change.
    if (gameManager) {
        gameManager->onGameOver.RemoveOwner(this);
        if (LevelTransition* transition = gameManager->GetLevelTransition()) {
            transition->onTransitionStart.RemoveOwner(this);
            transition->onTransitionEnd.RemoveOwner(this);
        }
    }
}

float SpawnManager::DrawEnemySpawnDelay() const {
    // Hard draws from a fixed range; otherwise the delay lies between half and all of the stored
    // rate, so a rate of 2 gives 1 to 2 seconds.
    if (IsInvasion()) return engine::Random::Range(0.1f, 0.5f);
    const float rate = memory ? memory->enemySpawnRate : 0.0f;
    return engine::Random::Range(0.5f * rate, rate);
}

void SpawnManager::StartGame() {
    // The unicorn settings are left alone in this branch because Update spawns unicorns on Easy
    // only.
    if (IsInvasion()) {
        xBuffer = 3;
        gravityScale = 1.5f;
        spawnCheckRadius = 2;
        enemySpawnDelay = DrawEnemySpawnDelay();
        maxEnemiesInPlay = 5;
        return;
    }
    if (!memory) {
        engine::Log::Error(
            "SpawnManager: no MemoryBetweenScenes; keeping the scene's spawn settings", this);
        return;
    }
    xBuffer = memory->xBuffer;
    gravityScale = memory->gravityScale;
    unicornSpawnDelay = memory->unicornSpawnRate;
    maxUnicornsInPlay = memory->maxUnicorns;
    enemySpawnDelay = DrawEnemySpawnDelay();
    maxEnemiesInPlay = memory->maxEnemies;
}

void SpawnManager::Update() {
    if (!gameManager) return;
    const float dt = engine::Time::deltaTime();
    if (gameManager->currentDifficulty == Difficulty::Easy) {
        // The timer keeps running while spawning is off or the list is full, so an overdue unicorn
        // comes on the first update that allows it. The reset follows the attempt whether or not a
        // spot was found, so a failed one waits a full delay again.
        unicornSpawnCount += dt;
        if (unicornSpawnCount >= unicornSpawnDelay && spawn &&
            static_cast<int>(unicornsInPlay->size()) < maxUnicornsInPlay) {
            SpawnUnicorn();
            unicornSpawnCount = 0;
        }
    }
    // At exactly 3 lives the life timer stands still but keeps the time it has gathered.
    if (gameManager->playerLives != 3) {
        lifeSpawnCount += dt;
        if (lifeSpawnCount >= lifeSpawnDelay && spawn &&
            static_cast<int>(livesInPlay->size()) < maxLivesInPlay) {
            SpawnLife();
            lifeSpawnCount = 0;
        }
    }
    // The lock holds only the count: an enemy whose delay has already been reached can still
    // spawn.
    if (!PlayerInputLocked()) enemySpawnCount += dt;
    if (enemySpawnCount >= enemySpawnDelay && spawn &&
        static_cast<int>(enemiesInPlay->size()) < maxEnemiesInPlay) {
        SpawnEnemy();
        enemySpawnCount = 0;
        enemySpawnDelay = DrawEnemySpawnDelay();
    }
    engine::Report::Publish("unicornsSpawned", unicornsSpawned);
    engine::Report::Publish("enemiesSpawned", enemiesSpawned);
    engine::Report::Publish("livesSpawned", livesSpawned);
}

// Empty slots are skipped and the first match wins; without a match the result is null, which the
// callers hand on to Init.
std::shared_ptr<Unicorn> SpawnManager::GetUnicorn(const std::string& name) const {
    for (const auto& u : Unicorns)
        if (u && EqualsIgnoreCase(u->unicornType, name)) return u;
    return nullptr;
}

std::shared_ptr<Enemy> SpawnManager::GetEnemy(const std::string& name) const {
    for (const auto& e : Enemies)
        if (e && EqualsIgnoreCase(e->enemyType, name)) return e;
    return nullptr;
}

glm::vec2 SpawnManager::GetXBounds(float increase) const {
    const float px = player ? player->transform()->Position().x : 0.0f;
    return SpawnWindow(px, xBuffer, increase, IsInvasion() ? 2.0f : 3.0f, screenBounds.x);
}

glm::vec2 SpawnManager::GetCatchXBounds() const {
    return InsideView(GetXBounds(0.0f), screenBounds.x);
}

glm::vec2 SpawnManager::Candidate(float increase, bool inView) const {
    const glm::vec2 window =
        inView ? InsideView(GetXBounds(increase), screenBounds.x) : GetXBounds(increase);
    return {engine::Random::Range(window.x, window.y), screenBounds.y + ySpawnOffset};
}

bool SpawnManager::ValidatePosition(glm::vec2 pos, float radius, const std::string& type) const {
    // Only the other kinds block, so a unicorn may overlap a unicorn here. The spot of the
    // previous unicorn is ruled out separately, within half the radius: 1.5 units for a radius of
    // 3.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(pos, radius)) {
        const std::string& tag = c->gameObject()->tag;
        const bool blocks = (type == "Unicorn" && (tag == "Enemy" || tag == "Life")) ||
                            (type == "Enemy" && (tag == "Unicorn" || tag == "Life")) ||
                            (type == "Life" && (tag == "Enemy" || tag == "Unicorn"));
        if (blocks) return false;
    }
    // Two unicorns in a row never come from the same spot.
    if (type == "Unicorn" && glm::distance(pos, prevSpawnPosUni) < 0.5f * radius) return false;
    return true;
}

// Each draw overwrites pos, which holds the last candidate even when the result is false.
// SpawnLife relies on that; SpawnUnicorn and SpawnEnemy destroy the actor instead.
bool SpawnManager::FindPosition(glm::vec2& pos, float radius, float increase,
                                const std::string& type) const {
    // What the character must reach comes down inside the view, whatever its shape; enemies
    // keep the window as it is (one past a side falls by unseen).
    const bool inView = type != "Enemy";
    pos = Candidate(increase, inView);
    int attempts = 0;
    while (!ValidatePosition(pos, radius, type)) {
        pos = Candidate(increase, inView);
        if (ValidatePosition(pos, radius, type)) return true;
        if (++attempts > kMaxAttempts) return false;
    }
    return true;
}

namespace {
// The body stays out of the simulation while a spot is searched for; Place switches it on once the
// position is set.
engine::GameObject* NewActor(const engine::ObjectTemplate& tmpl) {
    engine::GameObject* go = engine::Instantiate(tmpl);
    if (go)
        if (engine::Rigidbody2D* rb = BodyOf(go)) rb->SetSimulated(false);
    return go;
}

void Place(engine::GameObject* go, glm::vec2 pos, ActorList& list) {
    go->transform()->SetPosition({pos.x, pos.y, 0.0f});
    if (engine::Rigidbody2D* rb = BodyOf(go)) rb->SetSimulated(true);
    // Only placed actors are listed, since the size of the list is what Update holds against the
    // maximum.
    list.Add(go);
}
}  // namespace

void SpawnManager::SpawnUnicorn() {
    engine::GameObject* go = NewActor(unicornTemplate);
    if (!go) return;
    if (auto* actor = go->GetComponent<UnicornDisplay>())
        actor->Init(GetUnicorn(std::string(LevelName(gameManager->nextLevel))), unicornsInPlay,
                    gravityScale);
    // Saved before the search, because FindPosition writes its draws straight into spawnPosUni and
    // ValidatePosition measures against the old spot.
    prevSpawnPosUni = spawnPosUni;
    if (!FindPosition(spawnPosUni, spawnCheckRadius, 0.0f, "Unicorn")) {
        engine::Log::Info("Too Many Attempts");
        engine::Destroy(go);
        return;
    }
    Place(go, spawnPosUni, *unicornsInPlay);
    ++unicornsSpawned;
}

void SpawnManager::SpawnEnemy() {
    engine::GameObject* go = NewActor(enemyTemplate);
    if (!go) return;
    if (auto* actor = go->GetComponent<EnemyDisplay>())
        actor->Init(GetEnemy(IsInvasion() ? "SootBat" : "Icecream"), enemiesInPlay, gravityScale);
    // Enemies get a tighter check and a wider window: on Hard the radius is 0.6 * 2 = 1.2, and
    // with the default offset the window spans 3 + 3 = 6 units either side of the player before it
    // is limited.
    if (!FindPosition(spawnPosEnemy, 0.6f * spawnCheckRadius, enemySpawnOffset, "Enemy")) {
        engine::Log::Info("Too Many Attempts on enemy");
        engine::Destroy(go);
        return;
    }
    Place(go, spawnPosEnemy, *enemiesInPlay);
    ++enemiesSpawned;
}

void SpawnManager::SpawnLife() {
    engine::GameObject* go = NewActor(lifeTemplate);
    if (!go) return;
    if (auto* actor = go->GetComponent<LifeDisplay>()) actor->Init(livesInPlay, gravityScale);
    // A pickup is wanted more than a clear spot: it comes at the last candidate regardless.
    if (!FindPosition(spawnPosLife, spawnCheckRadius, 0.0f, "Life"))
        engine::Log::Info("Too Many Attempts");
    Place(go, spawnPosLife, *livesInPlay);
    ++livesSpawned;
}

void SpawnManager::TransitionStarted() {
    spawn = false;
    for (engine::GameObject* go : unicornsInPlay->Live())
        if (auto* a = go->GetComponent<UnicornDisplay>()) a->MidTransition();
    for (engine::GameObject* go : enemiesInPlay->Live())
        if (auto* a = go->GetComponent<EnemyDisplay>()) a->MidTransition();
    for (engine::GameObject* go : livesInPlay->Live())
        if (auto* a = go->GetComponent<LifeDisplay>()) a->MidTransition();
}

engine::Sequence SpawnManager::TransitionEnded() {
    if (!gameManager) co_return;
    if (IsInvasion()) {
        StartSequence(NextLevelPrep());
        co_return;
    }
    if (player)
        if (auto* body = player->GetComponent<CharacterController>())
            body->AnimationMovement(false);
    // The list is shared with the delivery actors through Init. It shrinks as their entries are
    // taken off, and the wait at the end of this sequence passes once it is empty.
    const std::shared_ptr<CaughtUnicornList> caught = gameManager->GetCaughtUnicorns();
    const engine::Color deliveryColor =
        caught->empty() ? engine::Color::White() : caught->front().unicornColor;
    // Count and colour are taken before the wait, so AddToScore works on fixed values while the
    // list shrinks.
    const int deliveryCount = static_cast<int>(caught->size());
    unicornAnimating = true;
    // The character lands and rests before the caught unicorns fly off; with nothing to
    // deliver (the opening) there is nothing to wait for, and the game goes on at once.
    if (deliveryCount != 0) co_await engine::WaitForSeconds{kDeliveryWaitSeconds};

    // All delivery unicorns appear at the character at once and fly off one after another.
    if (gameManager) {
        const glm::vec3 at = player ? player->transform()->Position() : glm::vec3(0.0f);
        const float targetX = DeliveryTargetX(screenBounds);
        engine::TweenSequence flight = engine::Tweens::Sequence();
        // The loop runs over a copy because the error branch erases from caught, which would
        // invalidate iterators into it.
        const CaughtUnicornList toDeliver = *caught;
        for (const CaughtUnicorn& c : toDeliver) {
            engine::GameObject* go =
                engine::Instantiate(unicornTemplate, at, glm::quat(1, 0, 0, 0));
            UnicornDisplay* actor = go ? go->GetComponent<UnicornDisplay>() : nullptr;
            if (!actor) {
                // Without an actor nothing would take this entry off the list and the
                // delivery would wait forever.
                engine::Log::Error("SpawnManager: the unicorn template has no UnicornDisplay",
                                   this);
                if (go) engine::Destroy(go);
                if (!caught->empty()) caught->erase(caught->begin());
                continue;
            }
            actor->Init(GetUnicorn(c.unicornName), caught);
            engine::Transform* t = go->transform();
            // Append queues this flight after the previous one and Join runs the sideways move
            // alongside the vertical one, so four unicorns take 4 * 0.5 = 2 seconds.
            flight
                .Append(
                    engine::DOMoveY(t, -1.0f, kDeliveryStepSeconds).SetEase(engine::Ease::OutQuad))
                .Join(engine::DOMoveX(t, targetX, kDeliveryStepSeconds)
                          .SetEase(engine::Ease::InQuad));
        }
        // The goal is shown even with nothing to deliver; the scoring, and with it the cheer and
        // CenterPlayer, is skipped then.
        gameManager->StartSequence(gameManager->ShowGoal());
        if (deliveryCount != 0)
            StartSequence(AddToScore(deliveryCount, kDeliveryStepSeconds, deliveryColor));
    }
    // A named wait: g++ 12 destroys a co_await temporary that owns captures twice.
    engine::WaitUntil delivered{[caught] { return caught->empty(); }};
    // Spawning waits for the last entry to leave the list, not for AddToScore to finish.
    co_await delivered;
    unicornAnimating = false;
    StartSequence(NextLevelPrep());
}

engine::Sequence SpawnManager::AddToScore(int count, float delay, engine::Color unicornColor) {
    // The pause follows each score, so a count of 3 with a delay of 0.5 scores at 0, 0.5 and 1
    // second and cheers at 1.5.
    for (int i = 0; i < count; ++i) {
        if (gameManager) {
            gameManager->AddToScore(unicornColor);
            if (gameManager->currentDifficulty == Difficulty::Easy)
                gameManager->DepositToGainLife();
        }
        co_await engine::WaitForSeconds{delay};
    }
    Cheer();
    if (player)
        if (auto* flights = player->GetComponent<PlayerTweenAnimatior>()) flights->CenterPlayer();
}

// The first name that matches decides the sound. With no memory or no selected unicorn Zimmi_Noice
// goes through PlayInOrder; a selected unicorn that matches none of the names gets it through
// Play.
void SpawnManager::Cheer() const {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    MemoryBetweenScenes* m = memory.Get();
    if (!m || !m->selectedUnicorn) {
        audio->PlayInOrder("Zimmi_Noice");
    } else if (m->SelectedUnicornNameContains("Tavro")) {
        audio->PlayInOrder("Tavro_Noice");
    } else if (m->SelectedUnicornNameContains("Snuffin")) {
        audio->Play("Snuffin_Bark");
    } else if (m->SelectedUnicornNameContains("Fennick")) {
        audio->Play("Fennick_Bark");
    } else if (m->SelectedUnicornNameContains("LilSis")) {
        audio->Play("LilSis");
    } else {
        audio->Play("Zimmi_Noice");
    }
}

engine::Sequence SpawnManager::NextLevelPrep() {
    co_await engine::NextFrame{};
    // The game-over flag is read after this wait, so a game over that comes during it still
    // counts.
    co_await engine::WaitForSeconds{postTransitionunicornSpawnDelay};
    // A game over (also one during the transition) stops spawning for good.
    if (!gameOver) spawn = true;
}

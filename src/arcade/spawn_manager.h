#pragma once
// Creates the falling things of the game scene (unicorns of the asked colour in the catching
// game, enemies, life pickups) above the screen in a window that follows the character, and
// runs the flow between levels: spawning stops and the actors fade at a transition start and
// at game over; after a transition the caught unicorns are delivered for points and spawning
// resumes.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "arcade/actor_list.h"
#include "arcade/enemy.h"
#include "arcade/unicorn.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"

class GameManager;
class MemoryBetweenScenes;

class SpawnManager : public engine::Component {
  public:
    float unicornSpawnDelay = 1;
    float unicornSpawnCount = 0;
    float postTransitionunicornSpawnDelay = 1;
    int maxUnicornsInPlay = 2;
    bool spawn = false;
    float xBuffer = 0;
    bool unicornAnimating = false;
    std::vector<std::shared_ptr<Unicorn>> Unicorns;
    engine::ObjectTemplate unicornTemplate;
    std::shared_ptr<ActorList> unicornsInPlay = std::make_shared<ActorList>();
    float enemySpawnDelay = 1;
    float enemySpawnCount = 0;
    int maxEnemiesInPlay = 2;
    std::vector<std::shared_ptr<Enemy>> Enemies;
    engine::ObjectTemplate enemyTemplate;
    std::shared_ptr<ActorList> enemiesInPlay = std::make_shared<ActorList>();
    float lifeSpawnDelay = 1;
    float lifeSpawnCount = 0;
    int maxLivesInPlay = 2;
    engine::ObjectTemplate lifeTemplate;
    std::shared_ptr<ActorList> livesInPlay = std::make_shared<ActorList>();
    glm::vec2 screenBounds{0.0f};
    engine::Ref<GameManager> gameManager;
    engine::Ref<MemoryBetweenScenes> memory;
    engine::Ref<engine::GameObject> player;
    float gravityScale = 1;
    float ySpawnOffset = 5;
    float spawnCheckRadius = 3;
    float enemySpawnOffset = 3;
    glm::vec2 spawnPosUni{0.0f};
    glm::vec2 prevSpawnPosUni{0.0f};
    glm::vec2 spawnPosEnemy{0.0f};
    glm::vec2 spawnPosLife{0.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<Unicorn> GetUnicorn(const std::string& name) const;
    std::shared_ptr<Enemy> GetEnemy(const std::string& name) const;
    void StartGame();
    void SpawnUnicorn();
    void SpawnEnemy();
    void SpawnLife();
    glm::vec2 GetXBounds(float increase) const;
    // The window unicorns and life pickups are drawn from: GetXBounds(0) kept inside the view.
    glm::vec2 GetCatchXBounds() const;
    bool ValidatePosition(glm::vec2 pos, float radius, const std::string& type) const;
    const std::shared_ptr<ActorList>& GetUnicornsInPlay() const { return unicornsInPlay; }
    const std::shared_ptr<ActorList>& GetLivesInPlay() const { return livesInPlay; }

    // Level flow.
    void TransitionStarted();
    engine::Sequence TransitionEnded();
    engine::Sequence AddToScore(int count, float delay, engine::Color unicornColor);
    engine::Sequence NextLevelPrep();

    // The spawn window for a character at `playerX`: `xBuffer` + `increase` either side,
    // shifted to stay within `screenX` - `margin` of the centre.
    static glm::vec2 SpawnWindow(float playerX, float xBuffer, float increase, float margin,
                                 float screenX);
    // `window` kept where a new actor shows whole in a view reaching `screenX` either side: a
    // view narrower than the margins were made for (a portrait window, where the margin leaves
    // little or no room) puts the window partly past a side, out of the character's reach. It
    // is moved in, keeping its width, or, wider than the view's room, becomes all of that
    // room; a window already inside is kept as it is.
    static glm::vec2 InsideView(glm::vec2 window, float screenX);
    // Where the delivery unicorns fly: always past the off-screen limit, however wide the
    // play area, so each one is removed and the delivery ends.
    static float DeliveryTargetX(glm::vec2 screenBounds);

  private:
    bool gameOver = false;  // set by the game-over event; spawning never resumes after it
    bool IsInvasion() const;
    bool PlayerInputLocked() const;
    float DrawEnemySpawnDelay() const;
    glm::vec2 Candidate(float increase, bool inView) const;
    // Draws candidates into `pos` until one passes; false after the last allowed attempt.
    bool FindPosition(glm::vec2& pos, float radius, float increase, const std::string& type) const;
    void Cheer() const;

    int unicornsSpawned = 0, enemiesSpawned = 0, livesSpawned = 0;
};

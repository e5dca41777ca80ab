#pragma once
// One game in the game scene: level colours, each level's goal (catching game) or time
// (invasion game), caught and delivered unicorns, lives and their images, high scores, the
// goal and game-over events, pause, and leaving the scene.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/caught_unicorn.h"
#include "arcade/difficulty.h"
#include "arcade/game_state.h"
#include "arcade/level.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class GameObject;
class Label;
class UIImage;
}  // namespace engine

class LevelTransition;
class PauseScreen;
class SceneCurtain;
class PlayerScript;
class PlayerTweenAnimatior;
class UnicornDisplay;

using GoalEvent = engine::Event<>;
using GameOverEvent = engine::Event<>;

class GameManager : public engine::Component {
  public:
    static constexpr GameInstance<GameManager, &GameState::gameManager> Instance{};

    Level currentLevel = Level::Red;
    Level nextLevel = Level::Red;  // the scene may author another first value
    Difficulty currentDifficulty = Difficulty::Easy;
    int levelCount = 7;
    std::vector<Level> usedLevels;
    int levelGoal = 0;
    engine::Ref<engine::Label> goalTxt;
    engine::Ref<engine::Label> gameOverScore;
    engine::Ref<engine::GameObject> gameOverCanvas;
    engine::Ref<engine::Label> highScore;
    int currentGoalValue = 0;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<PauseScreen> pauseScreen;
    // When set, the scene is left behind it: it falls in the colour the next scene opens on
    // (the game's own opening sky for a replay, the sky the menu starts from for home).
    engine::Ref<SceneCurtain> curtain;
    GoalEvent onGoalReached;
    GameOverEvent onGameOver;
    engine::Ref<engine::GameObject> player;
    // Shared with the delivery unicorns, which each remove one entry when they go.
    std::shared_ptr<CaughtUnicornList> unicornsCaught = std::make_shared<CaughtUnicornList>();
    int playerLives = 3;
    std::vector<engine::Ref<engine::UIImage>> lives;
    engine::Ref<engine::Label> unicornCount;
    int totalUnicornScore = 0;
    float timerTarget = 10;
    float levelTimer = 5;
    float totalTime = 0;
    bool gameOver = false;
    bool paused = false;
    std::deque<bool> gameOverQueue;
    engine::Ref<engine::GameObject> Fireworks;
    std::string unicornColorString;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GoalReached();
    void UpdateGoal(UnicornDisplay* unicorn);
    void AddToScore(engine::Color unicornColor);
    void HitEnemy();
    void GainLife();
    void DepositToGainLife();
    void TriggerGameOver();
    void PauseGame();
    void UnpauseGame();
    bool Paused() const { return paused; }
    void ChangeSceneBtn(int index);
    bool ReplayedScene() const;
    void ClearUnicornList() { unicornsCaught->clear(); }

    int GetLives() const { return playerLives; }
    // Goals reached in this game (levels passed).
    int GoalsReached() const { return goalsReached; }
    Level GetNextLevel() const { return nextLevel; }
    // The goal as the question on screen shows it (written with the question, so it too
    // stays on the finished level through a transition): the goal pictures draw it.
    struct ShownGoal {
        bool shown = false;
        Difficulty kind = Difficulty::Easy;
        int goal = 0;
        int caught = 0;
        Level level = Level::Red;
        float secondsLeft = 0;
        float levelSeconds = 0;
    };
    const ShownGoal& GetShownGoal() const { return shownGoal; }
    const std::shared_ptr<CaughtUnicornList>& GetCaughtUnicorns() const { return unicornsCaught; }
    engine::GameObject* GetPlayer() const { return player.Get(); }
    LevelTransition* GetLevelTransition() const;
    Level GetRandomLevel();

    // Texts of the labels (formats in arcade/game_texts.h).
    void UpdateText();
    static std::string FormatTimer(float timer, bool unitDisplay);
    static std::string FormatHighScoreTimer(float timer);
    static std::string GetUnicornColor(Level level);
    // Writes the goal question, then pulses it once the character stands. Start it on the
    // game manager: StartSequence(ShowGoal()).
    engine::Sequence ShowGoal();
    engine::Sequence ShowGoal(float delay);

    // The character's state as the game reads it; false while there is no character.
    bool PlayerTransitioning() const;
    bool PlayerInputLocked() const;

    // The preference key of this game's high score.
    std::string HighScoreKey() const;

  private:
    engine::Sequence LeaveToMenu();
    engine::Sequence LeaveForReplay(int index);
    void PulseGoal();
    void FadeLabelsOut();
    void AnimateLifeIn(int index);
    void PublishFigures();
    void SpeakQuestion();
    void Speak(const std::string& clip);

    engine::Ref<PlayerScript> playerScript;
    engine::Ref<PlayerTweenAnimatior> tweenAnimatior;
    int goalsReached = 0;
    int spokenFor = -1;  // goalsReached when the question was last spoken
    ShownGoal shownGoal;

    // The high score as stored (read once at start, then kept in step with every write).
    std::string highScoreKey;
    float storedHighScore = 0;
    // What the score labels show, so that they are rewritten only when it changes.
    float shownScore = -1;
    float shownHighScore = -1;
    bool babySisterEarned = false;
    struct Figures {
        Level currentLevel, nextLevel;
        int levelGoal, currentGoalValue, totalUnicornScore, playerLives;
        float totalTime;
        int goalsReached;
        bool gameOver;
        bool paused;
        float highScore;
        bool operator==(const Figures&) const = default;
    };
    std::optional<Figures> published;
};

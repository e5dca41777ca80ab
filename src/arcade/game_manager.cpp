/*
 * Keeps the rules of a running game: goals, score, lives, best score, pause and the ways out.
 * Start draws the world colour, the colour to ask for and the first goal; Update then tests the
 * goal each frame and raises onGoalReached, whose listener GoalReached sets up the next level.
 * Easy counts catches against levelGoal, while Hard runs levelTimer down and scores the time
 * survived. HitEnemy and TriggerGameOver can both end the run, setting gameOver before onGameOver
 * is raised. Text, speech and published figures follow from this state.
 */
#include "arcade/game_manager.h"

#include <algorithm>
#include <cmath>

#include "arcade/game_texts.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/player_script.h"
#include "arcade/unicorn_display.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "shell/audio_manager.h"
#include "shell/pause_screen.h"
#include "shell/scene_curtain.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kCurtainSeconds = 0.4f;  // the veil falls within the way home's 0.5 s
constexpr float kLifeSeconds = 0.5f;
constexpr float kTimerRounding = 1e-3f;
// Below three colours a draw that must differ from the world colour and from the colour
// asked last can never end.
constexpr int kFewestLevelColours = 3;

void PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->Play(name);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) label->text = text;
}

// A high score as stored: earlier versions (and other tools) may have kept it as an integer.
float StoredNumber(const std::string& key) {
    // NaN serves as the default because no real score equals it; a default of 0 could not be told
    // from a stored 0, and the integer would be read needlessly.
    const float asFloat = engine::PlayerPrefs::GetFloat(key, std::nanf(""));
    return std::isnan(asFloat) ? static_cast<float>(engine::PlayerPrefs::GetInt(key)) : asFloat;
}

void FadeOut(engine::Graphic* graphic) {
    if (graphic) engine::DOFade(graphic, 0.0f, kFadeSeconds);
}

}  // namespace

std::string GameManager::FormatTimer(float timer, bool unitDisplay) {
    return GameTexts::FormatTimer(timer, unitDisplay);
}
std::string GameManager::FormatHighScoreTimer(float timer) {
    return GameTexts::FormatHighScoreTimer(timer);
}
std::string GameManager::GetUnicornColor(Level level) {
    return GameTexts::GetUnicornColor(level);
}

void GameManager::Awake() {
    // The first manager keeps the Instance; a later one destroys its own object and leaves the
    // Instance untouched.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

// Hard has one best score for all presets, Easy one for each preset id. It reads
// currentDifficulty, so Start calls it only after loading that preference.
std::string GameManager::HighScoreKey() const {
    if (currentDifficulty == Difficulty::Hard) return "HighScore_Hard";
    const std::string id =
        MemoryBetweenScenes::Instance ? MemoryBetweenScenes::Instance->highScoreID : "";
    return "HighScore_" + id;
}

void GameManager::Start() {
    if (player) {
        playerScript = player->GetComponent<PlayerScript>();
        tweenAnimatior = player->GetComponent<PlayerTweenAnimatior>();
    }
    if (levelCount < kFewestLevelColours) {
        engine::Log::Error("GameManager: levelCount below 3; drawing from 3 colours", this);
        levelCount = kFewestLevelColours;
    }
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!memory)
        engine::Log::Error("GameManager: no MemoryBetweenScenes; the game has no preset", this);

    PlaySound("Music_GamePlay");
    currentDifficulty = static_cast<Difficulty>(engine::PlayerPrefs::GetInt("Difficulty"));
    currentLevel = static_cast<Level>(engine::Random::Range(0, levelCount));
    // The draw needs currentLevel set, so that the colour asked for differs from the world colour.
    // Both then count as used in this cycle.
    nextLevel = GetRandomLevel();
    usedLevels.push_back(currentLevel);
    usedLevels.push_back(nextLevel);
    // The upper bound is left out: a preset with minGoal 3 and maxGoal 6 gives a goal of 3, 4 or
    // 5.
    levelGoal = memory ? engine::Random::Range(memory->minGoal, memory->maxGoal) : 0;
    // The first level lasts 10 seconds in Hard; GoalReached adds 5 each time, so the next ones
    // last 15, 20 and so on.
    timerTarget = levelTimer = 10;
    UpdateText();
    onGoalReached.Add([this] { GoalReached(); }, this);

    // This move has to come before the HasKey test below, or the old score would not be found and
    // a 0 would be stored under the new key.
    if (currentDifficulty == Difficulty::Easy && memory && memory->highScoreID == "Regular" &&
        !engine::PlayerPrefs::HasKey("HighScore_Regular") &&
        engine::PlayerPrefs::HasKey("HighScore_Easy")) {
        // Scores of the earlier one-score-for-all format belong to the regular preset.
        engine::PlayerPrefs::SetFloat("HighScore_Regular", StoredNumber("HighScore_Easy"));
        engine::PlayerPrefs::DeleteKey("HighScore_Easy");
    }
    // The store is read once here; the frames compare with this copy and write only a new best.
    highScoreKey = HighScoreKey();
    bool hasScore = engine::PlayerPrefs::HasKey(highScoreKey);
    const float raw = hasScore ? engine::PlayerPrefs::GetFloat(highScoreKey, 0.0f) : 0.0f;
    if (hasScore && !std::isfinite(raw)) {
        // No run could ever beat it: it counts as no score and this run's score replaces it.
        engine::Log::Warning("GameManager: the stored " + highScoreKey + " is " +
                             (std::isnan(raw) ? "nan"
                              : raw > 0       ? "inf"
                                              : "-inf") +
                             ", not a score; it counts as none");
        hasScore = false;
    }
    if (hasScore) {
        storedHighScore = StoredNumber(highScoreKey);
        SetText(highScore, currentDifficulty == Difficulty::Hard
                               ? GameTexts::FormatHighScoreTimer(storedHighScore)
                               : GameTexts::FormatScore(storedHighScore));
    } else {
        storedHighScore = 0;
        // Storing 0 replaces an unusable value, so the next start finds a finite score under this
        // key.
        engine::PlayerPrefs::SetFloat(highScoreKey, 0.0f);
    }
    SetActive(Fireworks, false);
    SetActive(pauseBtn, false);
    PublishFigures();
}

// Draws until the colour differs from the world colour, from nextLevel and from those used in this
// cycle. GoalReached has already copied nextLevel into currentLevel, so within a cycle the first
// two tests exclude the same colour.
Level GameManager::GetRandomLevel() {
    auto used = [this](int r) {
        return std::find(usedLevels.begin(), usedLevels.end(), static_cast<Level>(r)) !=
               usedLevels.end();
    };
    int r = engine::Random::Range(0, levelCount);
    while (r == static_cast<int>(currentLevel) || r == static_cast<int>(nextLevel) || used(r)) {
        if (static_cast<int>(usedLevels.size()) >= levelCount) {
            // Every colour had its turn: a new cycle starts from the world colour.
            const Level last = usedLevels.back();
            usedLevels.clear();
            usedLevels.push_back(last);
            // The inner draw lands in nextLevel, and the loop then tests against it too. With 3
            // colours, world colour 2 and all used, the list shrinks to 2; if the inner draw gives
            // 0, the outer one can only return 1. The recursion goes one deep, as a list of one is
            // shorter than levelCount.
            nextLevel = GetRandomLevel();
            engine::Log::Info("All Have been used");
        } else {
            r = engine::Random::Range(0, levelCount);
        }
    }
    return static_cast<Level>(r);
}

// Without a player script this reads false, as PlayerInputLocked does without its animator, so the
// game then runs as if the character stood still.
bool GameManager::PlayerTransitioning() const {
    return playerScript && playerScript->transitioning;
}
bool GameManager::PlayerInputLocked() const {
    return tweenAnimatior && tweenAnimatior->lockPlayerInput;
}

// Runs in a fixed order: the pause button and question, then the goal and score of the current
// kind, then the figures. The goal test may change level, colours and counts within the same
// frame, so figures are published last.
void GameManager::Update() {
    const bool moving = PlayerTransitioning() || PlayerInputLocked();
    if (moving) {
        SetActive(pauseBtn, false);
    } else {
        if (!gameOver) SetActive(pauseBtn, true);
        UpdateText();
        // The question is asked aloud once per level, as it comes back on screen.
        if (!gameOver && spokenFor != goalsReached) SpeakQuestion();
    }

    if (currentDifficulty == Difficulty::Hard) {
        // The timer counts down in frame-time steps; a remainder far below one frame is float
        // rounding, not time left (600 frames of 1/60 s end a 10 s level).
        if (levelTimer <= kTimerRounding) onGoalReached.Invoke();
        // Read again: the goal has just started the character's flight.
        if (!gameOver && !PlayerTransitioning() && !PlayerInputLocked()) {
            // Both clocks stop during the flight between levels, so travelling neither uses up the
            // level's time nor adds to the score.
            levelTimer -= engine::Time::deltaTime();
            totalTime += engine::Time::deltaTime();
        }
        // The labels show whole seconds: they are rewritten when a second passes.
        const float wholeSeconds = std::trunc(totalTime);
        if (wholeSeconds != shownScore) {
            SetText(gameOverScore, GameTexts::FormatTimer(totalTime, true));
            shownScore = wholeSeconds;
        }
        // The best is kept in whole seconds, so the store is written at most once a second. With a
        // best of 12, a time of 12.4 passes this test but writes nothing, since its whole part is
        // still 12; at 13.0 the store gets 13.
        if (totalTime > storedHighScore) {
            if (wholeSeconds != shownHighScore) {
                SetText(highScore, GameTexts::FormatHighScoreTimer(totalTime));
                shownHighScore = wholeSeconds;
            }
            if (wholeSeconds != storedHighScore) {
                engine::PlayerPrefs::SetFloat(highScoreKey, wholeSeconds);
                storedHighScore = wholeSeconds;
            }
        }
    } else if (currentDifficulty == Difficulty::Easy) {
        // GoalReached sets the count back to 0 and draws a new goal inside this call, so the lines
        // below already see the new level. The total score is separate and carries on.
        if (currentGoalValue == levelGoal) onGoalReached.Invoke();
        const float score = static_cast<float>(totalUnicornScore);
        if (score != shownScore) {
            SetText(gameOverScore, std::to_string(totalUnicornScore));
            shownScore = score;
        }
        if (storedHighScore < score) {
            SetText(highScore, std::to_string(totalUnicornScore));
            engine::PlayerPrefs::SetFloat(highScoreKey, score);
            storedHighScore = score;
        }
    }
    // The flag limits this to one write per run instead of one in each frame after the hundredth
    // unicorn.
    if (totalUnicornScore >= 100 && !babySisterEarned) {
        engine::PlayerPrefs::SetInt("BabySisTrigger", 1);
        babySisterEarned = true;
    }
    // GoalReached may have switched the button on earlier in this frame; once the game is over it
    // has to end up hidden.
    if (gameOver) SetActive(pauseBtn, false);
    PublishFigures();
}

void GameManager::PublishFigures() {
    using engine::Report;
    // Published when they change, not every frame.
    const Figures now{currentLevel,      nextLevel,   levelGoal,      currentGoalValue,
                      totalUnicornScore, playerLives, totalTime,      goalsReached,
                      gameOver,          paused,      storedHighScore};
    // An empty optional means nothing has been published yet, so the first call sends every
    // figure.
    if (published && now == *published) return;
    // In Hard totalTime changes on each running frame, so the copy rarely matches as a whole.
    // Testing the two colours by themselves avoids building their name strings again each time.
    if (!published || now.currentLevel != published->currentLevel)
        Report::Publish("currentLevel", std::string(LevelName(currentLevel)));
    if (!published || now.nextLevel != published->nextLevel)
        Report::Publish("nextLevel", std::string(LevelName(nextLevel)));
    Report::Publish("levelGoal", levelGoal);
    Report::Publish("currentGoalValue", currentGoalValue);
    Report::Publish("totalUnicornScore", totalUnicornScore);
    Report::Publish("playerLives", playerLives);
    Report::Publish("totalTime", totalTime);
    Report::Publish("goalsReached", goalsReached);
    Report::Publish("gameOver", gameOver ? 1 : 0);
    Report::Publish("paused", paused ? 1 : 0);
    Report::Publish("highScore", storedHighScore);
    published = now;
}

void GameManager::SpeakQuestion() {
    // Marked before the clip is looked up, so a question without a voice is not tried again on
    // each frame.
    spokenFor = goalsReached;
    // The voice asks for what is still missing: a goal of 5 with 2 caught asks for 3.
    const std::string clip = GameTexts::QuestionVoice(
        currentDifficulty, levelGoal - currentGoalValue, nextLevel, timerTarget);
    if (clip.empty()) return;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Speak(clip);
    engine::Report::Publish("goalShownSeconds", engine::Time::unscaledTime());
    engine::Report::Publish("goalVoice", clip);
}

void GameManager::Speak(const std::string& clip) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Speak(clip);
}

void GameManager::GoalReached() {
    // Raising the count picks the praise and also makes it differ from spokenFor, which is how
    // Update knows to speak the next question once the character is still.
    ++goalsReached;
    Speak(GameTexts::PraiseVoice(goalsReached));
    // The label is written while the old goal and colour still stand; the new question waits until
    // Update finds the character still.
    UpdateText();
    // The colour just asked for becomes the world colour. This must come before the draw, which
    // keeps the new question off the world colour.
    currentLevel = nextLevel;
    nextLevel = GetRandomLevel();
    usedLevels.push_back(nextLevel);
    if (currentDifficulty == Difficulty::Hard) {
        timerTarget += 5;
        levelTimer = timerTarget;
    } else {
        MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
        levelGoal = memory ? engine::Random::Range(memory->minGoal, memory->maxGoal) : 0;
        currentGoalValue = 0;
    }
    SetActive(Fireworks, true);
    if (currentDifficulty != Difficulty::Hard) SetActive(pauseBtn, true);
}

// A catch counts towards the level's goal only; the total score rises later, in AddToScore.
void GameManager::UpdateGoal(UnicornDisplay* unicorn) {
    if (!unicorn) {
        engine::Log::Error("GameManager: a catch without a UnicornDisplay", this);
        return;
    }
    unicornsCaught->push_back({unicorn->unicorn, unicorn->unicornName, unicorn->unicornColor});
    PlaySound("Catch");
    currentGoalValue += 1;
}

void GameManager::AddToScore(engine::Color unicornColor) {
    totalUnicornScore += 1;
    PlaySound("DropOff");
    unicornColorString = unicornColor.ToHexRGB();
    SetText(unicornCount, GameTexts::UnicornCounter(unicornColorString, totalUnicornScore));
}

void GameManager::HitEnemy() {
    // With no lives left a hit is only heard, so this method cannot raise onGameOver a second
    // time.
    if (playerLives <= 0) {
        PlaySound("Boing");
        return;
    }
    playerLives -= 1;
    // After the decrement the count is the index of the life just lost: going from 3 to 2 shrinks
    // lives[2].
    if (playerLives < static_cast<int>(lives.size()) && lives[static_cast<size_t>(playerLives)]) {
        engine::UIImage* image = lives[static_cast<size_t>(playerLives)].Get();
        engine::Ref<GameManager> self(this);
        engine::DOScale(image->transform(), 0.0f, kLifeSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self] {
                // The count may have changed while the image shrank; hide the one it names now.
                if (!self) return;
                // If a life is won back during the shrink, the count is 3 again, and with three
                // images the range test fails, so the regained image stays visible.
                const int i = self->playerLives;
                if (i >= 0 && i < static_cast<int>(self->lives.size()) &&
                    self->lives[static_cast<size_t>(i)])
                    self->lives[static_cast<size_t>(i)]->SetEnabled(false);
            });
    }
    if (playerLives > 0) {
        PlaySound("Boing");
        return;
    }
    FadeLabelsOut();
    const bool tavro = MemoryBetweenScenes::Instance &&
                       MemoryBetweenScenes::Instance->SelectedUnicornNameContains("Tavro");
    PlaySound(tavro ? "Tavro_Gameover" : "GameOver");
    Speak(GameTexts::kGameOverVoice);
    gameOver = true;
    onGameOver.Invoke();
}

void GameManager::AnimateLifeIn(int index) {
    if (index < 0 || index >= static_cast<int>(lives.size())) return;
    engine::UIImage* image = lives[static_cast<size_t>(index)].Get();
    if (!image) return;
    // The image may have been disabled when its life was lost, so it is enabled and set to zero
    // size before it grows.
    image->SetEnabled(true);
    image->transform()->SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(image->transform(), 1.0f, kLifeSeconds).SetEase(engine::Ease::OutBack);
}

void GameManager::GainLife() {
    if (playerLives > 2) return;  // three lives at most, whatever the number of images
    playerLives += 1;
    PlaySound("Catch");
    AnimateLifeIn(playerLives - 1);
}

// Gains a life without a sound, and is limited by the number of life images rather than by the
// fixed three of GainLife.
void GameManager::DepositToGainLife() {
    if (playerLives >= static_cast<int>(lives.size())) return;
    playerLives += 1;
    AnimateLifeIn(playerLives - 1);
}

void GameManager::FadeLabelsOut() {
    FadeOut(goalTxt.Get());
    FadeOut(unicornCount.Get());
}

// Ends the run whatever lives are left, without changing playerLives. Unlike HitEnemy, it tells
// the player script directly.
void GameManager::TriggerGameOver() {
    SetActive(pauseBtn, false);
    if (PlayerTransitioning() && PlayerInputLocked()) {
        // Recorded only: nothing carries a game over out once the flight has landed.
        gameOverQueue.push_back(true);
        return;
    }
    if (playerScript) playerScript->TriggerGameOver();
    FadeLabelsOut();
    Speak(GameTexts::kGameOverVoice);
    gameOver = true;
    onGameOver.Invoke();
}

void GameManager::PauseGame() {
    paused = true;
    engine::Time::SetTimeScale(0);
    engine::TweenManager::PauseAll();
    if (pauseScreen) pauseScreen->OnPause();
}

// The time scale goes back to 1, not to its value before the pause, so any other scale in use
// would be lost here.
void GameManager::UnpauseGame() {
    paused = false;
    engine::Time::SetTimeScale(1);
    engine::TweenManager::PlayAll();
}

// Index 0 is the way to the menu, with its own fades. Any other index loads that scene, behind the
// curtain if there is one and at once if not.
void GameManager::ChangeSceneBtn(int index) {
    if (curtain && curtain->closing()) return;  // already on its way out
    if (index != 0) {
        if (curtain) {
            StartSequence(LeaveForReplay(index));
            return;
        }
        // The name must be taken while this scene is still active; ReplayedScene compares it with
        // the next scene's name to tell a replay.
        MemoryBetweenScenes::prevScene() = engine::SceneManager::GetActiveScene()->name();
        engine::TweenManager::KillAll();
        engine::SceneManager::LoadScene(index);
        return;
    }
    StartSequence(LeaveToMenu());
}

engine::Sequence GameManager::LeaveForReplay(int index) {
    // The curtain is used without a test here, so callers must check it first, as ChangeSceneBtn
    // does.
    curtain->Close(curtain->openColor, kCurtainSeconds);
    // Waiting in real time lets this finish even at the time scale of 0 that PauseGame sets.
    co_await engine::WaitForSecondsRealtime{kCurtainSeconds};
    MemoryBetweenScenes::prevScene() = engine::SceneManager::GetActiveScene()->name();
    engine::TweenManager::KillAll();
    engine::SceneManager::LoadScene(index);
}

engine::Sequence GameManager::LeaveToMenu() {
    MemoryBetweenScenes::prevScene() = engine::SceneManager::GetActiveScene()->name();
    if (gameOverCanvas)
        if (auto* group = gameOverCanvas->GetComponentInChildren<engine::CanvasGroup>())
            engine::DOFade(group, 0.0f, kFadeSeconds);
    FadeLabelsOut();
    // The sky colour is stored before the curtain closes, because the curtain takes its colour
    // from there. Without a main camera the colour stored earlier is used.
    if (engine::Camera* camera = engine::Camera::main())
        MemoryBetweenScenes::GameSkyColor() = camera->backgroundColor;
    if (curtain) curtain->Close(MemoryBetweenScenes::GameSkyColor(), kCurtainSeconds);
    if (tweenAnimatior && tweenAnimatior->virtualCamera)
        tweenAnimatior->virtualCamera->priority = 9;
    // As long as kFadeSeconds, so the fades can finish before KillAll stops them.
    co_await engine::WaitForSeconds{0.5f};
    engine::TweenManager::KillAll();
    engine::SceneManager::LoadSceneAsync(0);
}

bool GameManager::ReplayedScene() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return !MemoryBetweenScenes::prevScene().empty() && scene &&
           MemoryBetweenScenes::prevScene() == scene->name();
}

LevelTransition* GameManager::GetLevelTransition() const {
    return GetComponent<LevelTransition>();
}

void GameManager::UpdateText() {
    // Some states yield no question; the label and shownGoal then both keep their earlier content,
    // so shownGoal still describes what is on screen.
    if (auto text = GameTexts::GoalQuestion(currentDifficulty, levelGoal, currentGoalValue,
                                            nextLevel, levelTimer)) {
        SetText(goalTxt, *text);
        shownGoal = {true,      currentDifficulty, levelGoal,  currentGoalValue,
                     nextLevel, levelTimer,        timerTarget};
    }
}

void GameManager::PulseGoal() {
    engine::Label* label = goalTxt.Get();
    if (!label) return;
    // Grows for a second, holds for one and shrinks for one. The label ends at size 60 whatever
    // size it had before.
    engine::Tweens::Sequence()
        .Append(engine::DOFontSize(label, 120, 1))
        .AppendInterval(1)
        .Append(engine::DOFontSize(label, 60, 1));
}

// The text is set at once, but the pulse waits for the end of the flight. PulseGoal looks the
// label up only then, so one that has gone by that time is skipped.
engine::Sequence GameManager::ShowGoal() {
    UpdateText();
    co_await engine::WaitUntil{[this] { return !PlayerTransitioning(); }};
    PulseGoal();
}

engine::Sequence GameManager::ShowGoal(float delay) {
    UpdateText();
    co_await engine::WaitForSeconds{delay};
    // The delay runs out first, then both the flight and the input lock must be over; the version
    // without a delay waits for the flight alone.
    co_await engine::WaitUntil{[this] { return !PlayerTransitioning() && !PlayerInputLocked(); }};
    PulseGoal();
}

#include "presentation/level_transition.h"

#include "arcade/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

namespace {
constexpr float kFallenY = -50.0f;
constexpr float kAboveY = 20.0f;
constexpr float kRestY = 2.0f;
constexpr float kBounceOvershoot = 0.7f;
constexpr float kGameOverFade = 1.0f;
constexpr float kGameOverPicturePixelsPerUnit =
    2.0f;  // drawn at twice the reference size, as the HUD's
}  // namespace

void LevelTransition::Start() {
    gameManager = GameManager::Instance;
    if (gameManager) {
        gameManager->onGoalReached.Add([this] { Transition(); }, this);
        gameManager->onGameOver.Add([this] { GameOver(); }, this);
    } else {
        engine::Log::Error("LevelTransition: no game manager in the scene", this);
    }
    if (background) backgroundImage = background->GetComponent<engine::UIImage>();
    for (const auto& sprite : backgroundImages)
        if (sprite) backgroundDic[sprite->name] = sprite;

    if (gameManager) Preload(gameManager->currentLevel);
    if (openOnBackground) ShowFirstBackground();
    if (!beginWithTransition) return;
    // The opening: the start event, then the same sequence as a level's.
    onTransitionStart.Invoke();
    const bool replay = gameManager && gameManager->ReplayedScene();
    StartSequence(RunTransition(!replay, openingLeadIn, openOnBackground));
}

void LevelTransition::ShowFirstBackground() {
    const Level level = gameManager ? gameManager->currentLevel : Level::Red;
    Preload(level);
    // Waits for the picture if it is still being read: the first frame shows it.
    if (auto sprite = FindBackground("BACKGROUND_" + std::string(LevelName(level)));
        backgroundImage && sprite) {
        backgroundImage->sprite = sprite;
        if (background && !background->activeSelf()) background->SetActive(true);
    }
    if (backgroundTransform) backgroundTransform->SetPosition({0.0f, kRestY, 0.0f});
    if (forgroundClouds) forgroundClouds->SetActive(true);
}

void LevelTransition::OnDestroy() {
    if (gameManager) {
        gameManager->onGoalReached.RemoveOwner(this);
        gameManager->onGameOver.RemoveOwner(this);
    }
}

void LevelTransition::Transition() {
    onTransitionStart.Invoke();
    StartSequence(TransitionEffect());
}

void LevelTransition::Transition(float delay) {
    onTransitionStart.Invoke();
    StartSequence(TransitionEffect(delay));
}

void LevelTransition::GameOver() {
    if (!gameOverCanvas) return;
    // Read now and kept out of the shared cache: a large picture seen only after a lost game
    // goes with the scene instead of staying for the rest of the run.
    if (gameOverPicture && !gameOverPicture->sprite && !gameOverPictureFile.empty())
        gameOverPicture->sprite =
            engine::Resources::LoadSpriteAsync(gameOverPictureFile, kGameOverPicturePixelsPerUnit)
                .Get();
    gameOverCanvas->SetActive(true);
    engine::CanvasGroup* group = gameOverCanvas->GetComponentInChildren<engine::CanvasGroup>();
    if (!group) return;
    engine::DOFade(group, 1.0f, kGameOverFade);
}

engine::Sequence LevelTransition::TransitionEffect() {
    return RunTransition(false, 0, false);
}

engine::Sequence LevelTransition::TransitionEffect(float delay) {
    return RunTransition(true, delay, false);
}

engine::Sequence LevelTransition::RunTransition(bool hasDelay, float delay, bool keepBackground) {
    if (hasDelay) co_await engine::WaitForSeconds{delay};
    const float t = transitionTime;
    if (!keepBackground) StartSequence(RemoveBackground(0.5f, 0.25f * t));
    co_await engine::WaitForSeconds{0.9f * t};
    if (transitionPartical) transitionPartical->Stop();
    co_await engine::WaitForSeconds{0.1f * t};
    // Read now: the game manager has already moved on to the new level.
    const Level level = gameManager ? gameManager->currentLevel : Level::Red;
    if (!keepBackground) StartSequence(AddBackground(t / 6.0f, 0.0f, level));
    onTransitionEnd.Invoke();
}

engine::Sequence LevelTransition::RemoveBackground(float duration, float delay) {
    if (!backgroundTransform) co_return;
    co_await engine::WaitForSeconds{delay};
    if (backgroundTransform) engine::DOMoveY(backgroundTransform.Get(), kFallenY, duration);
    co_await engine::WaitForSeconds{1.0f};
    if (forgroundClouds) forgroundClouds->SetActive(false);
    if (transitionPartical) transitionPartical->Play();
    // The old picture is out of sight: it goes, and the new level's is read meanwhile (the
    // game manager has moved on at the goal).
    // (Without a picture for the new level the old one stays, to come back.)
    const std::string next =
        gameManager ? "BACKGROUND_" + std::string(LevelName(gameManager->currentLevel)) : "";
    const bool replaced = backgroundDic.count(next) || backgroundFiles.count(next);
    if (replaced && background && backgroundTransform &&
        backgroundTransform->Position().y <= kFallenY + 1e-3f) {
        background->SetActive(false);
        if (backgroundImage) backgroundImage->sprite = nullptr;
        KeepLoads(gameManager->currentLevel);
        Preload(gameManager->currentLevel);
    }
}

void LevelTransition::Preload(Level level) {
    const std::string key = "BACKGROUND_" + std::string(LevelName(level));
    if (backgroundDic.count(key) || loads.count(key)) return;
    auto file = backgroundFiles.find(key);
    if (file != backgroundFiles.end())
        loads.emplace(key, engine::Resources::LoadSpriteAsync(file->second, 108.0f));
}

void LevelTransition::KeepLoads(Level level) {
    const std::string key = "BACKGROUND_" + std::string(LevelName(level));
    for (auto it = loads.begin(); it != loads.end();)
        it = it->first == key ? std::next(it) : loads.erase(it);
}

std::shared_ptr<engine::Sprite> LevelTransition::FindBackground(const std::string& key) {
    if (auto it = backgroundDic.find(key); it != backgroundDic.end()) return it->second;
    auto it = loads.find(key);
    if (it == loads.end()) return nullptr;
    return it->second.Get();
}

engine::Sequence LevelTransition::AddBackground(float duration, float delay, Level level) {
    if (backgroundImage) {
        const std::string key = "BACKGROUND_" + std::string(LevelName(level));
        Preload(level);  // a level that was not foreseen is read now
        if (auto sprite = FindBackground(key)) {
            backgroundImage->sprite = sprite;
            // A scene may open with the picture hidden until it has one.
            if (background && !background->activeSelf()) background->SetActive(true);
        } else
            engine::Log::Warning("LevelTransition: no background named " + key, this);
    }
    KeepLoads(level);  // the others' pictures are let go
    if (backgroundTransform) {
        backgroundTransform->SetPosition({0.0f, kAboveY, 0.0f});
        co_await engine::WaitForSeconds{delay};
        if (backgroundTransform)
            engine::DOMoveY(backgroundTransform.Get(), kRestY, duration)
                .SetEase(engine::Ease::OutBack, kBounceOvershoot);
    }
    // The clouds come back as the bounce starts, not when it ends.
    if (forgroundClouds) forgroundClouds->SetActive(true);
}

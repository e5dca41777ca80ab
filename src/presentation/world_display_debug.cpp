/*
 * Blends the camera's clear colour through a three-key gradient. Start builds the opening keys and
 * launches a timed ramp, and each goal launches another. A ramp moves transitionCount forward
 * frame by frame, and LateUpdate samples the gradient at that count divided by the transition
 * time. After holding the end colour, the ramp resets the count and rebuilds the keys from the
 * manager's current pair of levels.
 */
#include "presentation/world_display_debug.h"

#include "arcade/game_manager.h"
#include "engine/core/time.h"
#include "engine/scene2d/camera.h"
#include "presentation/level_transition.h"

namespace {
constexpr float kOpeningDelay = 4.0f;
constexpr float kGoalDelay = 2.0f;
constexpr float kHoldAfterRamp = 3.0f;
constexpr float kDoneMargin = 0.01f;

engine::Color At(const std::array<engine::Color, 7>& colors, Level level) {
    const int i = static_cast<int>(level);
    return i >= 0 && i < 7 ? colors[static_cast<size_t>(i)] : engine::Color::Black();
}
}  // namespace

void WorldDisplayDebug::Start() {
    gameManager = GameManager::Instance;
    if (gameManager) {
        currentLevel = gameManager->currentLevel;
        nextLevel = gameManager->nextLevel;
    }
    // The opening ramp ends on the current level's ground; the keys set by UpdateBackground end on
    // nextLevel's.
    gradientColorKeys = {engine::GradientKey{0.0f, kOpeningSky},
                         engine::GradientKey{0.5f, engine::Color::Black()},
                         engine::GradientKey{1.0f, At(GroundColors, currentLevel)}};
    // Alpha comes first in this struct and time second, the reverse of the colour keys.
    gradientAlphaKeys = {GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{1.0f, 1.0f}};
    ApplyKeys();
    mainCamera = GetComponent<engine::Camera>();
    StartSequence(IncreaseGradient(kOpeningDelay));
    // The handler captures a bare this, so it is registered under an owner by which OnDestroy can
    // remove it.
    if (gameManager)
        gameManager->onGoalReached.Add([this] { StartSequence(IncreaseGradient(kGoalDelay)); },
                                       this);
}

void WorldDisplayDebug::OnDestroy() {
    if (gameManager) gameManager->onGoalReached.RemoveOwner(this);
}

float WorldDisplayDebug::TransitionTime() const {
    LevelTransition* transition = gameManager ? gameManager->GetLevelTransition() : nullptr;
    return transition ? transition->transitionTime : 5.0f;
}

void WorldDisplayDebug::LateUpdate() {
    const float length = TransitionTime();
    if (!mainCamera || length <= 0) return;
    mainCamera->backgroundColor = backgroundColor.Evaluate(transitionCount / length);
}

engine::Sequence WorldDisplayDebug::IncreaseGradient(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The length is read again each frame. Frame steps seldom add up to it exactly, so a 5 s ramp
    // ends once the count reaches about 4.99.
    while (TransitionTime() - transitionCount > kDoneMargin) {
        transitionCount += transitionSpeed * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{kHoldAfterRamp};
    // No wait may come between this reset and the new keys, or a frame would show the old
    // gradient's first colour again.
    transitionCount = 0;
    UpdateBackground();
}

void WorldDisplayDebug::UpdateBackground() {
    if (gameManager) {
        currentLevel = gameManager->currentLevel;
        nextLevel = gameManager->nextLevel;
    }
    gradientColorKeys = {engine::GradientKey{0.0f, At(SkyColors, currentLevel)},
                         engine::GradientKey{0.5f, engine::Color::Black()},
                         engine::GradientKey{1.0f, At(GroundColors, nextLevel)}};
    ApplyKeys();
}

void WorldDisplayDebug::ApplyKeys() {
    // The engine's gradient carries alpha in its colour keys: take it from the alpha keys.
    std::vector<engine::GradientKey> keys(gradientColorKeys.begin(), gradientColorKeys.end());
    for (auto& key : keys) {
        const GradientAlphaKey& a = gradientAlphaKeys[0];
        const GradientAlphaKey& b = gradientAlphaKeys[1];
        const float span = b.time - a.time;
        // Linear between the two alpha keys and flat outside them: with alpha 1 at time 0 and 0 at
        // time 1, a colour key at 0.5 would get 0.5. Two keys at the same time give the first
        // one's alpha.
        const float f = span > 0 ? (key.time - a.time) / span : 0.0f;
        key.color.a = a.alpha + (b.alpha - a.alpha) * (f < 0 ? 0 : f > 1 ? 1 : f);
    }
    backgroundColor.SetKeys(std::move(keys));
}

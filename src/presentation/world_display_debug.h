#pragma once
// Tints the game camera's clear colour with a three-key ramp: the level's sky colour, black
// at the half, the next ground colour at the end. The ramp runs over the transition time
// (at transitionSpeed 1) from 4 s after the scene opens and from 2 s after each goal; 3 s
// after a ramp completes the colour snaps to the new level's sky and the keys move on.
// Ramps that overlap all advance the one progress value, so a quick goal speeds it up.
#include <array>

#include "arcade/level.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene2d/gradient.h"

namespace engine {
class Camera;
}
class GameManager;

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class WorldDisplayDebug : public engine::Component {
  public:
    static constexpr engine::Color kOpeningSky{0.25f, 0.67f, 0.97f, 1.0f};

    engine::Ref<GameManager> gameManager;
    Level currentLevel = Level::Red;
    Level nextLevel = Level::Red;
    engine::Ref<engine::Camera> mainCamera;
    float transitionSpeed = 1;  // must be positive
    float transitionCount = 0;  // 0 up to the transition time
    std::array<engine::Color, 7> SkyColors{};
    std::array<engine::Color, 7> GroundColors{};
    engine::Gradient backgroundColor;
    std::array<GradientAlphaKey, 2> gradientAlphaKeys{};
    std::array<engine::GradientKey, 3> gradientColorKeys{};

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    engine::Sequence IncreaseGradient(float delay);
    void UpdateBackground();

  private:
    float TransitionTime() const;
    void ApplyKeys();
};

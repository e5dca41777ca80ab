#pragma once
// A full-screen veil over a scene, drawn above everything in it. It starts closed in
// `openColor` (the colour the scene that came before ended on) and lifts as the scene opens;
// Close lets it fall in the colour the next scene opens on before this one is left. So a
// change of scene fades between pictures instead of cutting from one colour to another.
// Its fades run on real time: they play while the game is paused too.
//
// When the scene before handed over a picture of its last frame (SceneHandover), the veil
// opens on that picture instead and slides it down out of view over `slideSeconds`, so the
// old screen leaves the way the menu's sheets would and the new scene is there behind it.
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class UIImage;
}

class SceneCurtain : public engine::Component {
  public:
    static constexpr float kLiftSeconds = 0.4f;
    float slideSeconds = 0.8f;

    engine::Ref<engine::UIImage> veil;
    engine::Color openColor = engine::Color::Black();

    void Awake() override;
    void Start() override;
    // Falls to `color` over `seconds`, taking the taps meanwhile.
    void Close(engine::Color color, float seconds);
    bool closing() const { return isClosing; }

    // Whether the veil opened on a handed-over picture.
    bool slidPicture() const { return openedOnPicture; }

  private:
    engine::TweenHandle fade;
    bool openedOnPicture = false;
    // The plain veil's rectangle, put back when it falls after a picture slid.
    glm::vec2 plainAnchorMin{0.5f}, plainAnchorMax{0.5f}, plainSize{0.0f}, plainPosition{0.0f};
    bool isClosing = false;
};

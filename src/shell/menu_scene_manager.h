#pragma once
// The menu's director: colours the menu camera, plays the menu music, and slides the two
// menu layers (the environment and the buttons) between their resting height (world y 2)
// and cameraTargetY, out of view. A mode button stores the game kind under "Difficulty",
// keeps a picture of the menu as it stands (SceneHandover) and loads the game scene at once:
// the game's curtain slides that picture away over its opening, so the menu seems to slide
// off the game instead of leaving an empty sky to wait on. Coming back
// from a scene that recorded itself in MemoryBetweenScenes::prevScene(), the menu starts out
// of view on the game's last sky colour and slides back in; at launch it simply shows.
//
// Only the first mode press counts: the scene it loads is already on its way.
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Opens a web address through the engine's browser service (http and https only) and keeps
// the run report's "urlsOpened" current. False when the address was refused.
bool OpenWebPage(const std::string& url);
// Publishes the figures the menu reports ("selectedCharacter" and the opened addresses).
void PublishMenuFigures();

class MenuSceneManager : public engine::Component {
  public:
    static constexpr float kRestY = 2.0f;
    static constexpr int kGameModeScene = 1;
    static constexpr int kInvasionModeScene = 4;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> canvasEnv;
    engine::Ref<engine::GameObject> canvasMenu;
    engine::Color gameColor;
    engine::Color menuColor;
    float cameraTargetY = 0;
    float menuDelay = 1;
    // The makers' video channel page; a setting of the app, empty when none is configured.
    std::string channelUrl;

    void Start() override;

    void StartGameMode(int difficulty);
    void StartInvasionMode(int difficulty);
    // Fades the camera to menuColor over half of menuDelay, then slides both layers home.
    engine::TweenSequence SceneTransitionIn();
    // Keeps the frame on screen for the next scene's curtain and loads the scene at the end
    // of this frame; ignored once a scene is on its way.
    void SceneTransition(int sceneNumber);
    bool leaving() const { return isLeaving; }
    // For a scene that opens without a curtain to take the picture (the page picker): slides
    // the layers out, fades the camera to gameColor, waits for that and loads the scene.
    engine::Sequence SlideOutAndLoad(int sceneNumber);
    // Record the active scene's name in prevScene, then load.
    void LoadScene(int index);
    void LoadSceneAsync(int index);
    // Opens channelUrl in the system browser; reached only through the parental gate.
    void ChannelLink();

  private:
    engine::TweenHandle FadeCamera(engine::Color to, float seconds);
    void RecordScene() const;
    bool isLeaving = false;
};

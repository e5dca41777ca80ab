#pragma once
// The clock of a level change. Transition() raises onTransitionStart at once; over the
// transition time T the old background falls away (from 0.25 T), the foreground clouds hide
// and the transition particles run (from 0.25 T + 1 s to 0.9 T), and at T the new level's
// background bounces in, the clouds come back and onTransitionEnd is raised. With T = 5:
// fall at 1.25 s, clouds off and particles on at 2.25 s, particles off at 4.5 s, new
// background and end at 5 s. It also fades in the game-over screen.
//
// Sits on the game manager's object. At scene start it opens with a transition (at once in
// a replayed scene, after a 3 s lead-in otherwise, matching the character's intro). That
// first start event reaches only listeners already subscribed: the scene builder creates
// this component before the character's PlayerScript, which runs its own opening flight.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/level.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene2d/resources.h"

namespace engine {
class GameObject;
class UIImage;
class ParticleSystem;
class RectTransform;
class Sprite;
}  // namespace engine
class GameManager;

using TransitionStart = engine::Event<>;
using TransitionEnd = engine::Event<>;

class LevelTransition : public engine::Component {
  public:
    float transitionTime = 5;
    engine::Ref<engine::ParticleSystem> transitionPartical;
    TransitionStart onTransitionStart;
    TransitionEnd onTransitionEnd;
    bool beginWithTransition = true;
    // The first entry's opening waits this long (the character's intro takes as long).
    float openingLeadIn = 3;
    // The scene opens on the first level's picture already in place: the opening transition
    // then keeps it (no fall, no bounce in), so no frame of the opening shows an empty sky.
    bool openOnBackground = false;
    engine::Ref<GameManager> gameManager;
    // One per level, each named "BACKGROUND_" + the level's name ("BACKGROUND_Red").
    std::vector<std::shared_ptr<engine::Sprite>> backgroundImages;
    std::map<std::string, std::shared_ptr<engine::Sprite>> backgroundDic;
    // Backgrounds by file instead (name -> path in the data folder): a level's picture is read
    // on a worker thread from the moment the old one has fallen out of sight (from the start
    // for the first level), and the old one is let go then, so that neither the scene's start
    // nor its memory pays for all of them.
    std::map<std::string, std::string> backgroundFiles;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::RectTransform> backgroundTransform;  // moved in world space
    engine::Ref<engine::UIImage> backgroundImage;
    engine::Ref<engine::GameObject> forgroundClouds;
    engine::Ref<engine::GameObject> gameOverCanvas;  // a CanvasGroup on it or below fades
    // The game-over panel's picture, read from its file (in the data folder) when the game
    // ends rather than with the scene: most of a game passes without it.
    engine::Ref<engine::UIImage> gameOverPicture;
    std::string gameOverPictureFile;

    void Start() override;
    void OnDestroy() override;

    // Raises onTransitionStart, then runs the transition (after `delay` seconds).
    void Transition();
    void Transition(float delay);
    // Shows the game-over screen and fades it in over 1 s.
    void GameOver();

    engine::Sequence TransitionEffect();
    engine::Sequence TransitionEffect(float delay);
    engine::Sequence RemoveBackground(float duration, float delay);
    engine::Sequence AddBackground(float duration, float delay, Level level);

  private:
    engine::Sequence RunTransition(bool hasDelay, float delay, bool keepBackground);
    void ShowFirstBackground();
    // Starts reading the level's background file unless it is read or under way.
    void Preload(Level level);
    // Keeps only the load of this level's background.
    void KeepLoads(Level level);
    std::shared_ptr<engine::Sprite> FindBackground(const std::string& key);

    std::map<std::string, engine::SpriteLoad> loads;
};

#pragma once
// A picture of the screen handed from one scene to the next. The menu keeps the frame it
// leaves on when a game starts, the game's curtain shows it over its opening and slides it
// away, so the child sees the menu go and the game already there behind it, with no empty
// frame between the two and no wait on a slide before the game can begin.
#include <memory>

namespace engine {
class Sprite;
}

class SceneHandover {
  public:
    // Keeps the last frame drawn (nothing without a renderer).
    static void KeepLastFrame();
    // The kept picture, once; null when none was kept.
    static std::shared_ptr<engine::Sprite> Take();
};

#pragma once
// A bot that plays the arcade game through the real touch input, for demos and end-to-end
// runs: it holds one finger on the screen and slides it to where the character should go.
// In the catching game it goes under the falling unicorn that arrives first and keeps out
// of the way of falling ice creams; in the invasion game it stays where no bat will come
// down soon, preferring a short way and the middle of the screen. It never moves the
// character itself.
//
// When the game is lost it plays again, as a child would: a tap on the game-over screen's
// replay button once the screen has been up for `replayAfter` seconds.
//
// It can also play like a small child: acting on what it saw `reactionDelay` seconds ago, and
// aiming up to `steeringError` world units off, a new error each time it looks again.
#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <random>

#include "app/autoplay_planner.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class SpawnManager;

class AutoplayBot : public engine::Component {
  public:
    void Update() override;
    void OnDisable() override;

    int touchesSent() const { return touches; }

    float reactionDelay = 0;  // seconds
    float steeringError = 0;  // world units
    uint32_t errorSeed = 1;
    float replayAfter = 3;  // seconds of the game-over screen

  private:
    bool BuildView(BotView& view) const;
    void Steer(float worldX);
    void Lift();
    void ReplayWhenLost(float dt);

    engine::Ref<SpawnManager> spawner;
    int finger = -1;
    int touches = 0;
    glm::vec2 lastPosition{0.0f};

    struct Plan {
        double time;
        float x;
    };
    std::deque<Plan> plans;  // newest last
    std::mt19937 errorRandom{1};
    bool errorSeeded = false;
    float error = 0;
    double errorDrawnAt = -1e9;
    float gameOverFor = 0;
    bool replayTapped = false;
};

#pragma once
// The autoplay bot's decisions, apart from the scene: where the character should stand,
// given what is falling. Falling actors are predicted on their parabolas; the stand is the
// cheapest point of the steering range, where enemies arriving soon cost most.
#include <glm/vec2.hpp>
#include <vector>

// What the bot sees of one falling actor.
struct BotActor {
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    float acceleration = 0;  // vertical, negative when falling
    float halfWidth = 0.5f;
};

struct BotView {
    float playerX = 0;
    float contactY = 0;           // the height at which falling actors meet the character
    float minX = -1, maxX = 1;    // where touches steer to
    float catchHalfWidth = 1.0f;  // half the character's catching box
    float hitHalfWidth = 0.5f;    // half the character's hit box
    std::vector<BotActor> unicorns, enemies, lives;
};

class AutoplayPlanner {
  public:
    // Seconds until the actor comes down to `height`; negative when it is below already,
    // infinite when it never gets there.
    static float ArrivalTime(const BotActor& actor, float height);
    // Where the character should stand: catching game (unicorns first) or invasion game.
    static float PlanCatching(const BotView& view);
    static float PlanDodging(const BotView& view);
    // How dangerous standing at x is in the next moments (0: no enemy will come down there).
    static float Danger(const BotView& view, float x);
    static constexpr float kHorizon = 2.5f;  // seconds ahead that enemies matter
};

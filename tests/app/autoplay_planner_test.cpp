// The bot's choices on small, hand-made views: where it stands under unicorns and enemies.
#include "app/autoplay_planner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

BotActor Falling(float x, float y, float vy = 0, float accel = -1.5f, float halfWidth = 0.5f) {
    BotActor a;
    a.position = {x, y};
    a.velocity = {0, vy};
    a.acceleration = accel;
    a.halfWidth = halfWidth;
    return a;
}

BotView View(float playerX = 0) {
    BotView v;
    v.playerX = playerX;
    v.contactY = -2.0f;
    v.minX = -5.5f;
    v.maxX = 5.5f;
    v.catchHalfWidth = 1.1f;
    v.hitHalfWidth = 0.45f;
    return v;
}

TEST(AutoplayPlanner, ArrivalTimeFollowsTheFall) {
    struct Case {
        BotActor actor;
        float height;
        float expected;
    } cases[] = {
        {Falling(0, 8, 0, -2), 0, 2.828427f},  // 8 = t^2
        {Falling(0, 4, -2, 0), 0, 2.0f},       // steady fall
        {Falling(0, 4, -2, -4), 0, 1.0f},      // 4 = 2t + 2t^2
        {Falling(0, -1, -2, -4), 0, -1.0f},    // already below
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AutoplayPlanner::ArrivalTime(c.actor, c.height), c.expected, 1e-3f);
    EXPECT_TRUE(std::isinf(AutoplayPlanner::ArrivalTime(Falling(0, 4, 0, 0), 0)));  // hovering
}

TEST(AutoplayPlanner, CatchingGoesUnderTheUnicornThatArrivesFirst) {
    BotView v = View(-3);
    v.unicorns = {Falling(4, 6), Falling(-1, 2)};  // the lower one lands first
    EXPECT_NEAR(AutoplayPlanner::PlanCatching(v), -1.0f, 0.11f);
    // A unicorn beyond the steering range is followed as far as the range goes.
    v.unicorns = {Falling(9, 4)};
    EXPECT_NEAR(AutoplayPlanner::PlanCatching(v), 5.5f, 1e-4f);
    // Nothing to catch: stay.
    v.unicorns.clear();
    EXPECT_NEAR(AutoplayPlanner::PlanCatching(v), -3.0f, 0.11f);
}

TEST(AutoplayPlanner, CatchingKeepsClearOfAnEnemyLandingOnTheUnicorn) {
    BotView v = View(0);
    v.unicorns = {Falling(2, 1)};
    v.enemies = {Falling(2, 0.5f, 0, -1.5f, 0.45f)};
    const float x = AutoplayPlanner::PlanCatching(v);
    EXPECT_EQ(AutoplayPlanner::Danger(v, x), 0.0f) << "stands at " << x;
    EXPECT_GT(std::abs(x - 2.0f), 0.45f + 0.45f);
}

TEST(AutoplayPlanner, DodgingFindsTheGapBetweenBats) {
    BotView v = View(0);
    // A row of bats over the middle and the left; the gap is on the right.
    for (float x = -5.5f; x <= 2.0f; x += 1.0f)
        v.enemies.push_back(Falling(x, 1.0f, -3, -14.7f, 0.45f));
    const float stand = AutoplayPlanner::PlanDodging(v);
    EXPECT_EQ(AutoplayPlanner::Danger(v, stand), 0.0f) << "stands at " << stand;
    EXPECT_GT(stand, 2.0f);
    // Bats that have already passed the character do not matter.
    BotView passed = View(0);
    passed.enemies = {Falling(0, -4.0f, -8, -14.7f, 0.45f)};
    EXPECT_EQ(AutoplayPlanner::Danger(passed, 0), 0.0f);
    EXPECT_NEAR(AutoplayPlanner::PlanDodging(passed), 0.0f, 1e-4f);
}

TEST(AutoplayPlanner, DodgingTakesASafeLifePickup) {
    BotView v = View(0);
    v.lives = {Falling(-3, 2)};
    EXPECT_NEAR(AutoplayPlanner::PlanDodging(v), -3.0f, 0.11f);
    // Not when a bat comes down on it first.
    v.enemies = {Falling(-3, 0, -4, -14.7f, 0.45f)};
    EXPECT_GT(std::abs(AutoplayPlanner::PlanDodging(v) + 3.0f), 0.9f);
}

}  // namespace

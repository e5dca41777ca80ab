#include "app/autoplay_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kGridStep = 0.2f;
// Extra room kept between an enemy and the hit box.
constexpr float kSafetyMargin = 0.45f;

}  // namespace

float AutoplayPlanner::ArrivalTime(const BotActor& actor, float height) {
    const float dy = actor.position.y - height;  // to fall
    if (dy <= 0) return -1.0f;
    // dy = -vy t - a t^2 / 2 with a < 0 when falling: solve 0.5 (-a) t^2 + (-vy) t - dy = 0.
    const float a = -actor.acceleration * 0.5f;
    const float b = -actor.velocity.y;
    if (std::abs(a) < 1e-6f) return b > 1e-6f ? dy / b : kInfinity;
    const float disc = b * b + 4 * a * dy;
    if (disc < 0) return kInfinity;
    const float t = (-b + std::sqrt(disc)) / (2 * a);
    return t >= 0 ? t : kInfinity;
}

float AutoplayPlanner::Danger(const BotView& view, float x) {
    float danger = 0;
    for (const BotActor& e : view.enemies) {
        // An enemy whose bottom has passed the hit box is gone; one at the hit box is the
        // most urgent of all.
        const float t = e.position.y < view.contactY - 1.2f
                            ? -1.0f
                            : std::max(0.0f, ArrivalTime(e, view.contactY));
        if (t < 0 || t > kHorizon) continue;
        const float ex = e.position.x + e.velocity.x * t;
        const float reach = e.halfWidth + view.hitHalfWidth + kSafetyMargin;
        const float gap = std::abs(ex - x);
        if (gap < reach) danger += (1.0f + (reach - gap)) / (t + 0.15f);
    }
    return danger;
}

namespace {

// The cheapest stand in the steering range: as little danger as possible, then as close to
// `desired` as possible (plus a little pull toward the current place, so it does not dither).
float BestStand(const BotView& view, float desired, float stayWeight) {
    float best = std::clamp(desired, view.minX, view.maxX);
    float bestCost = kInfinity;
    auto consider = [&](float x) {
        const float cost = AutoplayPlanner::Danger(view, x) * 20.0f + std::abs(x - desired) +
                           stayWeight * std::abs(x - view.playerX);
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    };
    consider(std::clamp(desired, view.minX, view.maxX));
    for (float x = view.minX; x <= view.maxX + 1e-4f; x += kGridStep) consider(x);
    return best;
}

// The actor of `actors` that comes down to the character first (and is still above it).
const BotActor* FirstToArrive(const std::vector<BotActor>& actors, float height, float& time) {
    const BotActor* first = nullptr;
    time = kInfinity;
    for (const BotActor& a : actors) {
        const float t = AutoplayPlanner::ArrivalTime(a, height);
        if (t < 0 || t >= time) continue;
        time = t;
        first = &a;
    }
    return first;
}

}  // namespace

float AutoplayPlanner::PlanCatching(const BotView& view) {
    float t = 0;
    const BotActor* target = FirstToArrive(view.unicorns, view.contactY - 0.3f, t);
    if (!target) target = FirstToArrive(view.lives, view.contactY - 0.3f, t);
    const float desired = target ? target->position.x + target->velocity.x * t : view.playerX;
    return BestStand(view, desired, target ? 0.1f : 0.5f);
}

float AutoplayPlanner::PlanDodging(const BotView& view) {
    // A life pickup is worth a detour when the way there is safe; otherwise keep near the
    // middle, where the most room to dodge either way is.
    float t = 0;
    const BotActor* life = FirstToArrive(view.lives, view.contactY - 0.3f, t);
    const float desired = life ? life->position.x : 0.0f;
    return BestStand(view, desired, life ? 0.2f : 1.5f);
}

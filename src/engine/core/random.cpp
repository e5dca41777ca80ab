/*
 * Draws random numbers from the run's CoreState. Engine picks the stream of the innermost
 * StreamScope, or the shared generator when there is none. InitState reseeds only the shared
 * generator, even inside a scope.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/core_state.h"

namespace engine {

RandomState::RandomState()
    : rng(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

namespace {
std::mt19937_64& Engine() {
    RandomState& s = CoreState::Current().random;
    return s.stream ? *s.stream : s.rng;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    CoreState::Current().random.rng.seed(seed);
}

uint64_t Random::NextSeed() {
    return Engine()();
}

Random::StreamScope::StreamScope(Stream& stream) : previous(CoreState::Current().random.stream) {
    CoreState::Current().random.stream = &stream;
}

Random::StreamScope::~StreamScope() {
    CoreState::Current().random.stream = previous;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the difference can overflow int. Range(-2, 3) has span 5, so remainders
    // 0 to 4 give -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Engine()() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives both 0 and 1 exactly.
    return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec2 Random::insideUnitCircle() {
    float angle = value() * 6.2831853f;
    // The root spreads points evenly by area: 0.25 gives radius 0.5, which encloses a quarter of
    // the circle.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine

#pragma once
// The one process-wide random source. Seeded from the clock unless InitState (or --seed) set
// it, so a run with a seed repeats exactly.
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec2 insideUnitCircle();
};

}  // namespace engine

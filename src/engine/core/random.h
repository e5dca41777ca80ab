#pragma once
// The one process-wide random source. Seeded from the clock unless InitState (or --seed) set
// it, so a run with a seed repeats exactly.
#include <cstdint>
#include <glm/vec2.hpp>
#include <random>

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
    // A fresh 64-bit number from the source, for seeding a stream of one's own.
    static uint64_t NextSeed();

    // While a StreamScope lives, every call above draws from its stream instead of the one
    // source: work whose randomness must repeat (a brush stroke played again) draws from a
    // stream of its own seed, whatever else draws meanwhile. Scopes nest; main thread only.
    using Stream = std::mt19937_64;
    class StreamScope {
      public:
        explicit StreamScope(Stream& stream);
        ~StreamScope();
        StreamScope(const StreamScope&) = delete;
        StreamScope& operator=(const StreamScope&) = delete;

      private:
        Stream* previous;
    };
};

}  // namespace engine

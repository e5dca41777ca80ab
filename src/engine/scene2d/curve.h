#pragma once
// A value over normalised time 0..1 given by a few keys and straight lines between them;
// before the first key and after the last the end values hold. No keys: 1 everywhere.
#include <algorithm>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <vector>

namespace engine {

class Curve {
  public:
    Curve() = default;
    // Keys are (time, value); they are sorted by time.
    Curve(std::initializer_list<glm::vec2> keyList) : keys(keyList) { Sort(); }
    static Curve Constant(float value) { return Curve{{0, value}}; }
    static Curve Linear(float from, float to) { return Curve{{0, from}, {1, to}}; }

    std::vector<glm::vec2> keys;

    void AddKey(float time, float value) {
        keys.push_back({time, value});
        Sort();
    }
    float Evaluate(float t) const {
        if (keys.empty()) return 1.0f;
        if (t <= keys.front().x) return keys.front().y;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t < keys[i].x) {
                const glm::vec2 a = keys[i - 1], b = keys[i];
                const float span = b.x - a.x;
                return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
            }
        return keys.back().y;
    }

  private:
    void Sort() {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    }
};

}  // namespace engine

#pragma once
// A colour over normalised time 0..1: a few colour keys (with alpha) and straight blends
// between them; the end colours hold outside the keys. No keys: white everywhere.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color = Color::White();
};

class Gradient {
  public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keyList) : keys(keyList) { Sort(); }

    std::vector<GradientKey> keys;

    void SetKeys(std::vector<GradientKey> newKeys) {
        keys = std::move(newKeys);
        Sort();
    }
    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t < keys[i].time) {
                const GradientKey& a = keys[i - 1];
                const GradientKey& b = keys[i];
                const float span = b.time - a.time;
                return span > 0 ? Color::LerpUnclamped(a.color, b.color, (t - a.time) / span)
                                : b.color;
            }
        return keys.back().color;
    }

  private:
    void Sort() {
        std::stable_sort(keys.begin(), keys.end(), [](const GradientKey& a, const GradientKey& b) {
            return a.time < b.time;
        });
    }
};

}  // namespace engine

#pragma once
// How far the best catching game has come towards earning the baby sister (a game of 100
// delivered unicorns), told in pictures for a child who cannot read: the unicorns in a jar
// fill from the bottom up to that share, on her locked gift in the character panel and in her
// popup. The best game is the highest catching score stored for any speed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UIImage;
}

class SisterProgress : public engine::Component {
  public:
    static constexpr float kTarget = 100.0f;

    // The preference keys of the catching high scores ("HighScore_" + each preset's id).
    std::vector<std::string> scoreKeys;
    // Vertically filled pictures of the jar's unicorns.
    std::vector<engine::Ref<engine::UIImage>> fills;

    void Start() override;
    void Update() override;

    // The best stored score over `scoreKeys` as a share of kTarget, 0 to 1.
    static float Progress(const std::vector<std::string>& scoreKeys);

  private:
    void Show(float share);
    float shown = -1;
};

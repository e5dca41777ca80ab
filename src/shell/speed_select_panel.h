#pragma once
// The speed panel: RevealButtons grows the four option buttons out of nothing (0.5 s,
// OutBack) when the first two are both (0, 0), and shrinks all four back otherwise (0.5 s,
// InBack). Calls are refused while a resize runs.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

class SpeedSelectPanel : public engine::Component {
  public:
    static constexpr float kResizeTime = 0.5f;
    // Revealed sizes of the four buttons, in UI units.
    static constexpr glm::vec2 kRevealSizes[4] = {{270, 170}, {270, 170}, {300, 190}, {300, 190}};

    // The scene supplies four; the placeholder has two.
    std::vector<engine::Ref<engine::RectTransform>> optionsButtons =
        std::vector<engine::Ref<engine::RectTransform>>(2);
    bool animPlaying = false;

    void RevealButtons();
};

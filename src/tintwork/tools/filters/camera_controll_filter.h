#pragma once
// A brush that moves the view instead of painting: one finger pans, two fingers pinch to
// zoom, through the canvas camera of the camera the fingers were seen through.
#include <glm/vec2.hpp>
#include <map>

#include "tintwork/tools/filter.h"

namespace Tintwork::Tools::Filters {

class CameraControllFilter : public FilterWithNextNode {
  public:
    struct WsPosition {
        glm::vec2 WorldPosition{0, 0};
        glm::vec2 ScreenPosition{0, 0};
    };

    float screenMagnitudeToCameraStepRatio = 0.5f;  // not consulted
    glm::vec2 startCamSize{0, 0};
    glm::vec2 startPoint{0, 0};  // not consulted
    std::map<int, WsPosition> startPositions;

    const char* MenuPath() const override { return "Camera/CameraControllFilter"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters

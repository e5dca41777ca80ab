#pragma once
// Hits the graphics of the canvas on its object: those with raycastTarget set, under no
// canvas group that stops blocking raycasts, whose rectangle holds the pointer; the one
// drawn last (on top) first.
#include "engine/ui/base_raycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
  public:
    bool ignoreReversedGraphics = true;  // a graphic turned away from the camera is not hit

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    bool isOverlay() const override;
    int sortOrderPriority() const override;
    Canvas* canvas() const;

  private:
    struct Hit {
        int depth;
        class Graphic* graphic;
    };
    std::vector<Hit> hits;  // scratch
};

}  // namespace engine

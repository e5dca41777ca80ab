#pragma once
// A raycaster that reports every pointer inside its camera's view as one hit on its own
// object, at the world position under the pointer: the canvas input on that object then sees
// every finger, wherever on the page it is.
#include "engine/ui/base_raycaster.h"

namespace Tintwork::Controllers {
class CanvasController;
}

namespace Tintwork::Utils {

class TintworkRaycaster : public engine::BaseRaycaster {
  public:
    Controllers::CanvasController* canvasController = nullptr;

    void Raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& results) override;
    engine::Camera* eventCamera() const override;
};

}  // namespace Tintwork::Utils

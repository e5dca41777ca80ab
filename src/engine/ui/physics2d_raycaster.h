#pragma once
// Hits the 2D colliders a camera (on the same object) sees under the pointer: those on the
// layers of the camera's culling mask and of eventMask, nearest to the camera first.
#include <cstdint>

#include "engine/ui/base_raycaster.h"

namespace engine {

class Collider2D;

class Physics2DRaycaster : public BaseRaycaster {
  public:
    uint32_t eventMask = ~0u;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;

  private:
    std::vector<Collider2D*> colliders;  // scratch
    std::vector<RaycastResult> found;    // scratch
};

}  // namespace engine

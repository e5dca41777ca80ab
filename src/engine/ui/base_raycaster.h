#pragma once
// Finds what lies under a pointer. The event system asks every enabled raycaster of active
// objects; switching one off (SetEnabled(false)) makes it see nothing. A component adds
// its own kind by deriving and overriding Raycast (and eventCamera when it sees the world
// through a camera). The registry() is kept in OnEnable/OnDisable, so derived classes hook
// OnRaycasterEnable/OnRaycasterDisable instead.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class Camera;
class PointerEventData;

class BaseRaycaster : public Component {
  public:
    ~BaseRaycaster() override;

    // Appends the hits for the pointer's position to `results`.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const { return nullptr; }
    // Hits of a raycaster with a higher priority come first: screen overlays use their
    // canvas's sorting order above every camera.
    virtual bool isOverlay() const { return false; }
    virtual int sortOrderPriority() const { return 0; }

    static const std::vector<BaseRaycaster*>& All() { return registry(); }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    virtual void OnRaycasterEnable() {}
    virtual void OnRaycasterDisable() {}

  private:
    static std::vector<BaseRaycaster*>& registry();
};

}  // namespace engine

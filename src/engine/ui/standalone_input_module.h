#pragma once
// The touch and mouse input module: every touch is its own pointer (its finger id), so two
// fingers press, drag and click independently; without touch simulation the mouse's left
// button is pointer -1. Per pointer and frame:
//   down  (touch Began): enter, pointer down on the first handler up from the hit; the
//         click and drag handlers are found then;
//   move  (every frame while down): enter and exit as the hit changes, then ProcessDrag;
//   up    (touch Ended or Canceled): pointer up to who got the down; a click when the pointer
//         is still over that object and no drag began; end drag when dragging; exit.
// ProcessDrag sends drag events only for pointers that moved since the last frame (the
// delta is the touch's position minus the position the pointer data holds, which handlers
// may change): begin drag once the pointer has moved the drag threshold from where it went
// down, then a drag. Subclasses override it to change that.
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/ui/base_input_module.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
  public:
    void Process() override;
    PointerEventData* GetPointerData(int pointerId) override;

  protected:
    virtual void ProcessDrag(PointerEventData& pointer);
    // One pointer's frame (see above); `present` false only for a mouse without buttons.
    void ProcessPointer(int pointerId, glm::vec2 position, bool pressed, bool released);
    void ProcessPress(PointerEventData& pointer);
    void ProcessRelease(PointerEventData& pointer);
    void ProcessMove(PointerEventData& pointer);
    void HandlePointerExitAndEnter(PointerEventData& pointer, GameObject* newEnter);
    bool ShouldStartDrag(const PointerEventData& pointer) const;

  private:
    std::map<int, PointerEventData> pointers;
    std::vector<RaycastResult> raycastResults;  // scratch
    std::vector<int> seen, stale;               // scratch
};

}  // namespace engine

#pragma once
// A control that raises onClick when tapped (a pointer goes down and up on it without
// dragging) while it is interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a tap would (when active and interactable).
    void Press();
};

}  // namespace engine

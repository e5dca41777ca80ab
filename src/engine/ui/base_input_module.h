#pragma once
// Turns the frame's input into pointer events for the EventSystem on the same object.
#include "engine/core/component.h"

namespace engine {

class EventSystem;
class PointerEventData;

class BaseInputModule : public Component {
  public:
    virtual void Process() = 0;
    // The pointer data of a pointer being tracked now, or null.
    virtual PointerEventData* GetPointerData(int pointerId) = 0;
    EventSystem* eventSystem() const;
};

}  // namespace engine

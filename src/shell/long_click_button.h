#pragma once
// A press-and-hold button: the fill image shows the hold's progress, and clickEvent fires
// once the finger has stayed down for more than holdTime. Lifting the finger resets the
// progress; a completed hold needs a new press for the next click.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class UIImage;
}

class LongClickButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
  public:
    bool pointerDown = false;
    float pointerDownTimer = 0;
    float holdTime = 1;
    engine::Event<> clickEvent;
    engine::Ref<engine::UIImage> fillImage;  // optional

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    void Reset();
};

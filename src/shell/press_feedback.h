#pragma once
// What every menu button does when a finger lands on it: a sound through the audio manager
// and a little dip (the button moves down and springs back when the finger lifts). It moves
// the button's position, never its scale or size, so it does not fight the panels that pop
// buttons in and out. A control that is not interactable does not answer. The dip runs on
// real time, so the buttons of a paused game answer too.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/event_handlers.h"

class PressFeedback : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
  public:
    static constexpr float kDownTime = 0.06f;
    static constexpr float kUpTime = 0.25f;

    std::string soundName = "ButtonTap";
    float depth = 14.0f;  // UI units

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool IsDown() const { return down; }

  private:
    bool Answers() const;
    glm::vec2 rest{0.0f};
    bool haveRest = false;
    bool down = false;
    engine::TweenHandle move;
};

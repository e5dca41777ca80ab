#include "app/coloring_touch_bot.h"

#include <array>
#include <string>

#include "app/coloring_screen_ui.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/object_locator.h"
#include "engine/services/screen.h"

namespace {

constexpr std::array<const char*, 8> kTools = {"crayon", "marker", "paint", "pattern", "sparkle", "rainbow", "fill", "eraser"};

}  // namespace

bool TapObjectByTouch(const std::string& name) {
    const engine::ObjectLocator* locator = engine::ObjectLocator::Current();
    glm::vec2 centre;
    if (!locator || !locator->ScreenCentre(name, centre) || !locator->TapReaches(name, centre)) return false;
    const int id = engine::Input::FreeFingerId();
    engine::Input::InjectTouch(id, centre, engine::TouchPhase::Began);
    engine::Input::InjectTouch(id, centre, engine::TouchPhase::Ended);
    return true;
}

void ColoringTouchBot::Start() {
    // Half a minute or so on a page, then another one.
    actionsBeforeNewPage = engine::Random::Range(25, 45);
    actionsBefore = engine::Report::Number("botActions");  // on the pages painted before this one
}

void ColoringTouchBot::Next() {
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const float pixels = h / 1080.0f;
    // The page's view: between the tool bar and the palettes, inside a small margin.
    const float left = ColoringScreenInsets::kLeft * pixels + 30, right = w - ColoringScreenInsets::kRight * pixels - 30;
    const int roll = engine::Random::Range(0, 100);
    ++actions;
    if (actions > actionsBeforeNewPage && TapObject("Pages")) {
        untilNext = 2.0f;  // the picker opens
    } else if (roll < 15) {
        TapObject(kTools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kTools.size())))]);
        untilNext = 0.5f;
    } else if (roll < 30) {
        // Whichever palette is in view: a tap on a hidden one does not reach it and is skipped.
        // The bright colours only: the palette's last two, white and black, would fill pages
        // with paper or night.
        if (!TapObject("ColorButton" + std::to_string(engine::Random::Range(0, 18))))
            TapObject("PatternButton" + std::to_string(engine::Random::Range(0, 6)));
        untilNext = 0.4f;
    } else if (roll < 38) {
        TapObject("Undo");
        untilNext = 0.4f;
    } else if (roll < 40) {
        TapObject("Capture");
        untilNext = 0.8f;
    } else {
        fromX = engine::Random::Range(left, right);
        fromY = engine::Random::Range(30.0f, h - 30);
        toX = engine::Random::Range(left, right);
        toY = engine::Random::Range(30.0f, h - 30);
        dragTime = dragLeft = engine::Random::Range(0.3f, 0.9f);
        dragFinger = engine::Input::FreeFingerId();
        engine::Input::InjectTouch(dragFinger, {fromX, fromY}, engine::TouchPhase::Began);
        untilNext = dragTime + 0.3f;
    }
}

void ColoringTouchBot::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (dragFinger >= 0) {
        dragLeft -= dt;
        const float t = dragLeft <= 0 ? 1.0f : 1.0f - dragLeft / dragTime;
        const glm::vec2 at{fromX + (toX - fromX) * t, fromY + (toY - fromY) * t};
        engine::Input::InjectTouch(dragFinger, at, dragLeft <= 0 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved);
        if (dragLeft <= 0) dragFinger = -1;
    }
    untilNext -= dt;
    if (untilNext <= 0 && dragFinger < 0) Next();
    engine::Report::Publish("botActions", actionsBefore + actions);
}

void PagePickerTouchBot::Update() {
    untilTap -= engine::Time::unscaledDeltaTime();
    if (untilTap > 0 || pageButtons.empty()) return;
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pageButtons.size())));
    // A button still fading in or covered does not take the tap: try again shortly.
    untilTap = TapObjectByTouch(pageButtons[pick]) ? 5.0f : 0.5f;
}

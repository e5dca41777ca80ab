#pragma once
// Where UI objects are on the screen, for scripted presses and bots.
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/input/object_locator.h"
#include "engine/scene2d/rect.h"

namespace engine {

class GameObject;

// The UI module registers one as the run's ObjectLocator.
class UILocator : public ObjectLocator {
  public:
    bool ScreenCentre(std::string_view name, glm::vec2& point) const override {
        return Centre(name, point);
    }
    bool TapReaches(std::string_view name, glm::vec2 point) const override;
    bool ScreenSize(std::string_view name, glm::vec2& size) const override;

    // The screen pixel at the centre of the active object called `name` (its rectangle's
    // centre for UI objects, seen through its canvas's camera for world-space canvases; its
    // position through the main camera for other objects). False when there is none.
    static bool Centre(std::string_view name, glm::vec2& point);
    static bool Centre(const GameObject& object, glm::vec2& point);
    // The screen rectangle (pixels, from the bottom left) that the active UI object's
    // rectangle covers, seen as Centre sees it. False for an object that is no UI object.
    static bool ScreenRect(const GameObject& object, Rect& rect);
    // Whether a tap at the screen pixel `point` reaches `object`: the topmost thing hit there
    // is the object or inside it.
    static bool Reaches(const GameObject& object, glm::vec2 point);
};

}  // namespace engine

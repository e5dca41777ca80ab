#pragma once
// How scripted input finds named objects on the screen without knowing what draws them: the
// UI module registers a locator for its run (and takes it back at shutdown). With none
// registered, a scripted press of a named object fails with an error.
#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

class ObjectLocator {
  public:
    virtual ~ObjectLocator() = default;
    // The screen pixel at the centre of the active object called `name`; false when there is
    // none (or it is not on any screen).
    virtual bool ScreenCentre(std::string_view name, glm::vec2& point) const = 0;
    // Whether a tap at the screen pixel `point` reaches the object called `name`: the topmost
    // thing hit there is that object or inside it.
    virtual bool TapReaches(std::string_view name, glm::vec2 point) const = 0;
    // The width and height in screen pixels of the active object called `name`, for objects
    // that have an extent on the screen (false for the others).
    virtual bool ScreenSize(std::string_view, glm::vec2&) const { return false; }

    // The run's locator (null when none is registered). Registering null takes it back.
    static const ObjectLocator* Current();
    static void Register(const ObjectLocator* locator);
};

}  // namespace engine

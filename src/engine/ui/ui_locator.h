#pragma once
// Where UI objects are on the screen, for scripted presses and bots.
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class UILocator {
public:
    // The screen pixel at the centre of the active object called `name` (its rectangle's
    // centre for UI objects, seen through its canvas's camera for world-space canvases; its
    // position through the main camera for other objects). False when there is none.
    static bool ScreenCentre(std::string_view name, glm::vec2& point);
    static bool ScreenCentre(const GameObject& object, glm::vec2& point);
};

}  // namespace engine

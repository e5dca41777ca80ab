#pragma once
// The modules a test screen needs to be drawn and touched: the input (when taps and fingers
// are part of the test), the frame renderer and the UI drawn on its frames.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>

#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/ui_module.h"

namespace enginetest {

inline void AddScreenModules(engine::Application& application, bool withInput = true) {
    if (withInput) application.AddModule(std::make_unique<engine::InputModule>());
    auto frames = std::make_unique<engine::RenderModule>();
    engine::RenderModule& drawn = *frames;
    application.AddModule(std::move(frames));
    application.AddModule(std::make_unique<engine::UIModule>(drawn));
}

// The screen point at the middle of the named object, where a finger would press it.
inline glm::vec2 ScreenCentre(const char* name) {
    glm::vec2 p{0, 0};
    EXPECT_TRUE(engine::ObjectLocator::Current()->ScreenCentre(name, p)) << name;
    return p;
}

}  // namespace enginetest

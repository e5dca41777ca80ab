/*
 * Plays the script on each poll and passes its screenshot and quit requests to the render module
 * and the application.
 */
#include "engine/input/scripted_input_module.h"

#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"

namespace engine {

std::vector<EngineModule::Use> ScriptedInputModule::Uses() const {
    return {{&frames, "the frames the script's screenshots are taken of"}};
}

void ScriptedInputModule::PollEvents() {
    // Must come before the base call, whose NewFrame turns the queue into the frame; afterwards,
    // script input would show a frame late.
    script.Play(Time::unscaledTime(), *this);
    InputModule::PollEvents();
}

void ScriptedInputModule::Screenshot(double time, const std::string& path) {
    frames.RequestScreenshot(time, path);
}

void ScriptedInputModule::Quit(int exitCode) {
    app.Quit(exitCode);
}

}  // namespace engine

/*
 * Plays the script on unscaled time, ahead of the base class's polling.
 */
#include "engine/input/scripted_input_module.h"

#include "engine/core/time.h"

namespace engine {

void ScriptedInputModule::PollEvents() {
    script.Play(Time::unscaledTime());
    InputModule::PollEvents();
}

}  // namespace engine

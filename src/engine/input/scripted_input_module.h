#pragma once
// The input module of a scripted run: plays a ScriptedInput into Input before each frame's
// view is built; the platform's input (when a window is open) still works beside it. Add it instead
// of the plain InputModule.
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"

namespace engine {

class ScriptedInputModule : public InputModule {
  public:
    explicit ScriptedInputModule(ScriptedInput script) : script(std::move(script)) {}
    void PollEvents() override;
    const ScriptedInput& Script() const { return script; }

  private:
    ScriptedInput script;
};

}  // namespace engine

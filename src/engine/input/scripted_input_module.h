#pragma once
// The input module of a scripted run: plays a ScriptedInput into Input before each frame's
// view is built; the platform's input (when a window is open) still works beside it. Add it
// instead of the plain InputModule. It is handed the application (a quit line ends it) and the
// render module that takes the script's screenshots.
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"

namespace engine {

class Application;
class RenderModule;

class ScriptedInputModule : public InputModule, private ScriptRun {
  public:
    ScriptedInputModule(ScriptedInput script, Application& app, RenderModule& frames)
        : script(std::move(script)), app(app), frames(frames) {}
    std::vector<Use> Uses() const override;
    void PollEvents() override;
    const ScriptedInput& Script() const { return script; }

  private:
    void Screenshot(double time, const std::string& path) override;
    void Quit(int exitCode) override;

    ScriptedInput script;
    Application& app;
    RenderModule& frames;
};

}  // namespace engine

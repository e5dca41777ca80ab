#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"

// The engine pieces of a run, in the order their frame hooks must run: input first, then
// the keys of every scene, physics, pointer events, rendering, the window's present (not
// headless), and sound (silent headless); each is handed the modules it uses. `script` makes
// the input a scripted one (the painting bot is told of it); `render` replaces a render
// module of default settings (one with screenshot requests, or one a test keeps a pointer to).
// The run's AppState (app_state.h) must live. Returns the modules others may be handed.
struct RunModules {
    engine::RenderModule* frames;
    engine::EngineModule* window;  // the platform's window module; none headless
};
RunModules AddRunModules(engine::Application& app, bool headless,
                         std::unique_ptr<engine::ScriptedInput> script = nullptr,
                         std::unique_ptr<engine::RenderModule> render = nullptr);

// Parses the command line, assembles the engine and the scenes, and runs the app.
// Returns the process exit code (2 for a bad command line, 1 when the data folder cannot be
// used or the run failed, 3 when another run holds the save folder).
int RunJoyburrow(const std::vector<std::string>& args);

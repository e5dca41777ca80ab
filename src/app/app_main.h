#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"

// The engine pieces of a run, in the order their frame hooks must run: input first, then
// the keys of every scene, physics, pointer events, rendering, the window's present (not
// headless), and sound (silent headless). `input` and `render` replace the plain input module
// (a scripted one) and a render module of default settings (one with screenshot requests,
// or one a test keeps a pointer to).
void AddRunModules(engine::Application& app, bool headless,
                   std::unique_ptr<engine::InputModule> input = nullptr,
                   std::unique_ptr<engine::RenderModule> render = nullptr);

// Parses the command line, assembles the engine and the scenes, and runs the app.
// Returns the process exit code (2 for a bad command line, 1 when the data folder cannot be
// used or the run failed, 3 when another run holds the save folder).
int RunJoyburrow(const std::vector<std::string>& args);

#pragma once
// Owns the frame loop. One frame:
//   1 platform events  2 fixed steps (FixedUpdate, physics, contacts)  3 pointer events
//   4 Start, then Update  5 sequences and tweens  6 LateUpdate
//   7 render, end-of-frame sequences, present  8 deferred destruction, then a scene load
// Headless runs advance a fixed 1/60 s a frame and never sleep; a window measures real
// frame time (clamped to 0.1 s) and runs at the display's rate.
//
// The Application owns the run's EngineState (engine/runtime/engine_state.h): it builds it when
// it is made, or takes the one it is handed, and destroys it when it goes, after its modules.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/event.h"

namespace engine {

struct EngineState;

struct AppConfig {
    bool headless = false;
    std::optional<double> seconds;  // quit after this much simulated time
    std::optional<int64_t> frames;  // quit after this many frames
    std::optional<uint64_t> seed;
    std::string startScene = "0";  // build index or name
    std::string reportPath;        // empty: no report
    int width = 1280, height = 720;
    float dpi = 0;  // the screen's density for the run; 0: what the display says
    bool fullscreen = false;
    // The app's reverse-DNS id, given to the window system as the window's class (X11) or app
    // id (Wayland), so a dock or a menu shows the desktop entry and icon of that name for it.
    std::string appId;
    // A PNG in the data folder shown as the window's own icon (empty: none).
    std::string windowIcon;
};

class Application {
  public:
    // Builds the run's EngineState.
    explicit Application(AppConfig config);
    // Takes over `prepared`, a state its owner made and configured before (folders, scene
    // registrations).
    Application(AppConfig config, std::unique_ptr<EngineState> prepared);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application (none before one is made or after Finish). Main thread only.
    static Application* Instance();
    const AppConfig& Config() const { return config; }

    void AddModule(std::unique_ptr<EngineModule> module);

    // Loads the start scene and runs frames until Quit or the configured limit; writes the
    // report; returns the process exit code. In the browser Run returns once the first scene
    // is loaded and the page calls the frames from then on (Looping() stays true): the
    // application must then outlive the call.
    // SIGINT and SIGTERM end it as a quit does (exit code 0), between two frames.
    int Run();
    bool Looping() const { return looping; }
    // Pieces of Run for tests: Start loads the first scene, Frame runs one frame.
    bool Start();
    void Frame(double unscaledSeconds);
    void Finish();

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested; }
    // Raised once when the run ends (Finish), before anything is saved or torn down: what is
    // under way (a finger on the canvas) ends as if the user had let go, and is saved.
    Event<>& Quitting() { return quitting; }
    // Hands a platform event to every module (the frame's events and tests feed them here).
    void DispatchEvent(const PlatformEvent& event);
    // Runs after every frame (tests and scripted input observe the frame here).
    std::function<void()> afterFrame;

    bool WriteReport(const std::string& path) const;
    std::string ReportText() const;  // the report as WriteReport writes it

  private:
    bool ShouldStop() const;
    bool CheckModuleUses() const;

    std::unique_ptr<EngineState> state;  // first: built first, destroyed after the modules
    AppConfig config;
    Event<> quitting;
    // The engine's own modules first (services, storage, the render-target pool, tweens), then
    // those added; they start in this order and shut down in the reverse one, the scenes
    // unloading between the added ones and the engine's own.
    std::vector<std::unique_ptr<EngineModule>> modules;
    size_t ownModules = 0;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    int exitCode = 0;
    bool started = false;
    bool looping = false;                   // Run's frames go on
    int sceneLoads = 0;                     // scenes loaded in this run, the first one included
    std::vector<long> residentKiBByMinute;  // resident memory at each full simulated minute
    double nextMemorySample = 0;
};

}  // namespace engine

#pragma once
// One run per save folder. The run that holds the folder's lock answers a second start by
// bringing its window to the front (SaveFolderGuardModule). A second start writes nothing: it
// says so in the log, asks the running one to show itself and, when that cannot be done and
// it has a screen, shows a short notice in a window of its own instead (closed by its button,
// the window's close or after kBusyNoticeSeconds); then it ends with kBusyExitCode.
#include <memory>
#include <string>

#include "engine/core/engine_module.h"

namespace engine {
class FolderLock;
struct EngineState;
}  // namespace engine

struct CommandLine;
struct LayerStates;

constexpr int kBusyExitCode = 3;
constexpr double kBusyNoticeSeconds = 30;  // the notice closes by itself after this

// The second start's whole run: the line, the request to the running one, the notice, and the
// report when one is asked for, on the run's state made so far (the notice's run takes it
// over). Returns the exit code.
int RefuseSecondStart(const CommandLine& cl, const engine::FolderLock& lock,
                      std::unique_ptr<engine::EngineState> state,
                      std::unique_ptr<LayerStates> layers);

// The notice's title and text (a parent reads them).
std::string BusyNoticeTitle();
std::string BusyNoticeText();

// Answers second starts each frame: the window comes to the front (restored when minimized)
// and the run report counts the starts answered ("secondStarts"). It is handed the run's
// window (none headless: a second start is then told that nothing could be shown).
class SaveFolderGuardModule : public engine::EngineModule {
  public:
    SaveFolderGuardModule(engine::FolderLock& lock, engine::EngineModule* window)
        : lock(lock), window(window) {}
    std::vector<Use> Uses() const override;
    void PollEvents() override;

  private:
    engine::FolderLock& lock;
    engine::EngineModule* window;  // the platform's window module
    int answered = 0;
};

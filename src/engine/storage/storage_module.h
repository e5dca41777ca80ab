#pragma once
// Keeps what the user made on disk at the moments the app may be left: the preference store
// is saved on every scene load and at the end of the run (before the report, so that a save
// that failed is among its errors, and again after the scenes are gone), and the background
// writes are flushed when the app goes to the background and at the end. At the start it
// clears the temporary files of writes that a crash or a kill cut short. The Application
// adds this module itself.
#include "engine/core/engine_module.h"

namespace engine {

class StorageModule : public EngineModule {
  public:
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;
    void OnSceneLoaded(Scene& scene) override;
    void BeforeFinish() override;
    void Shutdown() override;
};

}  // namespace engine

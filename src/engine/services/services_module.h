#pragma once
// The platform's services in the frame: the screen takes the configured size at start (a
// window that opens at another size corrects it), and the app-wide suspend and resume events
// are raised from the platform's. The Application adds this module itself, first.
#include "engine/core/engine_module.h"

namespace engine {

class ServicesModule : public EngineModule {
  public:
    ServicesModule(int width, int height) : width(width), height(height) {}
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;

  private:
    int width, height;
};

}  // namespace engine

#pragma once
// The platform's services in the frame: the screen takes the configured size (a window that
// opens at another size corrects it) and the configured density, if any, at start; and the app-wide
// suspend and resume events are raised from the platform's. The Application adds this module
// itself, first.
#include "engine/core/engine_module.h"

namespace engine {

class ServicesModule : public EngineModule {
  public:
    ServicesModule(int width, int height, float dpi = 0) : width(width), height(height), dpi(dpi) {}
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;

  private:
    int width, height;
    float dpi;
};

}  // namespace engine

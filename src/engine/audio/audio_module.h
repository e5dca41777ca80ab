#pragma once
// Sound in the frame. In a window it opens the sound device and mixes every playing source
// on the audio thread; headless (or when no device opens) it plays silently: positions still
// advance with real time and every play is logged. Either way the run report lists every
// play under "sounds" in order, with the clip's name, the pitch, the time it started
// (unscaled seconds of the run), the gain it was heard at (its volume times its mixer groups',
// 0 when any is silent or muted) and its mixer group.
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/core/engine_module.h"
#include "engine/platform/platform.h"

namespace engine {

class AudioModule : public EngineModule {
  public:
    explicit AudioModule(bool headless);
    ~AudioModule() override;

    void Startup() override;
    void PollEvents() override;
    void WriteReport(nlohmann::json& report) override;
    void Shutdown() override;

    bool DeviceOpen() const { return deviceOpen; }

    // What the audio thread mixes with, fixed while the device is open.
    struct Device {
        AudioEngine::DeviceMix* mix = nullptr;
        int rate = 0, channels = 0;
    };

  private:
    Device device;
    std::unique_ptr<platform::AudioDevice> output;  // the open sound device
    bool headless;
    bool deviceOpen = false;
};

}  // namespace engine

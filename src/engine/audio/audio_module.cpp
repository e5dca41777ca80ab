#include "engine/audio/audio_module.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

// Runs on the audio thread: the device hands over its silent output buffer and this adds
// every playing source to it. `user` is the module's device (never the run's state).
void MixCallback(void* user, float* out, int frames, int /*channels*/, int /*rate*/) {
    auto& device = *static_cast<AudioModule::Device*>(user);
    std::lock_guard<std::mutex> guard(AudioEngine::Lock(*device.mix));
    if (device.channels <= 0) return;
    AudioEngine::MixLocked(*device.mix, out, frames, device.channels, device.rate);
}

}  // namespace

AudioModule::AudioModule(bool isHeadless) : headless(isHeadless) {}

AudioModule::~AudioModule() {
    // The callback holds a pointer to the device member, which is about to go away.
    if (deviceOpen) Shutdown();  // the device must not outlive the module
}

void AudioModule::Startup() {
    AudioEngine::ClearPlays();
    AudioMixer::Master();  // made here, not first on the audio thread
    AudioEngine::SetSilent(true);
    if (headless || deviceOpen) return;

    device.mix = AudioEngine::ForDevice();
    std::string error;
    output = platform::OpenAudioDevice(MixCallback, &device, error);
    if (!output) {
        Log::Warning("Audio: no sound device (" + error + "); playing silently");
        device = {};
        return;
    }
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock(*device.mix));
        device.rate = output->rate;
        device.channels = output->channels;
    }
    deviceOpen = true;
    AudioEngine::SetSilent(false);
}

void AudioModule::PollEvents() {
    // With a device open, mixing already moves the positions; advancing here too would count the
    // time twice.
    if (deviceOpen) return;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    AudioEngine::AdvanceLocked(Time::unscaledDeltaTime());
}

void AudioModule::WriteReport(nlohmann::json& report) {
    nlohmann::json sounds = nlohmann::json::array();
    for (const PlayRecord& p : AudioEngine::Plays())
        sounds.push_back({{"clip", EscapeInvalidUtf8(p.clip)},
                          {"pitch", std::round(p.pitch * 1e4) / 1e4},
                          {"time", std::round(p.time * 1e3) / 1e3},
                          {"gain", std::round(p.gain * 1e4) / 1e4},
                          {"group", EscapeInvalidUtf8(p.group)}});
    report["sounds"] = sounds;
}

void AudioModule::Shutdown() {
    AudioEngine::StopAll();
    if (!deviceOpen) return;
    output.reset();
    device = {};
    deviceOpen = false;
    AudioEngine::SetSilent(true);
}

}  // namespace engine

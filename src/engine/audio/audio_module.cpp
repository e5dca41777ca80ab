#include "engine/audio/audio_module.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

// Runs on the audio thread: SDL_mixer hands over the silent output buffer and this adds
// every playing source to it. `user` is the module's device (never the engine context).
void MixCallback(void* user, Uint8* stream, int length) {
    auto& device = *static_cast<AudioModule::Device*>(user);
    std::lock_guard<std::mutex> guard(AudioEngine::Lock(*device.mix));
    if (device.channels <= 0) return;
    int frames = length / static_cast<int>(sizeof(float)) / device.channels;
    AudioEngine::MixLocked(*device.mix, reinterpret_cast<float*>(stream), frames, device.channels,
                           device.rate);
}

}  // namespace

AudioModule::AudioModule(bool isHeadless) : headless(isHeadless) {}

AudioModule::~AudioModule() {
    if (deviceOpen) Shutdown();  // the device must not outlive the module
}

void AudioModule::Startup() {
    AudioEngine::ClearPlays();
    AudioMixer::Master();  // made here, not first on the audio thread
    AudioEngine::SetSilent(true);
    if (headless || deviceOpen) return;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                     "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0, rate = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_F32SYS) {
        Log::Warning("Audio: no sound device (the device refused float samples); playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device.mix = AudioEngine::ForDevice();
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock(*device.mix));
        device.rate = rate;
        device.channels = channels;
    }
    Mix_HookMusic(MixCallback, &device);
    deviceOpen = true;
    AudioEngine::SetSilent(false);
}

void AudioModule::PollEvents() {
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
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
    AudioEngine::SetSilent(true);
}

}  // namespace engine

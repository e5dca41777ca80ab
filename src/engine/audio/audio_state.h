#pragma once
// The state of the engine's sound: the mixer groups, the voices the device mixes from and the
// clip cache. A member of the run's `EngineState` (src/engine/runtime/engine_state.h). The
// audio thread never reaches it through Current(): the device takes the voices on the main
// thread when it opens and closes before the state ends.
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/assert.h"

namespace engine {

// Groups live as long as the run: voices (and the audio thread) keep pointers to them.
struct MixerGroups {
    AudioMixerGroup master{"Master", nullptr};
    std::deque<std::unique_ptr<AudioMixerGroup>> groups;
};

class AudioEngine::DeviceMix {
  public:
    std::mutex lock;
    std::array<AudioEngine::Voice, AudioEngine::kMaxVoices> voices;
    std::vector<PlayRecord> plays;  // main thread only
    std::atomic<bool> silent{true};
    AudioMixerGroup* master = nullptr;  // taken on the main thread, for voices without a group
};

struct AudioState {
    MixerGroups mixerGroups;
    AudioEngine::DeviceMix voices;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;  // by data path

    AudioState();
    ~AudioState();
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    // The sound state of the run (main thread). It lives as long as the run's EngineState.
    static AudioState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline AudioState* current = nullptr;
};

}  // namespace engine

/*
 * Stores each group's volume and mute under the audio engine's lock and folds them up the parent
 * chain into one gain for the mixer, which already holds that non-recursive lock and so must not
 * call volume() or mute().
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent)
    : groupName(std::move(name)), parentGroup(parent) {}

float AudioMixerGroup::volume() const {
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    return groupVolume;
}

void AudioMixerGroup::SetVolume(float v) {
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    groupVolume = std::clamp(v, 0.0f, 1.0f);
}

bool AudioMixerGroup::mute() const {
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    return muted;
}

void AudioMixerGroup::SetMute(bool m) {
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    muted = m;
}

float AudioMixerGroup::EffectiveGainLocked() const {
    float gain = 1.0f;
    // A group at 0.5 under a master at 0.8 gives 0.4; a mute anywhere up the chain ends the walk
    // with 0.
    for (const AudioMixerGroup* g = this; g; g = g->parentGroup) {
        if (g->muted) return 0.0f;
        gain *= g->groupVolume;
    }
    return gain;
}

}  // namespace engine

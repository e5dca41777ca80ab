/*
 * Hands out the current run's master group and finds or creates named groups directly under it.
 */
#include "engine/audio/audio_mixer.h"

#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio_state.h"

namespace engine {

AudioMixerGroup* AudioMixer::Master() {
    return &AudioState::Current().mixerGroups.master;
}

AudioMixerGroup* AudioMixer::Group(std::string_view name) {
    auto& groups = AudioState::Current().mixerGroups.groups;
    if (name == "Master") return Master();
    for (auto& g : groups)
        if (g->name() == name) return g.get();
    // Each group has its own allocation, so pointers already handed out survive the container's
    // growth.
    groups.push_back(std::make_unique<AudioMixerGroup>(std::string(name), Master()));
    return groups.back().get();
}

}  // namespace engine

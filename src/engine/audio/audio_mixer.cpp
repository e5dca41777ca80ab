#include "engine/audio/audio_mixer.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {

AudioMixerGroup* AudioMixer::Master() {
    static AudioMixerGroup master("Master", nullptr);
    return &master;
}

AudioMixerGroup* AudioMixer::Group(std::string_view name) {
    static std::deque<std::unique_ptr<AudioMixerGroup>> groups;
    if (name == "Master") return Master();
    for (auto& g : groups)
        if (g->name() == name) return g.get();
    groups.push_back(std::make_unique<AudioMixerGroup>(std::string(name), Master()));
    return groups.back().get();
}

}  // namespace engine

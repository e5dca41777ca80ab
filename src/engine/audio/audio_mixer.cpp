#include "engine/audio/audio_mixer.h"

#include <deque>
#include <memory>
#include <string>

#include "engine/core/engine_context.h"

namespace engine {

namespace {
// Groups live as long as the run: voices (and the audio thread) keep pointers to them.
struct MixerGroups {
    AudioMixerGroup master{"Master", nullptr};
    std::deque<std::unique_ptr<AudioMixerGroup>> groups;
};
}  // namespace

AudioMixerGroup* AudioMixer::Master() {
    return &EngineContext::Slot<MixerGroups>().master;
}

AudioMixerGroup* AudioMixer::Group(std::string_view name) {
    auto& groups = EngineContext::Slot<MixerGroups>().groups;
    if (name == "Master") return Master();
    for (auto& g : groups)
        if (g->name() == name) return g.get();
    groups.push_back(std::make_unique<AudioMixerGroup>(std::string(name), Master()));
    return groups.back().get();
}

}  // namespace engine

#pragma once
// The app's mixer: the master group and any named groups under it. Groups live as long as
// the process, so sources may keep pointers to them.
#include <string_view>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

class AudioMixer {
  public:
    static AudioMixerGroup* Master();
    // The group of that name under the master, created on first use.
    static AudioMixerGroup* Group(std::string_view name);
};

}  // namespace engine

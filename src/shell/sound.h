#pragma once
// One named sound of the audio manager's table: its clip variants and how its source plays
// them. The scene fills everything but `source`, which the manager makes when it wakes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

struct Sound {
    std::string name;  // requested by this exact, case-sensitive text
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;  // music
    // The named mixer group it plays into ("Music", "Effects"); empty: the manager's own.
    std::string group;
    engine::Ref<engine::AudioSource> source;
};

/*
 * Reads and writes the parents' settings straight through the preference store, with no copy held
 * here. Values are brought into range when read, so a bad stored value does not reach the callers.
 * SetVolume also updates the mixer group at once, and Apply does so for all three groups from the
 * stored values.
 */
#include "shell/parent_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/storage/player_prefs.h"

namespace {

constexpr ParentSettings::Volume kVolumes[] = {
    ParentSettings::Volume::Music, ParentSettings::Volume::Effects, ParentSettings::Volume::Voice};

}  // namespace

const char* ParentSettings::GroupName(Volume which) {
    switch (which) {
        case Volume::Music:
            return "Music";
        case Volume::Effects:
            return "Effects";
        case Volume::Voice:
            return "Voice";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; Key falls back to
    // the effects in the same way, so the two stay a matching pair.
    return "Effects";
}

const char* ParentSettings::Key(Volume which) {
    switch (which) {
        case Volume::Music:
            return "MusicVolume";
        case Volume::Effects:
            return "EffectsVolume";
        case Volume::Voice:
            return "VoiceVolume";
    }
    return "EffectsVolume";
}

float ParentSettings::GetVolume(Volume which) {
    const float v = engine::PlayerPrefs::GetFloat(Key(which), 1.0f);
    // The finite test comes first because clamp lets NaN through. NaN and the infinities read as
    // full volume, while 1.5 reads as 1 and -0.2 as 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void ParentSettings::SetVolume(Volume which, float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    engine::PlayerPrefs::SetFloat(Key(which), volume);
    engine::AudioMixer::Group(GroupName(which))->SetVolume(volume);
}

bool ParentSettings::SpokenWords() {
    return engine::PlayerPrefs::GetInt("SpokenWords", 1) != 0;
}

void ParentSettings::SetSpokenWords(bool on) {
    engine::PlayerPrefs::SetInt("SpokenWords", on ? 1 : 0);
}

bool ParentSettings::ColourMarks() {
    return engine::PlayerPrefs::GetInt("ColourMarks", 1) != 0;
}

void ParentSettings::SetColourMarks(bool on) {
    engine::PlayerPrefs::SetInt("ColourMarks", on ? 1 : 0);
}

int ParentSettings::PlayTimeLimitMinutes() {
    const int stored = engine::PlayerPrefs::GetInt("PlayTimeLimit", 0);
    if (stored <= 0) return 0;
    // The nearest offered limit.
    int best = kLimits[1];
    // The search starts from 15, so a positive value never turns into "no limit": 1 gives 15 and
    // 40 gives 30. The strict comparison settles ties for the shorter limit: 45 gives 30, not 60.
    for (int limit : kLimits)
        if (limit > 0 && std::abs(limit - stored) < std::abs(best - stored)) best = limit;
    return best;
}

void ParentSettings::SetPlayTimeLimitMinutes(int minutes) {
    // Only negative values are changed here, to 0 for no limit; fitting to an offered limit
    // happens on reading.
    engine::PlayerPrefs::SetInt("PlayTimeLimit", std::max(0, minutes));
}

void ParentSettings::Apply() {
    for (Volume v : kVolumes) engine::AudioMixer::Group(GroupName(v))->SetVolume(GetVolume(v));
}

/*
 * Plays sounds looked up by name, and spoken prompts from files, through audio sources that Awake
 * creates on this object. Play and PlayInOrder both go through Find and PlayClip and differ in how
 * they choose the clip. Speak bypasses the table and loads its clip at each call. Update watches
 * whether the voice is playing and fades the music group down or back up, so Speak itself never
 * touches the music.
 */
#include "shell/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "shell/parent_settings.h"

void AudioManager::Awake() {
    // A second manager returns before adding any source, so its voice stays null and its Speak
    // does nothing.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::AudioMixerGroup* own = masterMixer ? masterMixer : engine::AudioMixer::Master();
    for (Sound& s : sounds) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        if (!s.clips.empty()) source->SetClip(s.clips.front());
        source->SetVolume(s.volume);
        source->SetPitch(s.pitch);
        source->SetLoop(s.loop);
        source->SetOutputAudioMixerGroup(s.group.empty() ? own
                                                         : engine::AudioMixer::Group(s.group));
        s.source = source;
    }
    auto* speaker = gameObject()->AddComponent<engine::AudioSource>();
    speaker->SetVolume(voiceVolume);
    // The voice goes to its own group even when masterMixer is set; that field only serves table
    // entries without a group.
    speaker->SetOutputAudioMixerGroup(engine::AudioMixer::Group(kVoiceGroup));
    voice = speaker;
}

void AudioManager::Speak(const std::string& clip) {
    if (!voice) return;
    if (!ParentSettings::SpokenWords()) return;  // the parents' corner has turned words off
    auto loaded = engine::AudioClip::Load("sounds/" + clip + ".ogg");
    if (!loaded) {
        // The list only limits the warning to one per clip; the load is tried again at each
        // request.
        if (std::find(missingVoices.begin(), missingVoices.end(), clip) == missingVoices.end()) {
            missingVoices.push_back(clip);
            engine::Log::Warning("AudioManager: no voice clip " + clip, this);
        }
        return;
    }
    voice->SetClip(std::move(loaded));  // stops the voice that was speaking
    // Set again for each prompt, so a changed voiceVolume is heard from the next one on.
    voice->SetVolume(voiceVolume);
    voice->Play();
}

bool AudioManager::Speaking() const {
    return voice && voice->isPlaying();
}

void AudioManager::Update() {
    const float target = Speaking() ? musicDuck : 1.0f;
    // An exact comparison works because the clamps below land on the target itself.
    if (duck == target) return;
    // Unscaled time keeps the fade running while the game's time is stopped. A duckSeconds of 0
    // makes the whole change in one frame.
    const float step = duckSeconds > 0 ? engine::Time::unscaledDeltaTime() / duckSeconds : 1.0f;
    // Scaled by the full distance so that it takes duckSeconds: with 0.35 and 0.25 s, a 0.05 s
    // frame moves 0.2 x 0.65 = 0.13, five frames in all.
    duck = duck < target ? std::min(target, duck + step * (1.0f - musicDuck))
                         : std::max(target, duck - step * (1.0f - musicDuck));
    for (Sound& s : sounds)
        if (s.group == kMusicGroup && s.source) s.source->SetVolume(s.volume * duck);
}

// Names must match exactly, case included, and the first match wins. The pointer leads into
// `sounds`, so it must not be kept across a change to that vector.
Sound* AudioManager::Find(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    engine::Log::Warning("AudioManager: no sound named " + std::string(name), this);
    return nullptr;
}

// The index must lie within the entry's clips; both callers turn away an empty list first.
void AudioManager::PlayClip(Sound& sound, size_t index) {
    if (!sound.source) return;  // the manager that owned it is gone
    sound.source->SetClip(sound.clips[index]);
    sound.source->Play();
}

void AudioManager::Play(std::string_view name) {
    Sound* s = Find(name);
    if (!s) return;
    if (s->clips.empty()) {
        engine::Log::Warning("AudioManager: sound " + s->name + " has no clips", this);
        return;
    }
    PlayClip(*s, static_cast<size_t>(engine::Random::Range(0, static_cast<int>(s->clips.size()))));
}

void AudioManager::PlayInOrder(std::string_view name) {
    Sound* s = Find(name);
    if (!s) return;
    if (s->clips.empty()) {
        engine::Log::Warning("AudioManager: sound " + s->name + " has no clips", this);
        return;
    }
    const int n = static_cast<int>(s->clips.size());
    // The counter may have grown past a shorter entry's size, or been set by the scene.
    const int index = ((clipCount % n) + n) % n;
    // With 3 clips, a counter of 7 plays clip 1 and becomes 2, and -1 plays clip 2 and becomes 0.
    // Because entries share the counter, playing one also shifts where the next one picks up.
    clipCount = (clipCount + 1) % n;
    PlayClip(*s, static_cast<size_t>(index));
}

const std::vector<std::string>& AudioManager::AllSoundNames() {
    static const std::vector<std::string> names = {
        "Music_MainMenu", "Music_GamePlay", "Catch",         "DropOff",       "Boing",
        "GameOver",       "Tavro_Gameover", "Liftoff_Tramp", "Liftoff_Cloud", "Zimmi_Noice",
        "Tavro_Noice",    "Snuffin_Bark",   "Fennick_Bark",  "LilSis",        "Fireworks",
        "CameraClick",    "ButtonTap",      "KeyTap",
    };
    return names;
}

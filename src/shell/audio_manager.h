#pragma once
// Every sound effect and music track is asked for by name from the one live AudioManager.
// Each entry of `sounds` gets its own source on the manager's object, so a sound played again
// cuts itself off and restarts, while different sounds overlap. The first manager of a run
// is Instance; a later one removes its own object.
//
// Requests for a name missing from the table log "AudioManager: no sound named <name>" and
// return, so the requester carries on.
//
// Sounds play into named mixer groups under the master ("Music", "Effects"), and the spoken
// words into their own, "Voice", so each can have its own volume. Speak plays one voice clip
// ("Voice_..." in the data folder's sounds) on the one voice source: a newer prompt cuts the
// older off, so two voices never speak at once, and while a voice speaks the music is
// lowered to `musicDuck` of its volume (over `duckSeconds`, and back after).
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/sound.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Component {
  public:
    static constexpr GameInstance<AudioManager, &GameState::audioManager> Instance{};
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kEffectsGroup = "Effects";
    static constexpr const char* kVoiceGroup = "Voice";

    // The group every source plays into; null means the engine's master group.
    engine::AudioMixerGroup* masterMixer = nullptr;
    std::vector<Sound> sounds;
    // Position of PlayInOrder, shared by every entry.
    int clipCount = 0;

    float voiceVolume = 0.9f;
    float musicDuck = 0.35f;
    float duckSeconds = 0.25f;

    void Awake() override;
    void Update() override;

    // Plays the first entry named `name` with one of its clips picked at random.
    void Play(std::string_view name);
    // Plays the first entry named `name` with clip clipCount mod n, then moves the counter.
    void PlayInOrder(std::string_view name);

    // Speaks the clip sounds/<clip>.ogg, cutting off any voice still speaking. A missing clip
    // logs "AudioManager: no voice clip <clip>" (once per clip) and nothing plays; nothing is
    // said while the parents' corner has spoken words off.
    void Speak(const std::string& clip);
    bool Speaking() const;
    // The level music plays at now, 1 when no voice has lowered it.
    float MusicLevel() const { return duck; }

    // Every name the game asks for; the scene's table must hold each of them.
    static const std::vector<std::string>& AllSoundNames();

  private:
    Sound* Find(std::string_view name);
    engine::Ref<engine::AudioSource> voice;
    float duck = 1.0f;
    std::vector<std::string> missingVoices;
    void PlayClip(Sound& sound, size_t index);
};

#pragma once
// Every sound effect and music track is asked for by name from the one live AudioManager.
// Each entry of `sounds` gets its own source on the manager's object, so a sound played again
// cuts itself off and restarts, while different sounds overlap. The first manager of a run
// is Instance; a later one removes its own object.
//
// Requests for a name missing from the table log "AudioManager: no sound named <name>" and
// return, so the requester carries on.
#include <string>
#include <string_view>
#include <vector>

#include "arcade/game_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/sound.h"

namespace engine {
class AudioMixerGroup;
}

class AudioManager : public engine::Component {
  public:
    static constexpr GameInstance<AudioManager, &GameState::audioManager> Instance{};

    // The group every source plays into; null means the engine's master group.
    engine::AudioMixerGroup* masterMixer = nullptr;
    std::vector<Sound> sounds;
    // Position of PlayInOrder, shared by every entry.
    int clipCount = 0;

    void Awake() override;

    // Plays the first entry named `name` with one of its clips picked at random.
    void Play(std::string_view name);
    // Plays the first entry named `name` with clip clipCount mod n, then moves the counter.
    void PlayInOrder(std::string_view name);

    // Every name the game asks for; the scene's table must hold each of them.
    static const std::vector<std::string>& AllSoundNames();

  private:
    Sound* Find(std::string_view name);
    void PlayClip(Sound& sound, size_t index);
};

#pragma once
// A named bus that sources play into: its volume and mute apply to every source routed to it
// and to the groups below it. The master group is AudioMixer::Master().
#include <string>

namespace engine {

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return groupName; }
    AudioMixerGroup* parent() const { return parentGroup; }
    float volume() const;
    void SetVolume(float v);  // 0..1
    bool mute() const;
    void SetMute(bool m);

    // Volume times this group's and every parent's volume, 0 when any is muted. The audio
    // thread reads it, so the caller holds the audio lock.
    float EffectiveGainLocked() const;

  private:
    std::string groupName;
    AudioMixerGroup* parentGroup;
    float groupVolume = 1.0f;
    bool muted = false;
};

}  // namespace engine

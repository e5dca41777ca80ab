#pragma once
// Plays an AudioClip on its GameObject: volume, pitch (0.1 to 3, by resampling, so a higher
// pitch plays faster and shorter), loop, mute and the mixer group it plays into. Play on a
// playing source starts it again from the beginning.
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return sourceClip; }
    void SetClip(std::shared_ptr<AudioClip> c);  // stops the old clip when it changes
    float volume() const { return sourceVolume; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return sourcePitch; }
    void SetPitch(float p);  // clamped to 0.1..3
    bool loop() const { return looping; }
    void SetLoop(bool l);
    bool mute() const { return muted; }
    void SetMute(bool m);
    AudioMixerGroup* outputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* g);  // null: the master group

    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;  // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kMinPitch = 0.1f, kMaxPitch = 3.0f;

  private:
    void Push();

    std::shared_ptr<AudioClip> sourceClip;
    float sourceVolume = 1.0f;
    float sourcePitch = 1.0f;
    bool looping = false;
    bool muted = false;
    AudioMixerGroup* group = nullptr;
    int voice = -1;
};

}  // namespace engine

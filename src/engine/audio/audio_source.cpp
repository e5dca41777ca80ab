/*
 * Gives a component's sound settings a voice in the shared table. The settings live in the source
 * itself; setters copy them to the voice if there is one, and Play copies them all again. The
 * voice is taken at the first Play, kept through Stop and Pause, and released by the destructor.
 * Voice fields are read and written under the audio lock, because the audio thread moves them too.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::~AudioSource() {
    AudioEngine::Release(voice);
    voice = -1;
}

void AudioSource::Push() {
    if (voice < 0) return;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    AudioEngine::Voice& v = AudioEngine::At(voice);
    v.gain = muted ? 0.0f : sourceVolume;
    v.pitch = sourcePitch;
    v.loop = looping;
    v.group = group;
}

// Setting the same clip again leaves it playing. A new clip stops the voice, which holds the old
// clip until the next Play swaps it.
void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == sourceClip) return;
    Stop();
    sourceClip = std::move(c);
}

void AudioSource::SetVolume(float v) {
    sourceVolume = std::clamp(v, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetPitch(float p) {
    sourcePitch = std::clamp(p, kMinPitch, kMaxPitch);
    Push();
}

void AudioSource::SetLoop(bool l) {
    looping = l;
    Push();
}

void AudioSource::SetMute(bool m) {
    muted = m;
    Push();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* g) {
    group = g;
    Push();
}

void AudioSource::Play() {
    if (!sourceClip) {
        Log::Warning("Audio: play without a clip", this);
        return;
    }
    {
        AudioMixerGroup* heardIn = group ? group : AudioMixer::Master();
        float gain = 0;
        {
            // The lock ends with this block because Acquire below takes the same non-recursive
            // mutex and would deadlock.
            std::lock_guard<std::mutex> guard(AudioEngine::Lock());
            // The logged gain includes the groups: volume 0.5 in a group at 0.5 gives 0.25. The
            // voice itself gets only the source's volume, since mixing applies the group's gain.
            gain = muted ? 0.0f : sourceVolume * heardIn->EffectiveGainLocked();
        }
        AudioEngine::RecordPlay(sourceClip->name(), sourcePitch, gain, heardIn->name());
    }
    if (AudioEngine::Silent()) {
        char pitchText[32];
        std::snprintf(pitchText, sizeof pitchText, "%.2f", sourcePitch);
        Log::Info("Audio: play " + sourceClip->name() + " pitch " + pitchText);
    }
    // The play is already recorded by now, so one that finds no free voice is still in the list.
    if (voice < 0) voice = AudioEngine::Acquire();
    if (voice < 0) {
        Log::Warning("Audio: too many sources; " + sourceClip->name() + " not played", this);
        return;
    }
    std::shared_ptr<AudioClip> previous;  // released after the lock is given back
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock());
        AudioEngine::Voice& v = AudioEngine::At(voice);
        if (v.clip != sourceClip) {
            previous = std::move(v.clip);
            v.clip = sourceClip;
        }
        // Playing again restarts the same voice from the beginning, so one source never overlaps
        // itself.
        v.position = 0;
        v.playing = true;
        v.paused = false;
        v.gain = muted ? 0.0f : sourceVolume;
        v.pitch = sourcePitch;
        v.loop = looping;
        v.group = group;
    }
}

void AudioSource::Stop() {
    if (voice < 0) return;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    AudioEngine::Voice& v = AudioEngine::At(voice);
    v.playing = false;
    v.paused = false;
    v.position = 0;
}

// Only the flag changes, so the position is kept and UnPause goes on from there.
void AudioSource::Pause() {
    if (voice < 0) return;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    AudioEngine::At(voice).paused = true;
}

void AudioSource::UnPause() {
    if (voice < 0) return;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    AudioEngine::At(voice).paused = false;
}

bool AudioSource::isPlaying() const {
    if (voice < 0) return false;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    const AudioEngine::Voice& v = AudioEngine::At(voice);
    return v.playing && !v.paused;
}

float AudioSource::time() const {
    if (voice < 0 || !sourceClip) return 0.0f;
    std::lock_guard<std::mutex> guard(AudioEngine::Lock());
    const AudioEngine::Voice& v = AudioEngine::At(voice);
    // Position counts clip frames, so this is time within the clip whatever the pitch: frame 22050
    // at 44100 Hz is 0.5 seconds.
    return static_cast<float>(v.position / sourceClip->frequency());
}

void AudioSource::OnEnable() {
    if (playOnAwake && sourceClip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine

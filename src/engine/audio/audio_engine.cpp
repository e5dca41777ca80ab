/*
 * Keeps the voice table and mixes it into the device's buffer. Sources take a slot, change it
 * under the lock and give it back; mixing walks the same table, resamples each playing voice and
 * moves its position on. Without a device, AdvanceLocked moves the positions by elapsed time
 * through the same end and loop rule. The functions ending in Locked expect the caller to hold the
 * lock already.
 */
#include "engine/audio/audio_engine.h"

#include <array>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_state.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using State = AudioEngine::DeviceMix;

State& S() {
    return AudioState::Current().voices;
}

// Advances a voice by `step` clip frames; false once a non-looping voice has ended.
bool MoveOn(AudioEngine::Voice& v, double step, int frames) {
    v.position += step;
    if (v.position < frames) return true;
    if (v.loop && frames > 0) {
        // The remainder keeps the overshoot so a loop stays in time: in a 100-frame clip, 99.5
        // plus a step of 1 becomes 0.5, not 0.
        v.position = std::fmod(v.position, static_cast<double>(frames));
        return true;
    }
    v.playing = false;
    v.position = 0;
    return false;
}

}  // namespace

std::mutex& AudioEngine::Lock() {
    return S().lock;
}

int AudioEngine::Acquire() {
    std::lock_guard<std::mutex> guard(S().lock);
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!S().voices[i].used) {
            // Clears whatever the slot held before, so a new owner starts from the default gain,
            // pitch and position.
            S().voices[i] = Voice{};
            S().voices[i].used = true;
            return i;
        }
    }
    return -1;
}

void AudioEngine::Release(int voice) {
    // A source that never got a voice passes -1 here, which is ignored.
    if (voice < 0 || voice >= kMaxVoices) return;
    std::shared_ptr<AudioClip> last;  // freed after the lock is given back
    {
        std::lock_guard<std::mutex> guard(S().lock);
        last = std::move(S().voices[voice].clip);
        S().voices[voice] = Voice{};
    }
}

// The index is not checked, so callers test for a negative voice first.
AudioEngine::Voice& AudioEngine::At(int voice) {
    return S().voices[voice];
}

AudioEngine::DeviceMix* AudioEngine::ForDevice() {
    State& s = S();
    // Stored here so that mixing through the DeviceMix finds the master group without asking for
    // the current state.
    s.master = AudioMixer::Master();
    return &s;
}

std::mutex& AudioEngine::Lock(DeviceMix& mix) {
    return mix.lock;
}

void AudioEngine::MixLocked(float* out, int frames, int channels, int rate) {
    State& s = S();
    s.master = AudioMixer::Master();
    MixLocked(s, out, frames, channels, rate);
}

void AudioEngine::MixLocked(DeviceMix& mix, float* out, int frames, int channels, int rate) {
    if (channels <= 0 || rate <= 0) return;
    for (Voice& v : mix.voices) {
        if (!v.used || !v.playing || v.paused || !v.clip) continue;
        const AudioClip& clip = *v.clip;
        const int clipFrames = clip.samples();
        const int cc = clip.channels();
        const int16_t* data = clip.Pcm().data();
        constexpr float k = AudioClip::kSampleScale;
        if (clipFrames <= 0) {
            v.playing = false;
            continue;
        }
        AudioMixerGroup* group = v.group ? v.group : mix.master;
        const float gain = v.gain * group->EffectiveGainLocked();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5, at pitch 2 by 1.
        const double step = static_cast<double>(v.pitch) * clip.frequency() / rate;
        for (int f = 0; f < frames; ++f) {
            // Linear interpolation between neighbouring frames; a loop reads across its seam.
            int i0 = static_cast<int>(v.position);
            float frac = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // Past the last frame a loop blends into frame 0, while a single play repeats the last
            // frame, so the read stays inside the data.
            if (i1 >= clipFrames) i1 = v.loop ? 0 : clipFrames - 1;
            float* o = out + static_cast<size_t>(f) * channels;
            // With one channel on either side, the clip's channels are averaged and the result
            // goes to every output channel.
            if (cc == 1 || channels == 1) {
                float s = 0;
                for (int c = 0; c < cc; ++c) {
                    float a = data[i0 * cc + c] * k, b = data[i1 * cc + c] * k;
                    s += a + (b - a) * frac;
                }
                s = s / cc * gain;
                for (int c = 0; c < channels; ++c) o[c] += s;
            } else {
                for (int c = 0; c < channels; ++c) {
                    // Outputs beyond two repeat the pair: even channels take the clip's first
                    // channel, odd ones its second.
                    int from = c % 2;
                    float a = data[i0 * cc + from] * k, b = data[i1 * cc + from] * k;
                    o[c] += (a + (b - a) * frac) * gain;
                }
            }
            if (!MoveOn(v, step, clipFrames)) break;
        }
    }
}

void AudioEngine::AdvanceLocked(double seconds) {
    for (Voice& v : S().voices) {
        if (!v.used || !v.playing || v.paused || !v.clip) continue;
        // Half a second at pitch 2 of a 44100 Hz clip moves on by 44100 frames.
        MoveOn(v, seconds * v.pitch * v.clip->frequency(), v.clip->samples());
    }
}

void AudioEngine::RecordPlay(const std::string& clip, float pitch, float gain,
                             const std::string& group) {
    S().plays.push_back({clip, pitch, Time::unscaledTime(), gain, group});
}
std::vector<PlayRecord> AudioEngine::Plays() {
    return S().plays;
}
void AudioEngine::ClearPlays() {
    S().plays.clear();
}

// Voices stay reserved and keep their clips, so the sources' indices remain valid and a later Play
// can use them.
void AudioEngine::StopAll() {
    std::lock_guard<std::mutex> guard(S().lock);
    for (Voice& v : S().voices) {
        v.playing = false;
        v.position = 0;
    }
}

bool AudioEngine::Silent() {
    return S().silent;
}
void AudioEngine::SetSilent(bool silent) {
    S().silent = silent;
}

}  // namespace engine

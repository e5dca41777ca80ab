#pragma once
// The playback state shared by the main thread and the audio thread: a fixed table of voices
// (one per AudioSource that has played), the mixing of them with resampling, the silent
// clock, and the list of plays for the run report. Every access takes the one lock; the
// mixing itself allocates nothing.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;

struct PlayRecord {
    std::string clip;
    float pitch;
    double time = 0;    // unscaled seconds of the run when it started
    float gain = 1.0f;  // what it was heard at: its volume times its mixer groups' (0: silent)
    std::string group;  // the mixer group it played into
};

class AudioEngine {
  public:
    static constexpr int kMaxVoices = 128;

    struct Voice {
        bool used = false;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float gain = 1.0f;  // the source's volume, 0 when muted
        float pitch = 1.0f;
        double position = 0;              // in clip frames
        std::shared_ptr<AudioClip> clip;  // replaced only on the main thread, under the lock
        AudioMixerGroup* group = nullptr;
    };

    // The state the sound device mixes from (a member of the run's AudioState). The audio
    // thread never reaches the engine's state through Current(): the device takes this on the
    // main thread when it opens (the state ends only after the device has closed) and mixes
    // through it.
    class DeviceMix;
    static DeviceMix* ForDevice();
    static std::mutex& Lock(DeviceMix& mix);
    static void MixLocked(DeviceMix& mix, float* out, int frames, int channels, int rate);

    static std::mutex& Lock();
    // Returns a free voice index, or -1 when all are taken.
    static int Acquire();
    static void Release(int voice);
    static Voice& At(int voice);  // under the lock

    // Mixes every playing voice, added onto `out` (interleaved float frames at `rate`).
    static void MixLocked(float* out, int frames, int channels, int rate);
    // The silent backend's clock: positions move on by `seconds`.
    static void AdvanceLocked(double seconds);

    static void RecordPlay(const std::string& clip, float pitch, float gain = 1.0f,
                           const std::string& group = "Master");
    static std::vector<PlayRecord> Plays();
    static void ClearPlays();
    static void StopAll();

    static bool Silent();
    static void SetSilent(bool silent);
};

}  // namespace engine

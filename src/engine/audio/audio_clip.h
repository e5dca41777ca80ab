#pragma once
// A sound decoded once into 16-bit samples at its own rate (interleaved, one or two channels):
// the files hold 16-bit sound, and half the memory of floats. Sources resample it while they
// play, so the pitch changes speed and length.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // Loads a WAV or OGG file from the data folder; the same path gives the same clip.
    // Logs an error and returns null when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view relativePath);
    // A clip from samples made in code (-1 to 1, kept at 16 bits; beyond is clipped).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    static void ClearCache();

    // The file name without folder and extension ("sounds/Catch.ogg" is "Catch").
    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return rate; }
    int samples() const { return frameCount; }  // frames, per channel
    float length() const { return rate > 0 ? static_cast<float>(frameCount) / rate : 0.0f; }
    // The samples as stored, and as floats (-1 to 1) for a reader that inspects them.
    const std::vector<int16_t>& Pcm() const { return data; }
    std::vector<float> Data() const;
    static constexpr float kSampleScale = 1.0f / 32768.0f;

  private:
    static std::shared_ptr<AudioClip> Make(std::string name, std::vector<int16_t> samples,
                                           int channels, int frequency);
    std::string clipName;
    std::vector<int16_t> data;
    int channelCount = 1;
    int rate = 44100;
    int frameCount = 0;
};

}  // namespace engine

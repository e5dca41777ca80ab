#pragma once
// 16-bit PCM WAV files for the sound synthesiser and the content tests.
#include <cstdint>
#include <string>
#include <vector>

namespace joytools {

struct Wav {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved when channels > 1

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

bool WriteWav(const std::string& path, const Wav& wav, std::string* error = nullptr);
// Accepts only 16-bit PCM (what the synthesiser writes); skips unknown chunks.
bool ReadWav(const std::string& path, Wav& out, std::string* error = nullptr);

}  // namespace joytools

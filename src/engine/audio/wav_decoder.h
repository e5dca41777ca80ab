#pragma once
// Reads a RIFF WAVE file held in memory into 16-bit samples: PCM of 8, 16, 24 or 32 bits and
// IEEE floats of 32 or 64 bits (plain or in the extensible format), any number of channels,
// of which the first two are kept. Only whole sample frames count; a data chunk cut short is
// read as far as it goes, and none at all is an empty result (no error).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;              // 1 or 2
    int frequency = 0;
};

// False, with the reason in `error`, for a file that is not a WAVE file this can read.
bool DecodeWav(const std::vector<uint8_t>& file, WavSound& out, std::string& error);

}  // namespace engine

// WAV reading of untrusted bytes (the sounds of the data folder).
#include <cstdint>
#include <vector>

#include "engine/audio/wav_decoder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    const std::vector<uint8_t> file(data, data + size);
    engine::WavSound sound;
    std::string error;
    if (!engine::DecodeWav(file, sound, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(sound.channels == 1 || sound.channels == 2);
    FUZZ_CHECK(sound.frequency > 0);
    FUZZ_CHECK(sound.samples.size() % sound.channels == 0);
    // Never more samples than the file has bytes (8-bit sound is one byte a sample).
    FUZZ_CHECK(sound.samples.size() <= size);
    return 0;
}

/*
 * Walks the chunks of a RIFF file in memory, keeps the fields of the format chunk and converts the
 * first data chunk after it to interleaved 16-bit samples. The byte readers assemble little-endian
 * integers, and Sample picks a conversion by width and type. The helpers check no bounds, so
 * DecodeWav must settle lengths and encoding before it calls them.
 */
#include "engine/audio/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Full scale is 32768, so -1.0 gives -32768, while 1.0 would give 32768 and is clamped to 32767.
int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0), -32768L, 32767L));
}

// One sample of `bytes` bytes at `p` as a 16-bit sample.
int16_t Sample(const uint8_t* p, int bytes, bool isFloat) {
    if (isFloat) {
        if (bytes == 4) {
            float f;
            std::memcpy(&f, p, 4);
            return FromFloat(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(d);
    }
    switch (bytes) {
        case 1:
            // Silence is 128: byte 0 gives -32768, 128 gives 0 and 255 gives 32512.
            return static_cast<int16_t>((p[0] - 128) * 256);  // 8-bit PCM is unsigned
        case 2:
            return static_cast<int16_t>(U16(p));
        default:  // 24 and 32 bits: the top 16 bits
            // For 24 bits this reads bytes 1 and 2, for 32 bits bytes 2 and 3; the lower bytes are
            // dropped without rounding.
            return static_cast<int16_t>(U16(p + bytes - 2));
    }
}

}  // namespace

bool DecodeWav(const std::vector<uint8_t>& file, WavSound& out, std::string& error) {
    out = {};
    const uint8_t* data = file.data();
    const size_t size = file.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const uint32_t declared = U32(chunk + 4);
        const size_t body = at + 8;
        // The declared length may run past the file. The loop condition keeps body within size, so
        // the subtraction cannot wrap.
        const size_t length = std::min<size_t>(declared, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) break;
            format = U16(data + body);
            channels = U16(data + body + 2);
            frequency = U32(data + body + 4);
            bits = U16(data + body + 14);
            // The extensible form holds the real format code at offset 24. A chunk too short for
            // it keeps kExtensible, which the encoding check below rejects.
            if (format == kExtensible && length >= 26) format = U16(data + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Samples cannot be read before their format is known, so this ends in the error about
            // a missing format.
            if (!haveFormat) break;
            const bool isFloat = format == kFloat;
            const bool pcmBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
            if (!(format == kPcm && pcmBits) && !(isFloat && (bits == 32 || bits == 64))) {
                error = "an unsupported WAVE encoding (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits)";
                return false;
            }
            if (channels == 0 || frequency == 0 || frequency > 1000000) {
                error = "a WAVE file without channels or rate";
                return false;
            }
            const int bytes = bits / 8;
            // Not zero after the checks above. For 16-bit stereo it is 4, so 10 bytes of data give
            // 2 frames and the last 2 bytes are ignored.
            const size_t frameBytes = static_cast<size_t>(bytes) * channels;
            const size_t frames = length / frameBytes;
            out.channels = std::min<int>(channels, 2);
            out.frequency = static_cast<int>(frequency);
            out.samples.resize(frames * out.channels);
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < out.channels; ++c)
                    out.samples[f * out.channels + c] =
                        Sample(data + body + f * frameBytes + c * bytes, bytes, isFloat);
            return true;
        }
        // Chunks are padded to an even length.
        at = body + declared + (declared & 1u);
        if (at < body) break;  // overflow
    }
    error = haveFormat ? "a WAVE file without data" : "a WAVE file without a format";
    return false;
}

}  // namespace engine

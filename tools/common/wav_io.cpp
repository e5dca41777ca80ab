/*
 * Stores and loads 16-bit PCM as RIFF/WAVE bytes, put together and taken apart in little-endian
 * order by small helpers, so the host's byte order does not matter. Writing builds the whole file
 * in memory, saves it under a temporary name and renames it. Reading loads the whole file and
 * walks its chunks up to the first data chunk, which must come after the format chunk.
 */
#include "common/wav_io.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace joytools {
namespace {

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}
uint32_t Get32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

bool WriteWav(const std::string& path, const Wav& wav, std::string* error) {
    if (wav.channels < 1 || wav.sampleRate < 1) return Fail(error, "bad WAV format for " + path);
    const uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint16_t(wav.channels));
    Put32(out, uint32_t(wav.sampleRate));
    // Bytes per second, then bytes per frame: 88200 and 2 for mono at 44100 Hz.
    Put32(out, uint32_t(wav.sampleRate * wav.channels * 2));
    Put16(out, uint16_t(wav.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : wav.samples) Put16(out, uint16_t(s));
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary);
        if (!f) return Fail(error, "cannot create " + temp);
        f.write(out.data(), std::streamsize(out.size()));
        if (!f) return Fail(error, "cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(error, "cannot rename " + temp);
    return true;
}

bool ReadWav(const std::string& path, Wav& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot open " + path);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return Fail(error, path + ": not a RIFF/WAVE file");
    Wav wav;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint32_t size = Get32(p + pos + 4);
        const size_t body = pos + 8;
        // body is at most n here, so the subtraction cannot wrap.
        if (size > n - body) return Fail(error, path + ": chunk runs past the end");
        if (std::memcmp(p + pos, "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, path + ": short fmt chunk");
            if (Get16(p + body) != 1 || Get16(p + body + 14) != 16)
                return Fail(error, path + ": not 16-bit PCM");
            wav.channels = Get16(p + body + 2);
            wav.sampleRate = int(Get32(p + body + 4));
            // A rate of 2^31 or more turns negative in the int and is refused here too.
            if (wav.channels < 1 || wav.sampleRate < 1) return Fail(error, path + ": bad format");
            haveFormat = true;
        } else if (std::memcmp(p + pos, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, path + ": data before fmt");
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = int16_t(Get16(p + body + 2 * i));
            // out changes only here, so a failed read leaves the caller's sound alone.
            out = std::move(wav);
            return true;
        }
        // Chunks start on even offsets: one of 5 bytes is followed by a pad byte, so the next
        // begins 14 bytes after this one.
        pos = body + size + (size & 1);
    }
    return Fail(error, path + ": no data chunk");
}

}  // namespace joytools

// Levels a spoken clip for the data folder: voice_tool <in.wav> <out.ogg> <reference.wav>
// Trims the silence the speech synthesiser leaves before and after the words, fades the two
// ends over a few milliseconds (no click), and scales the clip so that its loudness (RMS) is
// the same for every clip, never letting a peak pass -1 dBFS; then encodes it as Ogg Vorbis
// (the reference is the levelled clip, for the content tests). `voice_tool --measure FILE...`
// prints each clip's (WAV or Ogg Vorbis) length, peak and RMS level; `voice_tool --compare
// REFERENCE.wav ENCODED.ogg` how far an encoding is from its reference.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ogg_io.h"
#include "common/wav_io.h"

namespace {

constexpr double kTargetRmsDb = -18.0;
constexpr double kPeakCeilingDb = -1.5;  // the encoding may add a few tenths of a dB
constexpr double kSilenceDb = -45.0;     // below this a sample counts as silence
constexpr double kPadSeconds = 0.03;     // kept before and after the words
constexpr double kFadeSeconds = 0.008;

void Measure(const joytools::Wav& wav, double& peak, double& rms) {
    peak = 0;
    double sum = 0;
    for (int16_t s : wav.samples) {
        const double v = s / 32768.0;
        peak = std::max(peak, std::abs(v));
        sum += v * v;
    }
    rms = wav.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(wav.samples.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--measure") == 0) {
        for (int i = 2; i < argc; ++i) {
            joytools::Wav wav;
            std::string error;
            if (!joytools::ReadSound(argv[i], wav, &error)) {
                std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
                return 1;
            }
            double peak = 0, rms = 0;
            Measure(wav, peak, rms);
            std::printf("%s %.2f s peak %.1f dBFS rms %.1f dBFS\n", argv[i], wav.Seconds(),
                        joytools::Db(peak), joytools::Db(rms));
        }
        return 0;
    }
    // --compare REFERENCE.wav ENCODED.ogg: how far the encoding is from the sound it was made
    // of (length, level, peak, and the seam's and the inside's step error).
    if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) {
        joytools::Wav reference, encoded;
        std::vector<uint8_t> bytes;
        std::string error;
        std::ifstream in(argv[3], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        double peak = 0;
        if (!joytools::ReadWav(argv[2], reference, &error) ||
            !joytools::DecodeOgg(bytes, encoded, &peak, &error)) {
            std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
            return 1;
        }
        const joytools::EncodingCheck c = joytools::CompareEncoding(reference, encoded, peak);
        std::printf(
            "%s %zu/%zu frames rms %+.2f dB peak %.1f dBFS seam step error %.4f inside "
            "%.4f error %.1f dBFS at the ends %.1f dBFS %zu bytes\n",
            argv[3], c.encodedFrames, c.sourceFrames, c.encodedRmsDb - c.sourceRmsDb,
            joytools::Db(c.encodedPeak), c.seamStepError, c.largestStepError, c.errorDb,
            c.edgeErrorDb, bytes.size());
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: voice_tool <in.wav> <out.ogg> <reference.wav> | --measure "
                     "FILE... | --compare REFERENCE.wav ENCODED.ogg\n");
        return 2;
    }
    joytools::Wav wav;
    std::string error;
    if (!joytools::ReadWav(argv[1], wav, &error)) {
        std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
        return 1;
    }
    if (wav.channels != 1 || wav.samples.empty()) {
        std::fprintf(stderr, "voice_tool: %s is not a mono clip with sound in it\n", argv[1]);
        return 1;
    }
    const int16_t threshold = static_cast<int16_t>(32767.0 * std::pow(10.0, kSilenceDb / 20.0));
    size_t first = 0, last = wav.samples.size();
    while (first < last && std::abs(wav.samples[first]) < threshold) ++first;
    while (last > first && std::abs(wav.samples[last - 1]) < threshold) --last;
    if (first == last) {
        std::fprintf(stderr, "voice_tool: %s holds only silence\n", argv[1]);
        return 1;
    }
    const size_t pad = static_cast<size_t>(kPadSeconds * wav.sampleRate);
    first = first > pad ? first - pad : 0;
    last = std::min(wav.samples.size(), last + pad);
    std::vector<int16_t> words(wav.samples.begin() + static_cast<long>(first),
                               wav.samples.begin() + static_cast<long>(last));
    wav.samples = std::move(words);

    double peak = 0, rms = 0;
    Measure(wav, peak, rms);
    const double gain = std::min(std::pow(10.0, kTargetRmsDb / 20.0) / rms,
                                 std::pow(10.0, kPeakCeilingDb / 20.0) / peak);
    const size_t fade = static_cast<size_t>(kFadeSeconds * wav.sampleRate);
    const size_t n = wav.samples.size();
    for (size_t i = 0; i < n; ++i) {
        double v = wav.samples[i] * gain;
        const size_t edge = std::min(i, n - 1 - i);
        if (edge < fade) v *= static_cast<double>(edge) / static_cast<double>(fade);
        wav.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    if (!joytools::WriteCheckedOgg(argv[2], argv[3], wav, false, &error)) {
        std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

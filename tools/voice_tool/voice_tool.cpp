// Levels a spoken clip for the data folder: voice_tool <in.wav> <out.wav>
// Trims the silence the speech synthesiser leaves before and after the words, fades the two
// ends over a few milliseconds (no click), and scales the clip so that its loudness (RMS) is
// the same for every clip, never letting a peak pass -1 dBFS. `voice_tool --measure FILE...`
// prints each clip's length, peak and RMS level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/wav_io.h"

namespace {

constexpr double kTargetRmsDb = -18.0;
constexpr double kPeakCeilingDb = -1.0;
constexpr double kSilenceDb = -45.0;  // below this a sample counts as silence
constexpr double kPadSeconds = 0.03;  // kept before and after the words
constexpr double kFadeSeconds = 0.008;

double Db(double linear) {
    return linear > 0 ? 20.0 * std::log10(linear) : -200.0;
}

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
            if (!joytools::ReadWav(argv[i], wav, &error)) {
                std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
                return 1;
            }
            double peak = 0, rms = 0;
            Measure(wav, peak, rms);
            std::printf("%s %.2f s peak %.1f dBFS rms %.1f dBFS\n", argv[i], wav.Seconds(),
                        Db(peak), Db(rms));
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: voice_tool <in.wav> <out.wav> | --measure FILE...\n");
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
    if (!joytools::WriteWav(argv[2], wav, &error)) {
        std::fprintf(stderr, "voice_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Synthesises one WAV (16-bit PCM, 44.1 kHz, mono) from a recipe: sound_tool <recipe.json>
// <out.wav>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "common/wav_io.h"
#include "synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_tool <recipe.json> <out.wav>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
    if (recipe.is_discarded()) {
        std::fprintf(stderr, "sound_tool: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    joytools::Wav wav;
    try {
        const std::vector<float> samples = joytools::RenderRecipe(recipe);
        wav.sampleRate = joytools::kSampleRate;
        wav.samples.reserve(samples.size());
        for (float s : samples)
            wav.samples.push_back(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_tool: %s: %s\n", argv[1], e.what());
        return 1;
    }
    std::string error;
    if (!joytools::WriteWav(argv[2], wav, &error)) {
        std::fprintf(stderr, "sound_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

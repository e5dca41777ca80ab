// Synthesises one sound (16-bit, 44.1 kHz, mono) from a recipe and encodes it as Ogg Vorbis:
// sound_tool <recipe.json> <out.ogg> <reference.wav>
// The reference is the sound as synthesised, for the content tests to hold the encoding to. A
// music recipe, or one with "loop": true, is a loop: its seam is checked as well.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "common/ogg_io.h"
#include "common/wav_io.h"
#include "synth.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sound_tool <recipe.json> <out.ogg> <reference.wav>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
    if (recipe.is_discarded()) {
        std::fprintf(stderr, "sound_tool: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    joytools::Wav wav;
    bool loop = false;
    try {
        const std::vector<float> samples = joytools::RenderRecipe(recipe);
        wav.sampleRate = joytools::kSampleRate;
        wav.samples.reserve(samples.size());
        for (float s : samples)
            wav.samples.push_back(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
        loop = recipe.contains("music") || recipe.value("loop", false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_tool: %s: %s\n", argv[1], e.what());
        return 1;
    }
    std::string error;
    if (!joytools::WriteCheckedOgg(argv[2], argv[3], wav, loop, &error)) {
        std::fprintf(stderr, "sound_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

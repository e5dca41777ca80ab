// Every sound of the data folder as built: Ogg Vorbis, each as close to the sound it was made
// of as the build promises, the effects short and quiet at their ends, the loops seamless.
#if __has_include("common/ogg_io.h")
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "common/ogg_io.h"
#include "common/wav_io.h"
#include "content/content_paths.h"
#include "engine/audio/audio_clip.h"
#include "engine/storage/paths.h"
#include "support/engine_fixture.h"

using contenttest::DataPath;
using contenttest::SourcePath;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kEffects = {
    "Catch",         "DropOff",       "Boing",         "GameOver",      "Tavro_Gameover",
    "Liftoff_Tramp", "Liftoff_Cloud", "Zimmi_Noice_1", "Zimmi_Noice_2", "Zimmi_Noice_3",
    "Tavro_Noice_1", "Tavro_Noice_2", "Snuffin_Bark",  "Fennick_Bark",  "LilSis",
    "Fireworks",     "CameraClick",   "PaletteClick"};
const std::vector<std::string> kMusic = {"Music_MainMenu", "Music_GamePlay"};

// The engine's state for the app's own clip loader, on the built data folder.
class SoundFiles : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    }
};

// The sound as the app decodes it.
joytools::Wav Load(const std::string& name) {
    joytools::Wav wav;
    const auto clip = engine::AudioClip::Load("sounds/" + name + ".ogg");
    EXPECT_TRUE(clip) << name;
    if (!clip) return wav;
    wav.sampleRate = clip->frequency();
    wav.channels = clip->channels();
    wav.samples = clip->Pcm();
    return wav;
}

int Peak(const joytools::Wav& wav) {
    int peak = 0;
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

double Db(int amplitude) {
    return 20 * std::log10(std::max(1, amplitude) / 32767.0);
}

// How alike `b` is to `a` when moved by `lag` samples: 1 the same, 0 unrelated.
double Likeness(const joytools::Wav& a, const joytools::Wav& b, int lag) {
    double ab = 0, aa = 0, bb = 0;
    const auto n = static_cast<long>(std::min(a.samples.size(), b.samples.size()));
    for (long i = std::max(0L, -static_cast<long>(lag)); i < n && i + lag < n; ++i) {
        const double x = a.samples[static_cast<size_t>(i)],
                     y = b.samples[static_cast<size_t>(i + lag)];
        ab += x * y, aa += x * x, bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The sounds that repeat: the music and every recipe that says it loops.
std::vector<std::string> Loops() {
    std::vector<std::string> loops = kMusic;
    for (const auto& entry : fs::directory_iterator(SourcePath("assets/sounds"))) {
        std::ifstream in(entry.path());
        const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
        if (recipe.is_object() && recipe.value("loop", false))
            loops.push_back(entry.path().stem().string());
    }
    return loops;
}

// Every sound made (a recipe's or a voice clip's) is in the data folder under its own name as
// Ogg Vorbis, nothing else is there, and the app's decoder gives the sound as made: the same
// rate and length to the sample, in step with it, the RMS level within half a dB, no sample at
// full scale.
TEST_F(SoundFiles, EverySoundIsOggVorbisAndDecodesToTheSoundItWasMadeOf) {
    std::set<std::string> made, shipped;
    for (const auto& entry : fs::directory_iterator(JOY_SOUND_REFERENCE_DIR))
        made.insert(entry.path().stem().string());
    for (const auto& entry : fs::directory_iterator(DataPath("sounds"))) {
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path().filename();
        shipped.insert(entry.path().stem().string());
    }
    EXPECT_EQ(shipped, made);
    EXPECT_GE(shipped.size(), 130u);
    for (const std::string& name : made) {
        SCOPED_TRACE(name);
        joytools::Wav reference;
        std::string error;
        ASSERT_TRUE(joytools::ReadWav(std::string(JOY_SOUND_REFERENCE_DIR) + "/" + name + ".wav",
                                      reference, &error))
            << error;
        const joytools::Wav decoded = Load(name);
        EXPECT_EQ(decoded.sampleRate, reference.sampleRate);
        EXPECT_EQ(decoded.channels, reference.channels);
        EXPECT_EQ(decoded.Frames(), reference.Frames());
        EXPECT_NEAR(joytools::Db(joytools::RmsOf(decoded)),
                    joytools::Db(joytools::RmsOf(reference)), 0.5);
        EXPECT_LT(Peak(decoded), 32767) << "clipped";
        // In step with it: the decoded sound is most like the sound as made where neither is
        // moved (a decoder's delay or padding at the start would move it: an effect would start
        // late, a loop's seam would fall elsewhere).
        const double inStep = Likeness(reference, decoded, 0);
        EXPECT_GT(inStep, 0.9) << "the decoded sound is shifted";
        for (const int lag : {-1, 1})
            EXPECT_GT(inStep, Likeness(reference, decoded, lag)) << "the decoded sound is shifted";
    }
}

TEST_F(SoundFiles, EffectsAreShortNormalisedAndStartAndEndInSilence) {
    for (const auto& name : kEffects) {
        const joytools::Wav wav = Load(name);
        ASSERT_FALSE(wav.samples.empty()) << name;
        EXPECT_GT(wav.Seconds(), 0.05) << name;
        EXPECT_LT(wav.Seconds(), 3.0) << name;
        const double peak = Db(Peak(wav));
        EXPECT_LE(peak, -2.5) << name << " leaves no headroom";
        EXPECT_GE(peak, -7.0) << name << " is too quiet next to the others";
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(int(wav.samples.front())), 330) << name;
        EXPECT_LT(std::abs(int(wav.samples.back())), 330) << name;
    }
}

TEST_F(SoundFiles, MusicLoopsLastHalfAMinuteUnderTheEffects) {
    for (const auto& name : kMusic) {
        const joytools::Wav wav = Load(name);
        EXPECT_GE(wav.Seconds(), 30.0) << name;
        EXPECT_LE(wav.Seconds(), 40.0) << name;
        EXPECT_LT(Db(Peak(wav)), -6.0) << name << " should sit under the effects";
    }
}

// Where a loop repeats, its last sample runs into its first: as decoded, that step must look
// like any other step of the sound (the music's and the brushes' loops).
TEST_F(SoundFiles, EveryLoopJoinsWithoutAJumpAsDecoded) {
    const std::vector<std::string> loops = Loops();
    EXPECT_GE(loops.size(), 9u) << "the music and the brushes' loops";
    for (const auto& name : loops) {
        SCOPED_TRACE(name);
        const joytools::Wav wav = Load(name);
        ASSERT_GT(wav.samples.size(), 1000u);
        std::vector<int> steps;
        for (size_t i = 1; i < wav.samples.size(); ++i)
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), typicalLargeStep);
    }
}

}  // namespace
#endif

// Every sound the game and the menu ask for, as built into the data folder.
#if __has_include("common/wav_io.h")
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/wav_io.h"
#include "content/content_paths.h"
#include "engine/audio/wav_decoder.h"
#include "engine/storage/file_io.h"

using contenttest::DataPath;

namespace {

const std::vector<std::string> kEffects = {
    "Catch",         "DropOff",       "Boing",         "GameOver",      "Tavro_Gameover",
    "Liftoff_Tramp", "Liftoff_Cloud", "Zimmi_Noice_1", "Zimmi_Noice_2", "Zimmi_Noice_3",
    "Tavro_Noice_1", "Tavro_Noice_2", "Snuffin_Bark",  "Fennick_Bark",  "LilSis",
    "Fireworks",     "CameraClick",   "PaletteClick"};
const std::vector<std::string> kMusic = {"Music_MainMenu", "Music_GamePlay"};

joytools::Wav Load(const std::string& name) {
    joytools::Wav wav;
    std::string error;
    EXPECT_TRUE(joytools::ReadWav(DataPath("sounds/" + name + ".wav"), wav, &error)) << error;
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

// SDL decodes them on desktops and the engine's own reader in the browser: the same samples.
TEST(SoundFiles, SdlAndTheEngineReadEveryNamedSoundAlike) {
    std::vector<std::string> all = kEffects;
    all.insert(all.end(), kMusic.begin(), kMusic.end());
    for (const auto& name : all) {
        SDL_AudioSpec wavFormat;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        const std::string path = DataPath("sounds/" + name + ".wav");
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length), nullptr)
            << name << ": " << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, 44100) << name;
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB) << name;
        EXPECT_GT(length, 0u) << name;
        std::vector<int16_t> sdlSamples(length / 2);
        std::memcpy(sdlSamples.data(), buffer, sdlSamples.size() * 2);
        SDL_FreeWAV(buffer);
        std::string error;
        auto bytes = engine::ReadFileBytes(path, error);
        ASSERT_TRUE(bytes) << error;
        engine::WavSound ours;
        ASSERT_TRUE(engine::DecodeWav(*bytes, ours, error)) << name << ": " << error;
        EXPECT_EQ(ours.channels, wavFormat.channels) << name;
        EXPECT_EQ(ours.frequency, wavFormat.freq) << name;
        EXPECT_TRUE(ours.samples == sdlSamples) << name;
    }
}

TEST(SoundFiles, EffectsAreShortNormalisedAndStartAndEndInSilence) {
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

TEST(SoundFiles, MusicLoopsLastHalfAMinuteAndJoinWithoutAJump) {
    for (const auto& name : kMusic) {
        const joytools::Wav wav = Load(name);
        ASSERT_GT(wav.samples.size(), 2u) << name;
        EXPECT_GE(wav.Seconds(), 30.0) << name;
        EXPECT_LE(wav.Seconds(), 40.0) << name;
        EXPECT_LT(Db(Peak(wav)), -6.0) << name << " should sit under the effects";
        // The wrap from the last sample to the first must look like any other step of the music.
        std::vector<int> steps;
        for (size_t i = 1; i < wav.samples.size(); ++i)
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), typicalLargeStep) << name;
    }
}

}  // namespace
#endif

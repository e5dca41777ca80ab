/*
 * Tests the engine's audio from loading clips to mixing them, on sound files it writes itself. The
 * fixture puts a one-second ramp WAV in a temporary data folder, and StartAudio builds a headless
 * app whose scene holds one source playing it. Timing tests then step frames and watch that
 * source, while the mixing test calls the mixer directly and compares output samples with values
 * computed from the ramp. What was played is read back from captured log lines and from the app's
 * JSON report. The device test runs the module without an app, and the last test needs no fixture
 * at all.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Low byte first, whatever the host's byte order, because WAV fields are little-endian.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// A 16-bit PCM mono WAV of `samples`.
void WriteWav(const fs::path& path, const std::vector<int16_t>& samples, int rate) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Two bytes a sample. The RIFF size adds the 36 bytes that follow it before the samples: 4 for
    // "WAVE", 24 for the format chunk, 8 for the data chunk's header. The 8000-sample ramp gives
    // 16000 and 16036.
    uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(rate));
    // Bytes per second, then bytes per frame and bits per sample. All three follow from mono
    // 16-bit, so they must change together if the format does.
    Put32(out, uint32_t(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    // The cast keeps the two's complement bits, so -1 is written as ff ff.
    for (int16_t s : samples) Put16(out, uint16_t(s));
}

// Encodes mono float samples as Ogg Vorbis with libvorbisenc (linked with the tests).
bool WriteOgg(const fs::path& path, const std::vector<float>& samples, int rate) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto writePage = [&](const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.5f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codes;
    // A Vorbis stream must open with these three packets in this order. Flushing afterwards forces
    // them out even if the page isn't full, so that audio starts on a page of its own.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) writePage(page);
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // Up to 1024 samples a round. 11025 samples make ten full rounds and one of 785; the next
        // round has n at 0, which tells the encoder that the input is over.
        int n = int(std::min<size_t>(1024, samples.size() - done));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            std::copy(samples.begin() + long(done), samples.begin() + long(done) + n, buffer[0]);
            done += size_t(n);
        }
        vorbis_analysis_wrote(&vd, n);  // 0 marks the end
        // One round may yield no block or several, since the encoder holds samples back until a
        // block is complete. After the end mark the last packet carries the end-of-stream flag,
        // and the outer loop stops only once the page with that flag is written.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup: the block and the encoder state refer to the info, so
    // the info goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bool(out);
}

class AudioTest : public enginetest::EngineFixture {
  protected:
    fs::path folder;
    // Not owned: the scene's object holds the component. It is null until StartAudio has run, and
    // must not be used once its object is destroyed.
    AudioSource* source = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // The test's name is part of the path, so tests running side by side in separate processes
        // don't share files. Anything left by an earlier run is removed first.
        folder =
            fs::temp_directory_path() /
            ("joy_audio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // One second at 8 kHz: a ramp, so resampled output can be checked sample by sample.
        std::vector<int16_t> ramp(8000);
        // The highest value is 7999 * 4 = 31996, which still fits in 16 bits.
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i * 4);
        WriteWav(folder / "sounds" / "Beep.wav", ramp, 8000);
        Paths::SetDataFolder(folder);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(folder);
    }

    // The scene callback runs during Start, so `source` is ready with its clip when this returns.
    // The name in startScene must match the registered one.
    void StartAudio() {
        AppConfig config;
        config.headless = true;
        config.startScene = "Test";
        SceneManager::Register(1000, "Test", [this](engine::Scene& s) {
            source = s.CreateGameObject("Speaker")->AddComponent<AudioSource>();
            source->SetClip(AudioClip::Load("sounds/Beep.wav"));
        });
        app = NewApplication(config);
        app->AddModule(std::make_unique<AudioModule>(true));
        ASSERT_TRUE(app->Start());
    }

    // Frames until the source stops (at most `limit` seconds).
    double SecondsUntilSilent(double limit = 20) {
        // Counts whole frames of 1/60 s, so a result can be off by up to one frame. The limit
        // keeps a source that never stops from hanging the test; a paused source counts as silent
        // too.
        int frames = 0;
        while (source->isPlaying() && frames < limit * 60) {
            Step(1);
            ++frames;
        }
        return frames / 60.0;
    }

    nlohmann::json Report() {
        fs::path path = folder / "report.json";
        EXPECT_TRUE(app->WriteReport(path.string()));
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
};

TEST_F(AudioTest, ClipsLoadFromTheDataFolderOnce) {
    // Captures from the start, so the count of three errors below also proves that the good loads
    // logged none.
    LogCapture log;
    auto clip = AudioClip::Load("sounds/Beep.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_NEAR(clip->Data()[100], 400 / 32768.0f, 1e-6f);
    // Loading the same path again gives the very same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::Load("sounds/Beep.wav"), clip);

    // Ogg Vorbis: half a second of a 440 Hz tone at 22.05 kHz decodes to the same length.
    std::vector<float> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / 22050);
    ASSERT_TRUE(WriteOgg(folder / "music" / "Tone.ogg", tone, 22050));
    auto ogg = AudioClip::Load("music/Tone.ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->name(), "Tone");
    EXPECT_EQ(ogg->frequency(), 22050);
    EXPECT_EQ(ogg->channels(), 1);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
    float peak = 0;
    for (float v : ogg->Data()) peak = std::max(peak, std::abs(v));
    // Vorbis is lossy, so the peak is compared loosely.
    EXPECT_NEAR(peak, 0.5f, 0.05f);

    std::ofstream(folder / "sounds" / "Broken.wav") << "not a wave";
    std::ofstream(folder / "sounds" / "Broken.ogg") << "not a vorbis stream";
    for (const char* bad : {"sounds/Missing.wav", "sounds/Broken.wav", "sounds/Broken.ogg"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(AudioClip::Load(bad), nullptr);
    }
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Audio: cannot load clip sounds/Missing.wav (no such file)");
    // Only the start is compared, as the reason in the brackets is left open here.
    EXPECT_EQ(errors[2].rfind("Audio: cannot load clip sounds/Broken.ogg (", 0), 0u);
}

TEST_F(AudioTest, FilesThatHoldNoSoundAreRefusedWithTheirReason) {
    fs::create_directories(folder / "sounds" / "Folder.wav");
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that opened
    // it without checking the file type first would hang.
    enginetest::TrapFifo fifo(folder / "sounds" / "Pipe.wav");
    ASSERT_TRUE(fifo.Made());
    // A well-formed header with zero bytes of samples, so it is refused for being empty and not
    // for being malformed.
    WriteWav(folder / "sounds" / "Empty.wav", {}, 8000);
    const std::pair<const char*, const char*> cases[] = {
        {"sounds/Folder.wav", "Audio: cannot load clip sounds/Folder.wav (not a regular file)"},
        {"sounds/Pipe.wav", "Audio: cannot load clip sounds/Pipe.wav (not a regular file)"},
        {"sounds/Empty.wav", "Audio: empty sound data (sounds/Empty.wav)"},
    };
    for (const auto& [file, error] : cases) {
        SCOPED_TRACE(file);
        // A fresh capture for each case, so each file must log exactly its one error.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(file), nullptr);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{error});
    }
    EXPECT_FALSE(fifo.Released()) << "a load waited for a writer";
}

TEST_F(AudioTest, PitchChangesHowLongAClipPlays) {
    struct Case {
        float pitch, heard, seconds;
    };
    // The duration is the one-second clip divided by the clamped pitch: 5 is heard as 3 and lasts
    // 1/3 s, 0.01 is heard as 0.1 and lasts 10 s, which stays within the 20 s limit of
    // SecondsUntilSilent.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f},   {2.0f, 2.0f, 0.5f},
        {0.5f, 0.5f, 2.0f},   {5.0f, 3.0f, 1 / 3.0f},  // clamped to 3
        {0.01f, 0.1f, 10.0f},                          // clamped to 0.1
    };
    StartAudio();
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(source->pitch(), c.heard);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(SecondsUntilSilent(), c.seconds, 1.0 / 60 + 1e-6);
    }
    auto info = log.Texts(LogLevel::Info);
    // The log shows the clamped pitch, so the request for 0.01 appears as 0.10.
    EXPECT_EQ(std::count(info.begin(), info.end(), "Audio: play Beep pitch 2.00"), 1);
    EXPECT_EQ(std::count(info.begin(), info.end(), "Audio: play Beep pitch 0.10"), 1);

    nlohmann::json sounds = Report()["sounds"];
    // One report entry for each Play, in the order played.
    ASSERT_EQ(sounds.size(), std::size(cases));
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i]["clip"], "Beep");
        EXPECT_NEAR(sounds[i]["pitch"].get<double>(), cases[i].heard, 1e-6);
    }
}

TEST_F(AudioTest, PlayRestartsLoopRepeatsStopAndPauseHold) {
    StartAudio();
    source->Play();
    StepSeconds(0.6);
    EXPECT_NEAR(source->time(), 0.6f, 0.02f);
    source->Play();  // again while playing: from the start
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    StepSeconds(0.6);
    EXPECT_TRUE(source->isPlaying());  // 1.2 s after the first start
    // 0.6 s of the restarted second are gone, so 0.4 s remain. Without the restart the clip would
    // have ended already.
    EXPECT_NEAR(SecondsUntilSilent(), 0.4, 1.0 / 60 + 1e-6);

    source->SetLoop(true);
    source->Play();
    StepSeconds(2.5);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s of a one-second loop is two full rounds and a half.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    StepSeconds(0.5);
    source->UnPause();
    // Had time run on during the pause, the loop would have wrapped to about 0 instead of staying
    // at 0.5.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Destroy(source->gameObject());  // the voice goes with its source
    Step(1);
    // Three calls of Play, three entries: UnPause adds none, and the entries outlive the destroyed
    // source.
    EXPECT_EQ(Report()["sounds"].size(), 3u);
}

TEST_F(AudioTest, MixingResamplesAndAppliesVolumes) {
    StartAudio();
    // 0.25 s output at the clip's own rate: pitch 2 reads every second frame of the ramp.
    const int frames = 2000, channels = 2;
    std::vector<float> out(frames * channels, 0.0f);
    source->SetPitch(2);
    source->SetVolume(0.5f);
    source->Play();
    {
        // MixLocked expects its caller to hold this lock; the block releases it before the source
        // is used again.
        std::lock_guard<std::mutex> guard(AudioEngine::Lock());
        AudioEngine::MixLocked(out.data(), frames, channels, 8000);
    }
    for (int f : {0, 1, 777, 1999}) {
        SCOPED_TRACE(f);
        // Output frame f reads ramp frame 2f, whose value is 2f * 4, at half volume. For f = 777
        // that is frame 1554, value 6216, heard as 3108 / 32768.
        float expected = 0.5f * (2 * f * 4) / 32768.0f;
        EXPECT_NEAR(out[f * 2], expected, 1e-6f);
        EXPECT_NEAR(out[f * 2 + 1], expected, 1e-6f);  // mono to both sides
    }
    // 2000 output frames at pitch 2 use up 4000 clip frames, half of the clip.
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    // Between frames at pitch 0.5, halved again by the master group.
    AudioMixer::Master()->SetVolume(0.5f);
    source->SetPitch(0.5f);
    source->Play();
    // Cleared so that samples of the previous mix can't pass for new output.
    std::fill(out.begin(), out.end(), 0.0f);
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock());
        AudioEngine::MixLocked(out.data(), 4, channels, 8000);
    }
    // Output frame 1 lies at clip position 0.5, where interpolation gives 2. Source and master
    // volume, each 0.5, multiply to 0.25.
    EXPECT_NEAR(out[1 * 2], 0.25f * 2.0f / 32768.0f, 1e-7f);  // halfway between 0 and 4

    AudioMixer::Master()->SetMute(true);
    std::fill(out.begin(), out.end(), 0.0f);
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock());
        AudioEngine::MixLocked(out.data(), frames, channels, 8000);
    }
    // The ramp has no negative samples, so a maximum of zero means that the whole buffer is
    // silent.
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

    // The end of a non-looping clip: the rest of the buffer stays silent.
    AudioMixer::Master()->SetMute(false);
    source->SetPitch(1);
    source->Play();
    // 10000 frames for a clip of 8000, so the last 2000 lie past its end.
    std::vector<float> longer(10000 * channels, 0.0f);
    {
        std::lock_guard<std::mutex> guard(AudioEngine::Lock());
        AudioEngine::MixLocked(longer.data(), 10000, channels, 8000);
    }
    EXPECT_NEAR(longer[7990 * 2], 0.25f * 7990 * 4 / 32768.0f, 1e-6f);  // source and master at half
    EXPECT_EQ(longer[8500 * 2], 0.0f);
    // Reaching the end inside the mix stops the source; no frame step is needed.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DeviceOpensOnTheDummyDriverAndFallsBackWhenThereIsNone) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    {
        // Set before Startup, since SDL looks at this variable when its audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LogCapture log;
        AudioModule module(false);
        module.Startup();
        EXPECT_TRUE(module.DeviceOpen());
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
        auto clip = AudioClip::Create("Tone", std::vector<float>(4410, 0.1f), 1, 44100);
        AudioSource speaker;
        speaker.SetClip(clip);
        speaker.Play();
        EXPECT_EQ(log.Count("Audio: play Tone pitch 1.00"), 0);  // heard, so not logged
        nlohmann::json report;
        module.WriteReport(report);
        EXPECT_EQ(report["sounds"],
                  nlohmann::json::parse(
                      R"([{"clip":"Tone","gain":1.0,"group":"Master","pitch":1.0,"time":0.0}])"));
        module.Shutdown();
        EXPECT_FALSE(module.DeviceOpen());
    }
    {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        LogCapture log;
        AudioModule module(false);
        module.Startup();
        EXPECT_FALSE(module.DeviceOpen());
        auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The text in the brackets varies, so only the wording around it is checked.
        EXPECT_EQ(warnings[0].rfind("Audio: no sound device (", 0), 0u);
        EXPECT_NE(warnings[0].find("); playing silently"), std::string::npos);
    }
    // A variable that wasn't set before is removed again rather than left empty, so later tests
    // see the original environment.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// Clips keep 16-bit samples: values made in code land on that grid, clipped at full scale.
TEST(AudioClipSamples, CodeMadeSamplesAreKeptAtSixteenBits) {
    const std::vector<float> made{0.5f, -1.0f, 1.0f, -3.0f, 7.0f, 0.1f, std::nanf("")};
    // Values land on steps of 1/32768: 0.1 * 32768 = 3276.8 rounds to 3277. The range is lopsided,
    // so -1 is kept exactly while 1 becomes 32767 / 32768. Values beyond it are clamped, and NaN
    // becomes silence.
    const std::vector<float> kept{
        0.5f, -1.0f, 32767 / 32768.0f, -1.0f, 32767 / 32768.0f, 3277 / 32768.0f, 0.0f};
    auto clip = AudioClip::Create("Made", made, 1, 8000);
    ASSERT_EQ(clip->samples(), static_cast<int>(made.size()));
    const std::vector<float> data = clip->Data();
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_FLOAT_EQ(data[i], kept[i]) << i;
}

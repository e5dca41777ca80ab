// The spoken words: one voice at a time on its own mixer group, a newer prompt cutting the
// older off, the music lowered while a voice speaks and raised again after, and a missing clip
// told once and skipped.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "presentation/game_fixture.h"
#include "shell/audio_manager.h"

using namespace engine;

namespace {

class VoiceTest : public gametest::GameFixture {
  protected:
    AudioManager* manager = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        build = [this](engine::Scene& s) {
            manager = s.CreateGameObject("Audio")->AddComponent<AudioManager>();
            Sound music;
            music.name = "Music_GamePlay";
            music.clips = {gametest::Clip("music")};
            music.volume = 0.4f;
            music.loop = true;
            music.group = AudioManager::kMusicGroup;
            Sound tap;
            tap.name = "ButtonTap";
            tap.clips = {gametest::Clip("tap")};
            tap.group = AudioManager::kEffectsGroup;
            manager->sounds = {music, tap};
        };
        StartEngine();
    }
    std::vector<AudioSource*> PlayingOn(const char* group) {
        std::vector<AudioSource*> playing;
        std::vector<AudioSource*> sources;
        manager->gameObject()->GetComponents(sources);
        for (AudioSource* s : sources)
            if (s->isPlaying() && s->outputAudioMixerGroup() == AudioMixer::Group(group))
                playing.push_back(s);
        return playing;
    }
    float MusicVolume() { return manager->sounds[0].source->volume(); }
};

TEST_F(VoiceTest, OneVoiceAtATimeTheNewestWinsAndTheMusicDucksUnderIt) {
    manager->Play("Music_GamePlay");
    manager->Play("ButtonTap");
    EXPECT_EQ(manager->sounds[0].source->outputAudioMixerGroup(), AudioMixer::Group("Music"));
    EXPECT_EQ(manager->sounds[1].source->outputAudioMixerGroup(), AudioMixer::Group("Effects"));
    Step();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);

    manager->Speak("Voice_BabySister");  // 4 s of words
    Step(6);
    manager->Speak("Voice_WellPlayed");  // the newer prompt, about a second
    Step();
    const auto voices = PlayingOn("Voice");
    ASSERT_EQ(voices.size(), 1u) << "two voices at once";
    EXPECT_EQ(voices[0]->clip()->name(), "Voice_WellPlayed");
    StepSeconds(0.3);
    EXPECT_NEAR(MusicVolume(), 0.4f * manager->musicDuck, 1e-4) << "the music is not lowered";
    EXPECT_TRUE(manager->sounds[0].source->isPlaying());

    StepSeconds(1.5);  // the voice has ended; the music comes back up
    EXPECT_TRUE(PlayingOn("Voice").empty());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
}

TEST_F(VoiceTest, AMissingClipIsToldOnceAndNothingSpeaks) {
    Log::ClearProblems();
    manager->Speak("Voice_NoSuchWords");
    manager->Speak("Voice_NoSuchWords");
    Step();
    EXPECT_TRUE(PlayingOn("Voice").empty());
    int told = 0;
    for (const auto& line : Log::Problems())
        if (line.text.find("no voice clip Voice_NoSuchWords") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
}

}  // namespace

/*
 * Checks how the audio manager turns its list of named sounds into sources and picks a clip for
 * each request. The tests fill the list while the scene is built, start the engine, then ask for
 * sounds by name and compare the engine's record of played clips. Requests go through one manager,
 * and its in-order counter is shared by all entries, so the order of calls matters within a test.
 */
#include "shell/audio_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "presentation/game_fixture.h"

using namespace engine;
using gametest::Clip;
using gametest::PlayedClips;

namespace {

// Volume and pitch both differ from 1, so a source that merely kept such plain values would fail
// the configuration check.
Sound MakeSound(const std::string& name, std::vector<std::string> clipNames, bool loop = false) {
    Sound s;
    s.name = name;
    for (const auto& c : clipNames) s.clips.push_back(gametest::Clip(c));
    s.volume = 0.5f;
    s.pitch = 1.5f;
    s.loop = loop;
    return s;
}

class AudioManagerTest : public gametest::GameFixture {
  protected:
    AudioManager* manager = nullptr;
    GameObject* managerObject = nullptr;

    // The list is captured by value because the build function is stored and run later, when the
    // argument may be gone. Entries are assigned after the component is added, so the manager has
    // to create its sources later than that.
    void StartWith(std::vector<Sound> sounds) {
        build = [this, sounds](engine::Scene& s) {
            managerObject = s.CreateGameObject("Audio");
            manager = managerObject->AddComponent<AudioManager>();
            manager->sounds = sounds;
        };
        StartEngine();
    }
};

TEST_F(AudioManagerTest, EachEntryGetsItsOwnConfiguredSourceOnTheManagersObject) {
    StartWith({MakeSound("Music_GamePlay", {"music"}, true), MakeSound("Catch", {"c1", "c2"})});
    ASSERT_EQ(AudioManager::Instance.Get(), manager);
    ASSERT_EQ(manager->sounds.size(), 2u);
    for (const Sound& s : manager->sounds) {
        ASSERT_TRUE(s.source);
        EXPECT_EQ(s.source->gameObject(), managerObject);
        EXPECT_EQ(s.source->clip(), s.clips.front());
        EXPECT_FLOAT_EQ(s.source->volume(), 0.5f);
        EXPECT_FLOAT_EQ(s.source->pitch(), 1.5f);
        EXPECT_EQ(s.source->loop(), s.name == "Music_GamePlay");
        EXPECT_NE(s.source->outputAudioMixerGroup(), nullptr);
    }
    EXPECT_NE(manager->sounds[0].source.Get(), manager->sounds[1].source.Get());
}

// Four calls on three clips use the counter values 0, 1, 2, 0 and leave it at 1. The two-clip
// entry then plays t1 and wraps to 0, and the next z0 leaves it at 1 again.
TEST_F(AudioManagerTest, PlayInOrderCyclesWithOneCounterSharedByAllEntries) {
    StartWith({MakeSound("Zimmi_Noice", {"z0", "z1", "z2"}), MakeSound("Tavro_Noice", {"t0", "t1"}),
               MakeSound("Single", {"only"})});
    for (int i = 0; i < 4; ++i) manager->PlayInOrder("Zimmi_Noice");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"z0", "z1", "z2", "z0"}));

    // The counter is 1 now: the next entry starts from its clip 1 and hands back 0.
    AudioEngine::ClearPlays();
    manager->PlayInOrder("Tavro_Noice");
    EXPECT_EQ(manager->clipCount, 0);
    manager->PlayInOrder("Zimmi_Noice");
    // The counter is 1 but this entry has a single clip, so the index has to be brought into range
    // before it is used.
    manager->PlayInOrder("Single");
    manager->PlayInOrder("Single");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"t1", "z0", "only", "only"}));
}

// With even odds, 60 draws miss one of three clips about once in ten billion runs. The second
// Catch entry holds a clip of its own, which would show up in the set if it were ever chosen.
TEST_F(AudioManagerTest, PlayPicksEveryClipAtRandomAndOnlyTheFirstOfTwoSameNamedEntries) {
    StartWith({MakeSound("Catch", {"a", "b", "c"}), MakeSound("Catch", {"never"}),
               MakeSound("Boing", {"boing"})});
    for (int i = 0; i < 60; ++i) manager->Play("Catch");
    std::set<std::string> seen;
    for (const auto& c : PlayedClips()) seen.insert(c);
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    AudioEngine::ClearPlays();
    for (int i = 0; i < 5; ++i) manager->Play("Boing");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>(5, "boing"));
}

TEST_F(AudioManagerTest, PlayingAPlayingSoundRestartsItFromTheBeginning) {
    Sound longSound = MakeSound("Long", {});
    longSound.clips.push_back(
        AudioClip::Create("long", std::vector<float>(441000, 0.0f), 1, 44100));
    longSound.pitch = 1.0f;
    StartWith({longSound});
    AudioSource* source = manager->sounds[0].source.Get();
    manager->Play("Long");
    Step(60);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.5f);
    manager->Play("Long");
    EXPECT_LT(source->time(), 0.1f);
    EXPECT_TRUE(source->isPlaying());
}

// The missing name is asked for through both methods, hence two warnings. An entry without clips
// also has to get through start-up, where there is no first clip to hand to its source.
TEST_F(AudioManagerTest, UnknownNamesAndEmptyEntriesWarnAndPlayNothing) {
    StartWith({MakeSound("Empty", {})});
    LogCapture log;
    manager->Play("Missing");
    manager->PlayInOrder("Missing");
    manager->Play("Empty");
    EXPECT_EQ(log.Count("AudioManager: no sound named Missing"), 2);
    EXPECT_TRUE(log.Contains("AudioManager: sound Empty has no clips"));
    EXPECT_TRUE(PlayedClips().empty());
}

// Both managers know a Catch sound but with different clips, so the clip played tells which one
// answered.
TEST_F(AudioManagerTest, ASecondManagerRemovesItsOwnObjectAndTheFirstStays) {
    Ref<GameObject> secondRef;
    build = [&](engine::Scene& s) {
        managerObject = s.CreateGameObject("Audio");
        manager = managerObject->AddComponent<AudioManager>();
        manager->sounds = {MakeSound("Catch", {"first"})};
        GameObject* second = s.CreateGameObject("Audio2");
        second->AddComponent<AudioManager>()->sounds = {MakeSound("Catch", {"second"})};
        secondRef.Reset(second);
    };
    StartEngine();
    // The extra object is checked after a full frame, which gives its removal time to take effect;
    // the Ref then reads as empty.
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    AudioManager::Instance->Play("Catch");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"first"});
}

// Equal sizes of set and list mean that no name is listed twice. This needs no engine, so it runs
// without the fixture.
TEST(AudioManagerNames, TheListHoldsEverySoundTheGameAsksForOnce) {
    const auto& names = AudioManager::AllSoundNames();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* n : {"Catch", "DropOff", "Liftoff_Tramp", "Liftoff_Cloud", "Fireworks",
                          "CameraClick", "Tavro_Gameover", "Music_MainMenu"})
        EXPECT_EQ(unique.count(n), 1u) << n;
}

}  // namespace

// The parents' corner as the app assembles it: each setting's effect, its default and its hold
// over a restart, the play-time limit's break across launches of one day (and not the next),
// starting pages over and deleting the app's pictures, each behind its question.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/break_scene.h"
#include "app/menu_scene.h"
#include "app/page_content.h"
#include "app/page_picker_scene.h"
#include "app/parents_corner_scene.h"
#include "app/play_time.h"
#include "app/scene_catalogue.h"
#include "coloringbook/screenshot.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/services/web_browser.h"
#include "engine/storage/file_io.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_module.h"
#include "shell/audio_manager.h"
#include "shell/gate_manager.h"
#include "shell/parent_settings.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/journal/page_journal.h"

namespace {

namespace fs = std::filesystem;
using Volume = ParentSettings::Volume;

class Corner : public apptest::AppFixture {
  protected:
    enginetest::TempFolder pictures;

    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
        application.AddModule(std::make_unique<engine::AudioModule>(true));
        application.AddModule(std::make_unique<PlayTimeModule>());
        application.AddModule(std::make_unique<ParentSettingsModule>());
    }
    // A run of the app's own scenes from `start`; the folders are set again for every run.
    void Run(const std::string& start, const std::string& today = "2027-03-01") {
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        engine::WebBrowser::SetHeadless(true);
        engine::WebBrowser::ClearOpenedUrls();
        PlayTime::SetTodayForTests(today);
        RegisterScenes();
        engine::AppConfig config;
        config.headless = true;
        config.startScene = start;
        app = NewApplication(config);
        AddModules(*app);
        ASSERT_TRUE(app->Start());
        Step(2);
    }
    // The store between runs, in the test's own folder.
    void StoreBetweenRuns() {
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::PlayerPrefs::ResetForTests(saveFolder.Path());
    }
    ParentsCorner& TheCorner() {
        return *Scene().Find("ParentsCorner")->GetComponent<ParentsCorner>();
    }
    void Press(const std::string& name) {
        engine::GameObject* object = Scene().Find(name);
        ASSERT_TRUE(object) << name;
        object->GetComponent<engine::Button>()->Press();
        Step();
    }
    double Figure(const char* name) { return engine::Report::Number(name); }
};

// Every setting starts at its default, changes through its control, and reads back so after a
// restart; a hand-edited store reads as the nearest allowed value.
TEST_F(Corner, SettingsHaveDefaultsAndHoldOverARestart) {
    Run(std::string(kParentsCornerSceneName));
    for (Volume v : {Volume::Music, Volume::Effects, Volume::Voice})
        EXPECT_EQ(ParentSettings::GetVolume(v), 1.0f);
    EXPECT_TRUE(ParentSettings::SpokenWords());
    EXPECT_TRUE(ParentSettings::ColourMarks());
    EXPECT_EQ(ParentSettings::PlayTimeLimitMinutes(), 0);
    EXPECT_EQ(Figure("parentsCornerShown"), 1);

    Press("SettingsChoice");
    Scene().Find("Volume0")->GetComponent<engine::Slider>()->SetValue(0.25f);
    Scene().Find("Volume2")->GetComponent<engine::Slider>()->SetValue(0.0f);
    Press("SpokenWords");
    Press("ColourMarks");
    Press("ColourMarks");
    Press("Limit30");
    EXPECT_EQ(Figure("settingsChanged"), 6);
    EXPECT_FLOAT_EQ(engine::AudioMixer::Group("Music")->volume(), 0.25f) << "applied at once";
    StopEngine();

    Run(std::string(kMenuSceneName));
    EXPECT_FLOAT_EQ(ParentSettings::GetVolume(Volume::Music), 0.25f);
    EXPECT_FLOAT_EQ(ParentSettings::GetVolume(Volume::Effects), 1.0f);
    EXPECT_FLOAT_EQ(ParentSettings::GetVolume(Volume::Voice), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioMixer::Group("Music")->volume(), 0.25f) << "applied at start";
    EXPECT_FALSE(ParentSettings::SpokenWords());
    EXPECT_TRUE(ParentSettings::ColourMarks());
    EXPECT_EQ(ParentSettings::PlayTimeLimitMinutes(), 30);

    struct Stored {
        int limit;
        int reads;
    };
    for (Stored c :
         {Stored{-5, 0}, Stored{7, 15}, Stored{40, 30}, Stored{50, 60}, Stored{999, 60}}) {
        engine::PlayerPrefs::SetInt("PlayTimeLimit", c.limit);
        EXPECT_EQ(ParentSettings::PlayTimeLimitMinutes(), c.reads) << c.limit;
    }
    engine::PlayerPrefs::SetFloat("MusicVolume", 3.0f);
    EXPECT_EQ(ParentSettings::GetVolume(Volume::Music), 1.0f);
    engine::PlayerPrefs::SetFloat("MusicVolume", -1.0f);
    EXPECT_EQ(ParentSettings::GetVolume(Volume::Music), 0.0f);
}

// A volume of 0 silences its group and only that one: the report's sounds show what each play
// was heard at.
TEST_F(Corner, AVolumeOfZeroSilencesItsGroupInTheReport) {
    for (Volume silent : {Volume::Music, Volume::Effects, Volume::Voice}) {
        SCOPED_TRACE(ParentSettings::GroupName(silent));
        Run(std::string(kParentsCornerSceneName));
        Press("SettingsChoice");
        for (Volume v : {Volume::Music, Volume::Effects, Volume::Voice})
            Scene()
                .Find("Volume" + std::to_string(static_cast<int>(v)))
                ->GetComponent<engine::Slider>()
                ->SetValue(v == silent ? 0.0f : 1.0f);
        // The app's own sounds: the menu music, a catch, a spoken word.
        engine::AudioEngine::ClearPlays();
        AudioManager* audio = AudioManager::Instance.Get();
        ASSERT_TRUE(audio);
        audio->Play("Music_MainMenu");
        audio->Play("Catch");
        audio->Speak("Voice_WellPlayed");
        const auto plays = engine::AudioEngine::Plays();
        ASSERT_EQ(plays.size(), 3u);
        std::set<std::string> groups;
        for (const engine::PlayRecord& p : plays) {
            groups.insert(p.group);
            if (p.group == ParentSettings::GroupName(silent))
                EXPECT_EQ(p.gain, 0.0f) << p.clip;
            else
                EXPECT_GT(p.gain, 0.2f) << p.clip;
        }
        EXPECT_EQ(groups.size(), 3u) << "one play in each group";
        StopEngine();
    }
}

// The limit's break: it comes when the day's time is used up, opens again at a restart the same
// day, is gone the next day; the corner does not count; the gate lifts it and the day's count
// starts again.
TEST_F(Corner, TheBreakComesAtTheLimitAndHoldsForTheDay) {
    engine::PlayerPrefs::SetInt("PlayTimeLimit", 15);
    engine::PlayerPrefs::SetString(PlayTime::kDayKey, "2027-03-01");
    engine::PlayerPrefs::SetFloat(PlayTime::kSecondsKey, 15 * 60 - 2.0f);
    engine::PlayerPrefs::Save();
    Run(std::string(kMenuSceneName));
    StepSeconds(1.0);
    EXPECT_EQ(Scene().name(), kMenuSceneName);
    StepSeconds(1.5);
    EXPECT_EQ(Scene().name(), kBreakSceneName) << "at the limit";
    EXPECT_EQ(Figure("timeLimitReached"), 1);
    StepSeconds(5);
    EXPECT_EQ(Scene().name(), kBreakSceneName) << "and nothing but the gate leads on";
    StopEngine();

    Run(std::string(kPagePickerSceneName));  // the same day, another launch
    EXPECT_EQ(Scene().name(), kBreakSceneName);
    StopEngine();

    Run(std::string(kParentsCornerSceneName));  // a parent's time is not the child's
    StepSeconds(2);
    EXPECT_EQ(Scene().name(), kParentsCornerSceneName);
    StopEngine();

    Run(std::string(kMenuSceneName), "2027-03-02");  // the next day
    StepSeconds(2);
    EXPECT_EQ(Scene().name(), kMenuSceneName);
    EXPECT_NEAR(PlayTime::SecondsToday(), 2.0, 0.1);
    StopEngine();

    // The gate's right answer lifts it: the menu opens, and the day's count starts again.
    StoreBetweenRuns();
    engine::PlayerPrefs::SetString(PlayTime::kDayKey, "2027-03-03");
    engine::PlayerPrefs::SetFloat(PlayTime::kSecondsKey, 20 * 60);
    engine::PlayerPrefs::Save();
    Run(std::string(kMenuSceneName), "2027-03-03");
    ASSERT_EQ(Scene().name(), kBreakSceneName);
    GateManager* gate = engine::FindObjectOfType<GateManager>(true);
    ASSERT_TRUE(gate);
    gate->onPassed.Invoke();
    Step(2);
    EXPECT_EQ(Scene().name(), kMenuSceneName);
    EXPECT_LT(PlayTime::SecondsToday(), 1.0);
}

// Start over and delete ask first; "no" keeps everything, "yes" removes the page's work or only
// the pictures the app made.
TEST_F(Corner, StartingOverAndDeletingAskFirstAndTouchOnlyWhatTheySay) {
    // Two painted pages and three pictures, one of them a parent's own.
    std::vector<fs::path> work;
    for (const char* name : {"castle", "unicorn"}) {
        auto page = PageContent::MakeRecord(name);
        auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
        ASSERT_TRUE(files);
        ASSERT_TRUE(engine::WriteFileAtomic(files->UserChangesFile(), {1, 2, 3, 4}));
        ASSERT_TRUE(engine::WriteFileAtomic(
            files->UserIconFile(),
            engine::PngCodec::Encode(engine::Image(40, 30, {9, 9, 9, 255}))));
        ASSERT_TRUE(engine::WriteFileAtomic(
            Tintwork::Canvas::Journal::JournalFileFor(files->UserChangesFile()), {5, 6}));
        work.push_back(files->UserChangesFile());
    }
    const fs::path album = pictures / Screenshot::kAlbum;
    const engine::Image picture(8, 6, {30, 60, 90, 255});
    for (const char* n : {"1.png", "2.png"})
        ASSERT_TRUE(engine::WriteFileAtomic(
            album / n, engine::PngCodec::Encode(picture, false, -1, engine::Gallery::PngMark())));
    ASSERT_TRUE(engine::WriteFileAtomic(album / "holiday.png", engine::PngCodec::Encode(picture)));

    Run(std::string(kParentsCornerSceneName));
    Press("SettingsChoice");
    for (int i = 0; i < 500 && TheCorner().AppPictures() < 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(TheCorner().AppPictures(), 2);

    Press("StartOverAll");
    ASSERT_TRUE(Scene().Find("Confirm"));
    Press("ConfirmNo");
    EXPECT_FALSE(Scene().Find("Confirm"));
    EXPECT_TRUE(fs::exists(work[0]) && fs::exists(work[1])) << "no keeps";

    Press("StartOverOne");
    EXPECT_TRUE(Scene().Find("StartOver_castle"));
    EXPECT_FALSE(Scene().Find("StartOver_garden")) << "only painted pages";
    Press("StartOver_castle");
    Press("ConfirmYes");
    EXPECT_FALSE(fs::exists(work[0]));
    EXPECT_FALSE(fs::exists(Tintwork::Canvas::Journal::JournalFileFor(work[0])))
        << "an old history would come back";
    EXPECT_TRUE(fs::exists(work[1]));

    Press("StartOverAll");
    Press("ConfirmYes");
    EXPECT_FALSE(fs::exists(work[1]));
    EXPECT_EQ(Figure("pagesStartedOver"), 2);

    Press("DeletePictures");
    Press("ConfirmYes");
    for (int i = 0; i < 500 && Figure("picturesDeleted") == 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Figure("picturesDeleted"), 2);
    for (int i = 0; i < 500 && TheCorner().AppPictures() != 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(TheCorner().AppPictures(), 0) << "counted again after the deletion";
    EXPECT_FALSE(fs::exists(album / "1.png"));
    EXPECT_TRUE(fs::exists(album / "holiday.png")) << "a parent's own picture stays";
}

// The channel: one of the corner's two choices; home goes back through the panels to the menu.
TEST_F(Corner, TheChannelChoiceOpensTheLinkAndHomeGoesBackAStepAtATime) {
    auto page = PageContent::MakeRecord("garden");
    ASSERT_TRUE(engine::WriteFileAtomic(
        dynamic_cast<Tintwork::Canvas::Configs::IUserFiles&>(*page).UserChangesFile(), {1}));
    Run(std::string(kParentsCornerSceneName));
    Press("ChannelChoice");
    ASSERT_EQ(engine::WebBrowser::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::WebBrowser::OpenedUrls()[0], TheCorner().channelUrl);
    Press("SettingsChoice");
    Press("StartOverOne");
    Press("Home");
    EXPECT_FALSE(Scene().Find("PageChooser"));
    EXPECT_TRUE(Scene().Find("Settings"));
    Press("Home");
    EXPECT_TRUE(Scene().Find("Choices"));
    Press("Home");
    Step(2);
    EXPECT_EQ(Scene().name(), kMenuSceneName);
}

// Spoken words off: the game's voice says nothing, whatever it is asked; on again, it speaks.
TEST_F(Corner, SpokenWordsOffSilenceTheVoice) {
    Run(std::string(kParentsCornerSceneName));
    AudioManager* audio = AudioManager::Instance.Get();
    ASSERT_TRUE(audio);
    for (const bool on : {false, true}) {
        ParentSettings::SetSpokenWords(on);
        engine::AudioEngine::ClearPlays();
        audio->Speak("Voice_WellPlayed");
        Step();
        const auto plays = engine::AudioEngine::Plays();
        EXPECT_EQ(plays.size(), on ? 1u : 0u) << on;
        if (on && !plays.empty()) {
            EXPECT_EQ(plays[0].group, "Voice");
        }
    }
}

}  // namespace

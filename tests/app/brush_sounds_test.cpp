// The sound of painting: every brush's own sound starts with the finger's first move on the
// page and is gone within 0.3 s of the lift; the fill bloops as it pours; none is louder than
// the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/app_fixture.h"
#include "app/coloring_brush_sounds.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/game_content.h"
#include "common/ogg_io.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"

namespace {

// Adds audio to the screen modules, so that injected touches reach the brushes and the sounds they
// cause can be asked for by clip name.
class BrushSoundsTest : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
        application.AddModule(std::make_unique<engine::AudioModule>(true));
    }
};

// Takes each brush through one whole stroke: held still, first move, drag, lift, silence. The
// brushes come from the sound table itself, so a new entry there is tested without a change here.
TEST_F(BrushSoundsTest, EachBrushSoundsFromItsFirstMoveUntilJustAfterTheLift) {
    build = BuildColoringScene;
    StartEngine();
    Step(2);
    BrushSounds* sounds = engine::FindObjectOfType<BrushSounds>();
    ASSERT_TRUE(sounds);
    ColoringBrushes* brushes = sounds->brushes.Get();
    const glm::vec2 page = glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    for (const auto& [name, file] : sounds->loops) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(brushes->Select(name));
        // The clip's name is the file's name without folder and extension: "sounds/ButtonTap.ogg"
        // has its slash at 6 and its dot at 16, which leaves the 9 letters "ButtonTap". This holds
        // for paths with a single folder.
        const std::string clip =
            file.substr(file.find('/') + 1, file.rfind('.') - file.find('/') - 1);
        engine::Input::InjectTouch(0, page, engine::TouchPhase::Began);
        Step(3);
        EXPECT_EQ(sounds->Sounding(), "") << "a finger held still is silent";
        // The first move past the drag threshold, the one that paints.
        engine::Input::InjectTouch(0, page + glm::vec2(16, 0), engine::TouchPhase::Moved);
        // A single frame, so the sound has to begin in the very frame that handles the move.
        Step();
        EXPECT_EQ(sounds->Sounding(), clip) << "no sound on the first move";
        // Starts at 3 because the finger is already 16 pixels along: the drag goes on from (24, 9)
        // to (160, 60). Its 18 frames also give the level time to reach full volume before it is
        // checked.
        for (int i = 3; i <= 20; ++i) {
            engine::Input::InjectTouch(0, page + glm::vec2(8.0f * i, 3.0f * i),
                                       engine::TouchPhase::Moved);
            Step();
        }
        EXPECT_EQ(sounds->Sounding(), clip);
        EXPECT_FLOAT_EQ(sounds->Level(), BrushSounds::kVolume);
        engine::Input::InjectTouch(0, page + glm::vec2(170, 60), engine::TouchPhase::Ended);
        // Stays -1 if the sound never stops within the 60 frames, which fails the first check
        // below. The count includes the frame just stepped, so silence after the 18th frame gives
        // 0.3 and still passes.
        double silentAfter = -1;
        for (int frame = 0; frame < 60 && silentAfter < 0; ++frame) {
            Step();
            if (sounds->Sounding().empty()) silentAfter = (frame + 1) / 60.0;
        }
        EXPECT_GE(silentAfter, 0.0) << "still sounding a second after the lift";
        EXPECT_LE(silentAfter, 0.3);
        Step(5);
    }
    // The fill pours on the tap.
    ASSERT_TRUE(brushes->Select("fill"));
    // Empties the record of plays, so that a bloop found below can only come from this tap.
    engine::AudioEngine::ClearPlays();
    engine::Input::InjectTouch(0, page, engine::TouchPhase::Began);
    Step();
    engine::Input::InjectTouch(0, page, engine::TouchPhase::Ended);
    Step(3);
    bool bloop = false;
    for (const auto& p : engine::AudioEngine::Plays()) bloop |= p.clip == "Brush_Fill";
    EXPECT_TRUE(bloop);
}

// Peak and loudness of a clip as it plays at `volume`, in dB.
std::pair<double, double> Loudness(const std::string& file, float volume) {
    // A file that cannot be read is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    joytools::Wav wav;
    EXPECT_TRUE(joytools::ReadSound(std::string(JOY_TEST_DATA_DIR) + "/" + file, wav)) << file;
    double peak = 0, sum = 0;
    for (int16_t s : wav.samples) {
        // Dividing by 32768 brings 16-bit samples into -1 to 1; the lowest sample, -32768, gives a
        // peak of exactly 1.
        peak = std::max(peak, std::abs(s / 32768.0));
        sum += (s / 32768.0) * (s / 32768.0);
    }
    // The 1 keeps an empty clip from dividing by zero.
    const double rms = std::sqrt(sum / std::max<size_t>(1, wav.samples.size()));
    // The volume multiplies the amplitude before the logarithm, so a volume of 0.5 lowers both
    // figures by about 6 dB.
    return {20 * std::log10(peak * volume), 20 * std::log10(rms * volume)};
}

// Needs no engine: the BrushSounds made here only supplies its default file names. Peak and
// average are both compared, because a steady loop can have low peaks and still sound louder than
// a short tap.
TEST(BrushSoundsLevel, NoBrushSoundIsLouderThanTheButtons) {
    float tapVolume = 0;
    // Remains 0 when the table has no ButtonTap, and the check below then stops the test before a
    // logarithm of zero.
    for (const SoundEntry& e : GameContent::Sounds())
        if (e.name == "ButtonTap") tapVolume = e.volume;
    ASSERT_GT(tapVolume, 0);
    const auto [tapPeak, tapRms] = Loudness("sounds/ButtonTap.ogg", tapVolume);
    BrushSounds sounds;
    // The one-shot fill and sticker sounds are not in the loop table, so they are listed first by
    // hand.
    std::vector<std::string> files{sounds.fillSound, sounds.stickerSound};
    for (const auto& [name, file] : sounds.loops) files.push_back(file);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto [peak, rms] = Loudness(file, BrushSounds::kVolume);
        EXPECT_LE(peak, tapPeak);
        EXPECT_LE(rms, tapRms);
    }
}

}  // namespace

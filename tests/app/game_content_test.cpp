// The authored game content holds together: every level has its unicorn, sky, ground and
// background; both enemies exist; the presets are playable; every requested sound and every
// character picture is in the data folder.
#include "app/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "arcade/game_texts.h"
#include "arcade/level.h"
#include "common/ogg_io.h"

namespace {

// Looks for a file under the test data folder, with rel counted from that folder's root. It asks
// only whether the path exists, so a damaged or empty picture still passes. The voice test at the
// end goes further and decodes each clip.
bool DataFileExists(const std::string& rel) {
    return std::filesystem::exists(std::filesystem::path(JOY_TEST_DATA_DIR) / rel);
}

TEST(GameContent, EveryLevelHasItsUnicornAndBackground) {
    const auto unicorns = GameContent::UnicornRecords();
    // Must stop the test on a mismatch, because the loop below indexes the records by level
    // number.
    ASSERT_EQ(unicorns.size(), static_cast<size_t>(kLevelColourCount));
    for (int i = 0; i < kLevelColourCount; ++i) {
        const std::string name(LevelName(static_cast<Level>(i)));
        // The order of the records matters as well: record i has to belong to the level whose enum
        // value is i.
        EXPECT_EQ(unicorns[i]->unicornType, name);
        EXPECT_TRUE(DataFileExists("art/backgrounds/BACKGROUND_" + name + ".png")) << name;
        // Three numbered frames per unicorn, counted from 1: a level named Red needs
        // Unicorn_Red_1.png to Unicorn_Red_3.png.
        for (int f = 1; f <= 3; ++f)
            EXPECT_TRUE(
                DataFileExists("art/unicorns/Unicorn_" + name + "_" + std::to_string(f) + ".png"))
                << name;
    }
    std::vector<std::string> enemies;
    for (const auto& e : GameContent::EnemyRecords()) enemies.push_back(e->enemyType);
    // Compares the whole list, so adding, renaming or reordering an enemy means changing this line
    // too.
    EXPECT_EQ(enemies, (std::vector<std::string>{"Icecream", "SootBat"}));
}

TEST(GameContent, PresetsArePlayable) {
    std::set<std::string> ids;
    for (const DifficultySetting& p : GameContent::Presets()) {
        SCOPED_TRACE(p.highScoreID);
        // insert() reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(p.highScoreID).second) << "duplicate id";
        EXPECT_GT(p.minGoal, 0);  // a goal of 0 would end a level at once
        // Strictly less, since the voice test below takes maxGoal as exclusive: 3 and 4 leave the
        // single goal 3, while 3 and 3 would leave none.
        EXPECT_LT(p.minGoal, p.maxGoal);
        EXPECT_GT(p.gravityScale, 0);
        EXPECT_GT(p.xBuffer, 0);
        EXPECT_GT(p.unicornSpawnRate, 0);
        EXPECT_GT(p.enemySpawnRate, 0);
        EXPECT_GE(p.maxUnicorns, 1);
    }
    // These two stop the test on null because both results are dereferenced below.
    ASSERT_NE(GameContent::FindPreset("Regular"), nullptr);
    ASSERT_NE(GameContent::FindPreset("Fast"), nullptr);
    EXPECT_EQ(GameContent::FindPreset("regular"), nullptr);  // ids are exact
    EXPECT_GT(GameContent::FindPreset("Fast")->gravityScale,
              GameContent::FindPreset("Regular")->gravityScale);
}

TEST(GameContent, SkyAndGroundDifferPerLevel) {
    for (int i = 0; i < kLevelColourCount; ++i) {
        // Both alphas must be 1, so a pair that passes all three checks differs in red, green or
        // blue.
        EXPECT_NE(GameContent::SkyColors()[i], GameContent::GroundColors()[i]) << i;
        EXPECT_EQ(GameContent::SkyColors()[i].a, 1.0f);
        EXPECT_EQ(GameContent::GroundColors()[i].a, 1.0f);
    }
}

TEST(GameContent, EveryRequestedSoundIsInTheTableWithItsFiles) {
    const auto& table = GameContent::Sounds();
    for (const std::string& name : GameContent::RequestedSoundNames()) {
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const SoundEntry& e) { return e.name == name; });
        // Ends the test before the end iterator could be dereferenced below.
        ASSERT_NE(it, table.end()) << name;
        // Without this check a sound with no clips would pass, as the loop over its files would
        // run zero times.
        EXPECT_FALSE(it->clips.empty()) << name;
        for (const auto& clip : it->clips) EXPECT_TRUE(DataFileExists(clip)) << clip;
    }
    // Only the music loops.
    for (const SoundEntry& e : table) EXPECT_EQ(e.loop, e.name.rfind("Music_", 0) == 0) << e.name;
}

TEST(GameContent, EveryCharacterHasItsPictures) {
    for (const CharacterArt& c : GameContent::Characters())
        for (const char* pose :
             {"idle_right", "idle_left", "walk_1", "walk_2", "walk_3", "liftoff", "gameover"})
            EXPECT_TRUE(DataFileExists(GameContent::CharacterPicture(c, pose)))
                << c.picturePrefix << " " << pose;
    EXPECT_NE(GameContent::FindCharacter("Tavro"), nullptr);
    EXPECT_EQ(GameContent::FindCharacter("Nobody"), nullptr);
}

}  // namespace

// Every question the game can ask, its praise, its goodbye and the baby sister's news are
// spoken: each clip is in the data folder, of a length one listens through, at one level.
TEST(GameContent, EveryQuestionTheGameCanAskHasItsVoiceAtOneLevel) {
    std::vector<std::string> clips;
    for (const DifficultySetting& p : GameContent::Presets()) {
        // The largest count asked for is maxGoal - 1, so a preset with a higher goal needs more
        // recorded numbers first.
        ASSERT_LE(p.maxGoal - 1, GameTexts::kMaxSpokenCount) << p.highScoreID;
        for (int level = 0; level < kLevelColourCount; ++level)
            for (int left = 1; left < p.maxGoal; ++left)
                clips.push_back(
                    GameTexts::QuestionVoice(Difficulty::Easy, left, static_cast<Level>(level), 0));
    }
    // Nothing left to catch is a question of its own for each level. It depends on no preset, so
    // it is gathered once.
    for (int level = 0; level < kLevelColourCount; ++level)
        clips.push_back(
            GameTexts::QuestionVoice(Difficulty::Easy, 0, static_cast<Level>(level), 0));
    // Runs one step of 5 beyond the longest spoken level, so the clip chosen for a longer level is
    // checked too.
    for (int seconds = 10; seconds <= GameTexts::kLongestSpokenLevel + 5; seconds += 5)
        clips.push_back(
            GameTexts::QuestionVoice(Difficulty::Hard, 0, Level::Red, static_cast<float>(seconds)));
    for (int goal = 1; goal <= 3; ++goal) clips.push_back(GameTexts::PraiseVoice(goal));
    clips.push_back(GameTexts::kGameOverVoice);
    clips.push_back(GameTexts::kBabySisterVoice);
    EXPECT_EQ(GameTexts::QuestionVoice(Difficulty::Hard, 0, Level::Red, 125), "Voice_Avoid");
    EXPECT_EQ(GameTexts::QuestionVoice(Difficulty::Easy, 3, Level::Blue, 0), "Voice_Catch_Blue_3");
    // Presets with overlapping goals add the same clip more than once; it is then simply read
    // again.
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        ASSERT_EQ(clip.rfind("Voice_", 0), 0u);
        joytools::Wav wav;
        std::string error;
        // A clip that can't be read ends the whole test, so the ones after it go unreported. The
        // length and level checks below let the loop carry on.
        ASSERT_TRUE(joytools::ReadSound(std::string(JOY_TEST_DATA_DIR) + "/sounds/" + clip + ".ogg",
                                        wav, &error))
            << error;
        EXPECT_GT(wav.Seconds(), 0.5);
        EXPECT_LT(wav.Seconds(), 6.0);
        // Samples are scaled by 32768 to the range -1 to 1, which makes full scale 0 dB.
        double peak = 0, sum = 0;
        for (int16_t s : wav.samples) {
            peak = std::max(peak, std::abs(s / 32768.0));
            sum += (s / 32768.0) * (s / 32768.0);
        }
        // The mean square is a power, hence 10 and not 20 before the logarithm: a steady 0.125
        // gives 0.015625, about -18.1 dB.
        const double rmsDb = 10 * std::log10(sum / static_cast<double>(wav.samples.size()));
        // -0.9 dB is a peak of about 0.90 of full scale.
        EXPECT_LT(20 * std::log10(peak), -0.9) << "clipped";
        // Accepts -19.5 to -16.5 dB, averaged over the whole clip, so long silence at either end
        // lowers the result.
        EXPECT_NEAR(rmsDb, -18.0, 1.5) << "not levelled with the others";
    }
}

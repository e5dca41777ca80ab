// The authored game content holds together: every level has its unicorn, sky, ground and
// background; both enemies exist; the presets are playable; every requested sound and every
// character picture is in the data folder.
#include "app/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "arcade/level.h"

namespace {

bool DataFileExists(const std::string& rel) {
    return std::filesystem::exists(std::filesystem::path(JOY_TEST_DATA_DIR) / rel);
}

TEST(GameContent, EveryLevelHasItsUnicornAndBackground) {
    const auto unicorns = GameContent::UnicornRecords();
    ASSERT_EQ(unicorns.size(), static_cast<size_t>(kLevelColourCount));
    for (int i = 0; i < kLevelColourCount; ++i) {
        const std::string name(LevelName(static_cast<Level>(i)));
        EXPECT_EQ(unicorns[i]->unicornType, name);
        EXPECT_TRUE(DataFileExists("art/backgrounds/BACKGROUND_" + name + ".png")) << name;
        for (int f = 1; f <= 3; ++f)
            EXPECT_TRUE(
                DataFileExists("art/unicorns/Unicorn_" + name + "_" + std::to_string(f) + ".png"))
                << name;
    }
    std::vector<std::string> enemies;
    for (const auto& e : GameContent::EnemyRecords()) enemies.push_back(e->enemyType);
    EXPECT_EQ(enemies, (std::vector<std::string>{"Icecream", "SootBat"}));
}

TEST(GameContent, PresetsArePlayable) {
    std::set<std::string> ids;
    for (const DifficultySetting& p : GameContent::Presets()) {
        SCOPED_TRACE(p.highScoreID);
        EXPECT_TRUE(ids.insert(p.highScoreID).second) << "duplicate id";
        EXPECT_GT(p.minGoal, 0);  // a goal of 0 would end a level at once
        EXPECT_LT(p.minGoal, p.maxGoal);
        EXPECT_GT(p.gravityScale, 0);
        EXPECT_GT(p.xBuffer, 0);
        EXPECT_GT(p.unicornSpawnRate, 0);
        EXPECT_GT(p.enemySpawnRate, 0);
        EXPECT_GE(p.maxUnicorns, 1);
    }
    ASSERT_NE(GameContent::FindPreset("Regular"), nullptr);
    ASSERT_NE(GameContent::FindPreset("Fast"), nullptr);
    EXPECT_EQ(GameContent::FindPreset("regular"), nullptr);  // ids are exact
    EXPECT_GT(GameContent::FindPreset("Fast")->gravityScale,
              GameContent::FindPreset("Regular")->gravityScale);
}

TEST(GameContent, SkyAndGroundDifferPerLevel) {
    for (int i = 0; i < kLevelColourCount; ++i) {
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
        ASSERT_NE(it, table.end()) << name;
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

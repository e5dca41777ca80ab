#include "app/game_content.h"

#include "shell/parent_settings.h"

namespace {

DifficultySetting MakePreset(MainGameDifficulty kind, float gravityScale, float xBuffer,
                             int minGoal, int maxGoal, float enemySpawnRate, int maxEnemies,
                             float unicornSpawnRate, int maxUnicorns, std::string id,
                             bool canLoseLives) {
    DifficultySetting s;
    s.gameDifficulty = kind;
    s.gravityScale = gravityScale;
    s.xBuffer = xBuffer;
    s.maxGoal = maxGoal;
    s.minGoal = minGoal;
    s.enemySpawnRate = enemySpawnRate;
    s.maxEnemies = maxEnemies;
    s.unicornSpawnRate = unicornSpawnRate;
    s.maxUnicorns = maxUnicorns;
    s.highScoreID = std::move(id);
    s.canLoseLives = canLoseLives;
    return s;
}

}  // namespace

const std::vector<DifficultySetting>& GameContent::Presets() {
    // Both spread their unicorns over the whole width (a window of 7 either side of the
    // character reaches both margins), so a child who stands still catches only the odd one,
    // and neither costs a life for a missed unicorn: a child loses to ice creams, never to
    // not having tried yet. Regular: slow falls one at a time, goals of 5 to 7, a rare ice
    // cream; measured over 20 seeds, a child who never touches reaches at most one goal in
    // two minutes while a slow child passes the first level on every seed. Fast: quicker
    // falls, two at a time, goals of 5 to 7, more ice creams; an idle child lasts over 35 s.
    static const std::vector<DifficultySetting> presets = {
        MakePreset(MainGameDifficulty::Regular, 0.12f, 7.0f, 5, 8, 6.0f, 1, 3.5f, 1, "Regular",
                   false),
        MakePreset(MainGameDifficulty::Fast, 0.22f, 7.0f, 5, 8, 4.0f, 2, 1.5f, 2, "Fast", false),
    };
    return presets;
}

// The match is case-sensitive: "Fast" finds the second preset, "fast" gives null. The pointer
// leads into the static table, so the caller must not delete it.
const DifficultySetting* GameContent::FindPreset(std::string_view id) {
    for (const auto& p : Presets())
        if (p.highScoreID == id) return &p;
    return nullptr;
}

// Each call makes new objects, so a change to one list's records does not show in another list.
// The rows run from Red to Pink in the same order as SkyColors and GroundColors; moving a row here
// means moving it in both of those too.
std::vector<std::shared_ptr<Unicorn>> GameContent::UnicornRecords() {
    // The counter's number takes the unicorn's colour; these match the pictures' coats.
    return {
        std::make_shared<Unicorn>("Red", engine::Color(1.00f, 0.33f, 0.33f)),
        std::make_shared<Unicorn>("Orange", engine::Color(1.00f, 0.61f, 0.00f)),
        std::make_shared<Unicorn>("Yellow", engine::Color(1.00f, 0.88f, 0.10f)),
        std::make_shared<Unicorn>("Green", engine::Color(0.20f, 0.85f, 0.35f)),
        std::make_shared<Unicorn>("Blue", engine::Color(0.00f, 0.58f, 1.00f)),
        std::make_shared<Unicorn>("Purple", engine::Color(0.58f, 0.35f, 0.85f)),
        std::make_shared<Unicorn>("Pink", engine::Color(1.00f, 0.45f, 0.75f)),
    };
}

std::vector<std::shared_ptr<Enemy>> GameContent::EnemyRecords() {
    return {
        std::make_shared<Enemy>("Icecream", engine::Color(0.66f, 0.68f, 0.57f)),
        std::make_shared<Enemy>("SootBat", engine::Color(0.25f, 0.22f, 0.30f)),
    };
}

// The array's size is tied to kLevelColourCount, so surplus rows would not compile. The order of
// the rows is not checked by anything here.
const std::array<engine::Color, kLevelColourCount>& GameContent::SkyColors() {
    // Soft daylight tints of each level's colour.
    static const std::array<engine::Color, kLevelColourCount> sky = {
        engine::Color(1.00f, 0.80f, 0.80f),  // Red
        engine::Color(1.00f, 0.87f, 0.70f),  // Orange
        engine::Color(1.00f, 0.97f, 0.72f),  // Yellow
        engine::Color(0.78f, 0.97f, 0.80f),  // Green
        engine::Color(0.72f, 0.87f, 1.00f),  // Blue
        engine::Color(0.85f, 0.78f, 1.00f),  // Purple
        engine::Color(1.00f, 0.80f, 0.93f),  // Pink
    };
    return sky;
}

// Looked up with the same index as SkyColors, so row n of both has to belong to the same level.
const std::array<engine::Color, kLevelColourCount>& GameContent::GroundColors() {
    // Deeper shades, seen as the new level's world arrives from below.
    static const std::array<engine::Color, kLevelColourCount> ground = {
        engine::Color(0.70f, 0.22f, 0.25f),  // Red
        engine::Color(0.80f, 0.45f, 0.12f),  // Orange
        engine::Color(0.78f, 0.70f, 0.15f),  // Yellow
        engine::Color(0.22f, 0.58f, 0.28f),  // Green
        engine::Color(0.15f, 0.38f, 0.72f),  // Blue
        engine::Color(0.38f, 0.22f, 0.58f),  // Purple
        engine::Color(0.72f, 0.25f, 0.55f),  // Pink
    };
    return ground;
}

const std::vector<SoundEntry>& GameContent::Sounds() {
    static const std::vector<SoundEntry> sounds = {
        {"Music_MainMenu", {"sounds/Music_MainMenu.ogg"}, 0.45f, 1.0f, true, "Music"},
        {"Music_GamePlay", {"sounds/Music_GamePlay.ogg"}, 0.40f, 1.0f, true, "Music"},
        {"Catch", {"sounds/Catch.ogg"}, 0.9f, 1.0f, false},
        {"DropOff", {"sounds/DropOff.ogg"}, 0.8f, 1.0f, false},
        {"Boing", {"sounds/Boing.ogg"}, 0.9f, 1.0f, false},
        {"GameOver", {"sounds/GameOver.ogg"}, 0.9f, 1.0f, false},
        {"Tavro_Gameover", {"sounds/Tavro_Gameover.ogg"}, 0.9f, 1.0f, false},
        {"Liftoff_Tramp", {"sounds/Liftoff_Tramp.ogg"}, 0.8f, 1.0f, false},
        {"Liftoff_Cloud", {"sounds/Liftoff_Cloud.ogg"}, 0.8f, 1.0f, false},
        {"Zimmi_Noice",
         {"sounds/Zimmi_Noice_1.ogg", "sounds/Zimmi_Noice_2.ogg", "sounds/Zimmi_Noice_3.ogg"},
         1.0f,
         1.0f,
         false},
        {"Tavro_Noice",
         {"sounds/Tavro_Noice_1.ogg", "sounds/Tavro_Noice_2.ogg"},
         1.0f,
         1.0f,
         false},
        {"Snuffin_Bark", {"sounds/Snuffin_Bark.ogg"}, 1.0f, 1.0f, false},
        {"Fennick_Bark", {"sounds/Fennick_Bark.ogg"}, 1.0f, 1.0f, false},
        {"LilSis", {"sounds/LilSis.ogg"}, 1.0f, 1.0f, false},
        {"Fireworks", {"sounds/Fireworks.ogg"}, 0.6f, 1.0f, false},
        {"CameraClick", {"sounds/CameraClick.ogg"}, 0.9f, 1.0f, false},
        {"ButtonTap", {"sounds/ButtonTap.ogg"}, 0.7f, 1.0f, false},
        {"KeyTap", {"sounds/PaletteClick.ogg"}, 0.8f, 1.0f, false},
        {"GateTryAgain", {"sounds/GateTryAgain.ogg"}, 0.7f, 1.0f, false},
        {"GateRest", {"sounds/GateRest.ogg"}, 0.7f, 1.0f, false},
        {"PageTurn", {"sounds/PageTurn.ogg"}, 0.7f, 1.0f, false},
        {"SheetNew", {"sounds/SheetNew.ogg"}, 0.7f, 1.0f, false},
    };
    return sounds;
}

std::string GameContent::UnicornPicture(const std::string& unicornType) {
    return (ParentSettings::ColourMarks() ? "Unicorn_" : "UnicornPlain_") + unicornType;
}

const std::vector<std::string>& GameContent::RequestedSoundNames() {
    static const std::vector<std::string> names = {
        "Music_MainMenu", "Music_GamePlay", "Catch",         "DropOff",       "Boing",
        "GameOver",       "Tavro_Gameover", "Liftoff_Tramp", "Liftoff_Cloud", "Zimmi_Noice",
        "Tavro_Noice",    "Snuffin_Bark",   "Fennick_Bark",  "LilSis",        "Fireworks",
        "CameraClick",    "ButtonTap",      "KeyTap",        "GateTryAgain",  "GateRest",
        "PageTurn",       "SheetNew",
    };
    return names;
}

const std::vector<CharacterArt>& GameContent::Characters() {
    // The brother and the baby sister walk on their own feet; the others ride the cloud.
    static const std::vector<CharacterArt> characters = {
        {"", "Zimmi", true},          {"Tavro", "Tavro", false},    {"LilSis", "LilSis", false},
        {"Snuffin", "Snuffin", true}, {"Fennick", "Fennick", true},
    };
    return characters;
}

// An empty name finds the main character and not null, while "Zimmi" gives null, because the
// search compares set names and not picture prefixes.
const CharacterArt* GameContent::FindCharacter(std::string_view name) {
    for (const auto& c : Characters())
        if (c.setName == name) return &c;
    return nullptr;
}

// Builds the path from the prefix, since the main character's empty set name would leave nothing
// before the underscore. LilSis with the pose "idle" gives "art/characters/LilSis_idle.png";
// whether that file exists is not checked.
std::string GameContent::CharacterPicture(const CharacterArt& art, std::string_view pose) {
    return "art/characters/" + art.picturePrefix + "_" + std::string(pose) + ".png";
}

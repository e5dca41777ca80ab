#pragma once
// The authored values of the two game scenes, in one place: the speed presets, the unicorn
// and enemy records, the sky and ground colours of the levels, the sound table, the
// character animation sets, and the speeds and sizes that make the game feel right for a
// small child (slow falls, a wide catching box, a forgiving hit box).
#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/difficulty_setting.h"
#include "arcade/enemy.h"
#include "arcade/level.h"
#include "arcade/unicorn.h"
#include "engine/core/color.h"

namespace engine {
class AnimatorController;
class AnimatorOverrideController;
class AnimationClip;
class Sprite;
}  // namespace engine

// One named sound: its clip files in the data folder, and how its source plays them.
struct SoundEntry {
    std::string name;
    std::vector<std::string> clips;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::string group = "Effects";  // the mixer group: "Music" or "Effects"
};

// A character the menu can choose: the animation set's name (the game recognises the
// character by parts of it) and the prefix of its pictures in art/characters.
struct CharacterArt {
    std::string setName;
    std::string picturePrefix;
    bool ridesCloud = true;
};

class GameContent {
  public:
    // --- presets ---
    static const std::vector<DifficultySetting>& Presets();
    // The preset whose highScoreID equals `id` exactly; null when there is none.
    static const DifficultySetting* FindPreset(std::string_view id);
    static constexpr std::string_view kDefaultPreset = "Regular";

    // --- records ---
    static std::vector<std::shared_ptr<Unicorn>> UnicornRecords();  // one per level, in order
    // The stem of a unicorn kind's pictures in art/unicorns ("Unicorn_Red", frames _1 to _3):
    // with its colour's mark, or without it ("UnicornPlain_Red") when the parents' corner has
    // turned the marks off.
    static std::string UnicornPicture(const std::string& unicornType);
    static std::vector<std::shared_ptr<Enemy>> EnemyRecords();  // "Icecream", "SootBat"

    // --- colours (indexed by Level) ---
    static const std::array<engine::Color, kLevelColourCount>& SkyColors();
    static const std::array<engine::Color, kLevelColourCount>& GroundColors();

    // --- sounds ---
    static const std::vector<SoundEntry>& Sounds();
    // Every name the game and the menu request; the table must hold each of them.
    static const std::vector<std::string>& RequestedSoundNames();

    // --- characters ---
    // The main character (no set chosen) first, then the four sets the menu offers.
    static const std::vector<CharacterArt>& Characters();
    // The character whose setName equals `name` exactly; null when none.
    static const CharacterArt* FindCharacter(std::string_view name);
    // Sprites of the character pictures; "art/characters/<prefix>_<pose>.png".
    static std::string CharacterPicture(const CharacterArt& art, std::string_view pose);
};

// Sizes, speeds and timings of the scene, in world units and seconds. The play area is 10
// units high (orthographic size 5), 17.8 wide at 16:9.
struct GameTuning {
    static constexpr float kOrthographicSize = 5.0f;
    // The HUD's pause button, its smallest (its canvas keeps it at least 9 mm across).
    static constexpr float kPauseButtonSize = 140.0f;
    static constexpr float kCameraZ = -10.0f;
    // Both cameras look at the play area, where the first level's picture already hangs when
    // the scene opens (the rig's switch between them shows no jump).
    static constexpr float kOpeningCameraY = 0.0f;
    static constexpr int kOpeningCameraPriority = 10;
    static constexpr int kPlayerCameraPriority = 1;  // raised to 11 by the opening flight
    static constexpr float kCameraBlendSeconds = 2.0f;

    // A level change takes 3 s. The opening waits half a second (a quarter before the view
    // moves to the character's camera, a quarter before the HUD shows), so the character is
    // steered 3.5 s after the game starts.
    static constexpr float kTransitionTime = 3.0f;
    static constexpr float kIntroCameraWait = 0.25f;
    static constexpr float kIntroHudWait = 0.25f;
    static constexpr float kOpeningLeadIn = kIntroCameraWait + kIntroHudWait;
    // With 1 a sky ramp takes one transition.
    static constexpr float kTransitionSpeed = 1.0f;

    // The character: its object rides at y -1.3 after each flight; its feet (and the top of
    // its cloud) sit this much lower, so that it stands near the bottom of the screen.
    static constexpr float kCharacterStartY = -1.3f;
    static constexpr float kFeetOffsetY = -2.0f;
    static constexpr float kMoveSpeed = 6.0f;
    // Touches steer over the whole play area: the side strips are thin (0.2 units is under 5 %
    // of the width down to a 2 : 5 portrait window), and the lower limit,
    // -(screenBounds.y - deadZoneBoundsY) = -(0.25 + 5), lies below the bottom edge (-5) at
    // any window shape, since the orthographic size fixes the view's height.
    static constexpr float kDeadZoneBoundsX = 0.2f;
    static constexpr float kDeadZoneBoundsY = -kOrthographicSize;
    static constexpr float kGearRotSpeed = 6.0f;
    // The catching box is wider than the character, so a near miss still counts.
    static constexpr glm::vec2 kCatchBoxSize{2.2f, 1.8f};
    static constexpr float kCatchBoxCentreY = kFeetOffsetY + 0.85f;
    // The enemy hit box is smaller than the picture.
    static constexpr glm::vec2 kHitBoxSize{0.9f, 1.2f};
    static constexpr float kHitBoxCentreY = kFeetOffsetY + 0.7f;

    // Falling actors.
    static constexpr float kUnicornRadius = 0.5f;
    static constexpr float kEnemyRadius = 0.45f;
    // The invasion game's bats (gravity 1.5 times the world's) float down against a drag:
    // on "Regular" slowly enough for a five-year-old who moves now and then to dodge them
    // (one who stands still lasts at least 15 s), and smaller; on "Fast" five times as fast,
    // at full size.
    static constexpr float kInvasionRegularDrag = 8.0f;
    static constexpr float kInvasionRegularRadius = 0.35f;
    static constexpr float kInvasionFastDrag = 1.5f;
    static constexpr float kInvasionFastRadius = kEnemyRadius;
    static constexpr float kLifeRadius = 0.4f;
    static constexpr float kLifeSpawnDelay = 6.0f;
    static constexpr int kMaxLivesInPlay = 1;
    // Spawning resumes half a second after a level's delivery (and after the opening), so the
    // first unicorn of a game falls some 4 s after the speed button.
    static constexpr float kPostTransitionSpawnDelay = 0.5f;
    static constexpr float kYSpawnOffset = 5.0f;
    static constexpr float kSpawnCheckRadius = 3.0f;
    static constexpr float kEnemySpawnOffset = 3.0f;
    static constexpr float kEnemyKnockForce = 2.0f;
    static constexpr float kEnemyKnockTorque = 2.0f;

    // Background: rests at world y 2 (the level transition's resting height) and covers the
    // screen from there, a little taller than the play area so that the bounce never shows
    // its top edge.
    static constexpr float kBackgroundRestY = 2.0f;
    static constexpr float kBackgroundScale = 1.08f;
    static constexpr float kCloudsY = -5.0f;  // the bottom edge of the play area

    // Life images and the HUD (reference pixels of 1920 x 1080).
    static constexpr int kLifeImages = 3;
    static constexpr float kGoalFontSize = 60.0f;
    static constexpr float kCounterFontSize = 36.0f;

    // The pause panel rests above the screen and slides down to y 5 when the game pauses.
    static constexpr float kPausePanelRestY = 15.0f;
};

#pragma once
// The settings of the whole app run: the preset copied from the menu's speed buttons, the
// character's animation set, the name of the scene left last and the game's last sky colour.
// The first instance (in the menu scene) survives every load; later copies remove themselves.
#include <memory>
#include <string>
#include <string_view>

#include "arcade/difficulty_setting.h"
#include "arcade/game_state.h"
#include "arcade/main_game_difficulty.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimatorOverrideController;
class AnimationClip;
}  // namespace engine

class MemoryBetweenScenes : public engine::Component {
  public:
    static constexpr GameInstance<MemoryBetweenScenes, &GameState::memoryBetweenScenes> Instance{};
    static engine::Color& GameSkyColor();
    static std::string& prevScene();
    static MainGameDifficulty& mainGameDiff();
    // Empty until the first scene change is requested.

    // Copies of the preset last applied; zero, empty or false until one is.
    float gravityScale = 0;
    float xBuffer = 0;
    int maxGoal = 0;
    int minGoal = 0;
    float enemySpawnRate = 0;
    int maxEnemies = 0;
    float unicornSpawnRate = 0;
    int maxUnicorns = 0;
    std::string highScoreID;
    bool canLoseLives = false;
    // The chosen character's animation set; none is the main character.
    std::shared_ptr<engine::AnimatorOverrideController> selectedUnicorn;

    void Awake() override;

    void SetDifficulty(const DifficultySetting& settings);
    void SetUnicorn(std::shared_ptr<engine::AnimatorOverrideController> set);
    // Rebinds the "Idle" state of the selected set; callers check that a set is selected.
    void SwtichIdle(std::shared_ptr<engine::AnimationClip> newIdle);

    // Name of the selected set; empty when none is selected.
    std::string SelectedUnicornName() const;
    // Case-sensitive substring test on the selected set's name; false when none is selected.
    bool SelectedUnicornNameContains(std::string_view part) const;
};

/*
 * Holds the chosen preset and character set for later scenes to read. Awake decides which instance
 * stays, and SetDifficulty and SetUnicorn then overwrite its values. The sky colour, last scene
 * and speed kind live in GameState instead, so their static accessors work without an instance but
 * need a live GameState.
 */
#include "arcade/memory_between_scenes.h"

#include "arcade/game_state.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/animator_override_controller.h"

void MemoryBetweenScenes::Awake() {
    if (Instance && Instance.Get() != this) {
        // The first instance keeps the player's choices; a copy from a reloaded menu goes.
        engine::Destroy(gameObject());
        // Returning here keeps the copy from replacing the registered instance or being marked to
        // survive loads.
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MemoryBetweenScenes::SetDifficulty(const DifficultySetting& settings) {
    // The speed kind goes to GameState, while the other values are kept in this component.
    mainGameDiff() = settings.gameDifficulty;
    gravityScale = settings.gravityScale;
    xBuffer = settings.xBuffer;
    maxGoal = settings.maxGoal;
    minGoal = settings.minGoal;
    maxEnemies = settings.maxEnemies;
    enemySpawnRate = settings.enemySpawnRate;
    maxUnicorns = settings.maxUnicorns;
    unicornSpawnRate = settings.unicornSpawnRate;
    highScoreID = settings.highScoreID;
    canLoseLives = settings.canLoseLives;
}

void MemoryBetweenScenes::SetUnicorn(std::shared_ptr<engine::AnimatorOverrideController> set) {
    selectedUnicorn = std::move(set);
}

void MemoryBetweenScenes::SwtichIdle(std::shared_ptr<engine::AnimationClip> newIdle) {
    if (!selectedUnicorn) return;
    // This changes the set itself, not a copy, so every other holder of the same pointer gets the
    // new idle clip.
    selectedUnicorn->SetOverride("Idle", std::move(newIdle));
}

std::string MemoryBetweenScenes::SelectedUnicornName() const {
    return selectedUnicorn ? selectedUnicorn->name : std::string();
}

bool MemoryBetweenScenes::SelectedUnicornNameContains(std::string_view part) const {
    return selectedUnicorn && selectedUnicorn->name.find(part) != std::string::npos;
}

engine::Color& MemoryBetweenScenes::GameSkyColor() {
    return GameState::Current().gameSkyColor;
}
std::string& MemoryBetweenScenes::prevScene() {
    return GameState::Current().previousScene;
}
MainGameDifficulty& MemoryBetweenScenes::mainGameDiff() {
    return GameState::Current().mainGameDifficulty;
}

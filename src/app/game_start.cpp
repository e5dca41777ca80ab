/*
 * Carries command-line options or a menu press into the state a game scene starts with.
 * ConfigureGameStart checks the options and parks them in the run's AppState; EnsureSettings later
 * copies them into the MemoryBetweenScenes object, once per SetChoice. The game kind travels apart
 * from these, as the preference "Difficulty".
 */
#include "app/game_start.h"

#include "app/app_state.h"
#include "app/character_sets.h"
#include "app/command_line.h"
#include "app/game_content.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/storage/player_prefs.h"

GameStart::State& GameStart::Pending() {
    return AppState::Current().gameStart;
}

bool ConfigureGameStart(const CommandLine& commandLine, std::string& error) {
    // Both checks come before any write, so a false return leaves the earlier choice and
    // "Difficulty" as they were.
    if (!commandLine.preset.empty() && !GameContent::FindPreset(commandLine.preset)) {
        error = "joyburrow: unknown preset \"" + commandLine.preset + "\" (known:";
        for (const auto& p : GameContent::Presets()) error += " " + p.highScoreID;
        error += ")";
        return false;
    }
    const std::string& character = commandLine.character;
    if (!character.empty() && character != "none" && !GameContent::FindCharacter(character)) {
        error = "joyburrow: unknown character \"" + character + "\" (known: none";
        // The main character's setName is empty, so it is skipped here; "none" in the text above
        // stands for it.
        for (const auto& c : GameContent::Characters())
            if (!c.setName.empty()) error += " " + c.setName;
        error += ")";
        return false;
    }
    GameStart::SetChoice(
        {commandLine.preset, character, commandLine.autoplay, commandLine.debugButtons});
    if (commandLine.sceneGiven) {
        // Scene "4" stores 1 and "CatchingGame" stores 0; the menu gives -1 and leaves the stored
        // kind alone.
        const int kind = GameStart::GameKindOfScene(commandLine.app.startScene);
        if (kind >= 0) engine::PlayerPrefs::SetInt("Difficulty", kind);
    }
    return true;
}

int GameStart::GameKindOfScene(std::string_view indexOrName) {
    if (indexOrName == "1" || indexOrName == kCatchingSceneName) return 0;
    if (indexOrName == "4" || indexOrName == kInvasionSceneName) return 1;
    return -1;
}

void GameStart::StartGame(int sceneIndex) {
    const int kind = GameKindOfScene(std::to_string(sceneIndex));
    if (kind < 0) {
        engine::Log::Error("GameStart: scene " + std::to_string(sceneIndex) +
                           " is not a game scene");
        return;
    }
    engine::PlayerPrefs::SetInt("Difficulty", kind);
    // Read before LoadScene, while the scene being left is still the active one.
    MemoryBetweenScenes::prevScene() = engine::SceneManager::GetActiveScene()
                                           ? engine::SceneManager::GetActiveScene()->name()
                                           : std::string();
    engine::SceneManager::LoadScene(sceneIndex);
}

MemoryBetweenScenes* GameStart::EnsureSettings(engine::Scene& scene) {
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    if (!memory) {
        // Its Awake makes it the run's instance and keeps it across loads.
        memory = scene.CreateGameObject("MemoryBetweenScenes")->AddComponent<MemoryBetweenScenes>();
    }
    if (!Pending().applied) {
        // Set even when the choice is empty, so a later scene does not put the command line's
        // choice over one made since.
        Pending().applied = true;
        const GameStartChoice& choice = Pending().choice;
        if (const DifficultySetting* preset = GameContent::FindPreset(choice.preset))
            memory->SetDifficulty(*preset);
        if (!choice.character.empty()) memory->SetUnicorn(CharacterSets::Set(choice.character));
    }
    // An empty highScoreID means no preset has been applied. kDefaultPreset must name an existing
    // preset, since the result is dereferenced directly.
    if (memory->highScoreID.empty())
        memory->SetDifficulty(*GameContent::FindPreset(GameContent::kDefaultPreset));
    return memory;
}

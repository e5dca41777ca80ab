#pragma once
// How a run starts a game. Starting a game scene straight from the command line does what
// the menu's mode button would: the game kind goes under the preference "Difficulty", and the
// default preset is applied when none was. --preset and --character choose a preset and a
// character set for the first game; --autoplay lets the bot play.
#include <string>
#include <string_view>

struct CommandLine;
class MemoryBetweenScenes;

namespace engine {
class Scene;
}

inline constexpr int kMenuSceneIndex = 0;
inline constexpr int kCatchingSceneIndex = 1;
inline constexpr int kInvasionSceneIndex = 4;
inline constexpr std::string_view kMenuSceneName = "MainMenu";
inline constexpr std::string_view kCatchingSceneName = "CatchingGame";
inline constexpr std::string_view kInvasionSceneName = "InvasionGame";

struct GameStartChoice {
    std::string preset;     // a preset's highScoreID; empty: keep what was applied
    std::string character;  // a set's name, "none" for the main character; empty: keep
    bool autoplay = false;
    bool debugButtons = false;  // the menu shows its test buttons
};

// Checks --preset and --character, stores "Difficulty" when the run starts in a game scene
// and keeps the choice for the first scene that applies it. False, with a message for the
// user in `error`, for an unknown preset or character.
bool ConfigureGameStart(const CommandLine& commandLine, std::string& error);

class GameStart {
  public:
    // The game kind a start scene stands for: 0 catching, 1 invasion, -1 not a game scene.
    static int GameKindOfScene(std::string_view indexOrName);
    // What the mode buttons do: store the kind, then load its scene.
    static void StartGame(int sceneIndex);

    static void SetChoice(GameStartChoice choice) {
        Pending().choice = std::move(choice);
        Pending().applied = false;
    }
    static const GameStartChoice& Choice() { return Pending().choice; }
    static bool Autoplay() { return Pending().choice.autoplay; }

    // The run's settings object: the live one, or a new one in `scene` (it survives loads).
    // Applies the command line's preset and character the first time, and the default
    // preset when none was ever applied.
    static MemoryBetweenScenes* EnsureSettings(engine::Scene& scene);

    // Forgets the choice (tests).
    static void Reset() { SetChoice({}); }

    // The command line's choice for this run (a member of the run's AppState, app_state.h).
    struct State {
        GameStartChoice choice;
        bool applied = false;
    };

  private:
    static State& Pending();
};

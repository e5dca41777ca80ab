#pragma once
// The app's own state for one run: what the command line chose for the first game and the
// coloring screen's start, the animation controllers built on first use (their clips hold the
// run's textures), the strokes ended over every coloring screen, the painting bot's page
// visits and the script the bot plays beside. The run's owner makes it after the Application
// and destroys it before (layer_states.h); main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/game_start.h"
#include "engine/core/assert.h"
#include "engine/core/color.h"

namespace engine {
class AnimatorController;
class AnimatorOverrideController;
class ScriptedInput;
}  // namespace engine

struct AppState {
    GameStart::State gameStart;
    // What the command line chose for the coloring scene's start.
    struct BrushStartChoice {
        std::string brush;
        std::optional<engine::Color> color;
    };
    BrushStartChoice brushStart;
    // The characters' controllers: the base one and one set per character.
    struct CharacterControllers {
        std::shared_ptr<engine::AnimatorController> base;
        std::map<std::string, std::shared_ptr<engine::AnimatorOverrideController>, std::less<>>
            sets;
    };
    CharacterControllers characters;
    // One state per unicorn kind; the bat and the ice creams.
    std::shared_ptr<engine::AnimatorController> unicornController, enemyController;
    bool unicornMarks = true;  // the unicorn controller's pictures wear their colour's mark
    int strokesInRun = 0;
    std::map<std::string, int> pageVisits;  // the painting bot's, by page
    // The script of a --script run, handed over when the modules are assembled; the painting
    // bot lifts its finger before the script's presses.
    const engine::ScriptedInput* script = nullptr;
    bool quitAfterReplay = false;  // --replay: the time-lapse plays once, then the run ends
    std::string playTimeDay;       // a test's day for the play-time count; empty: the clock's

    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    static AppState& Current() {
        JOY_ASSERT(current, "no app state: the run's owner makes one after the Application");
        return *current;
    }

  private:
    static inline AppState* current = nullptr;
};

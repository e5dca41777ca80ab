/*
 * Maps one Escape press to leaving, resuming or pausing, testing game over first so that it wins
 * over a pause.
 */
#include "shell/game_keys.h"

#include "arcade/game_manager.h"
#include "engine/input/input.h"
#include "shell/pause_screen.h"

namespace {
constexpr int kMenuScene = 0;
}

void GameKeys::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (game->gameOver) {
        if (!leaving) game->ChangeSceneBtn(kMenuScene);
        // Latched so that further presses do not request the scene change again.
        leaving = true;
    } else if (game->Paused()) {
        // What the panel's resume button does.
        game->UnpauseGame();
        if (game->pauseScreen) game->pauseScreen->OnUnpause();
    } else {
        game->PauseGame();
    }
}

#include "shell/game_keys.h"

#include "arcade/game_manager.h"
#include "engine/core/report.h"
#include "engine/input/input.h"
#include "engine/services/screen.h"
#include "shell/pause_screen.h"

namespace {
constexpr int kMenuScene = 0;
}

void GameKeys::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F11)) {
        engine::Screen::SetFullScreen(!engine::Screen::IsFullScreen());
        engine::Report::Publish("fullScreen", engine::Screen::IsFullScreen() ? 1 : 0);
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (game->gameOver) {
        if (!leaving) game->ChangeSceneBtn(kMenuScene);
        leaving = true;
    } else if (game->Paused()) {
        // What the panel's resume button does.
        game->UnpauseGame();
        if (game->pauseScreen) game->pauseScreen->OnUnpause();
    } else {
        game->PauseGame();
    }
}

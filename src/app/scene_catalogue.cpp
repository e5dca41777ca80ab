#include "app/scene_catalogue.h"

#include "app/game_start.h"
#include "app/start_screen.h"
#include "engine/core/scene_manager.h"

void RegisterScenes() {
    engine::SceneManager::Register(kMenuSceneIndex, std::string(kMenuSceneName), BuildStartScreen);
}

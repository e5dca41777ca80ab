#include "app/scene_catalogue.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

void RegisterScenes() {
    // The menu is not built yet: scene 0 is a placeholder that says so.
    engine::SceneManager::Register(0, "MainMenu", [](engine::Scene&) {
        engine::Log::Info("MainMenu: placeholder scene (the menu is not built yet)");
    });
}

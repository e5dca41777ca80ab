#include "app/scene_catalogue.h"

#include "app/coloring_scene_builder.h"
#include "app/gallery_scene.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/page_picker_scene.h"
#include "engine/core/scene_manager.h"

void RegisterScenes() {
    engine::SceneManager::Register(kMenuSceneIndex, std::string(kMenuSceneName), BuildMenuScene);
    // Both game scenes hold the same content; the game kind comes from the preference
    // "Difficulty" that the mode buttons (or the command line) store.
    engine::SceneManager::Register(kCatchingSceneIndex, std::string(kCatchingSceneName),
                                   BuildGameScene);
    engine::SceneManager::Register(kInvasionSceneIndex, std::string(kInvasionSceneName),
                                   BuildGameScene);
    engine::SceneManager::Register(kColoringSceneIndex, std::string(kColoringSceneName),
                                   BuildColoringScene);
    engine::SceneManager::Register(kPagePickerSceneIndex, std::string(kPagePickerSceneName),
                                   BuildPagePickerScene);
    engine::SceneManager::Register(kGallerySceneIndex, std::string(kGallerySceneName),
                                   BuildGalleryScene);
}

#include "app/scene_catalogue.h"

#include "app/break_scene.h"
#include "app/coloring_scene_builder.h"
#include "app/gallery_scene.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/page_picker_scene.h"
#include "app/parents_corner_scene.h"
#include "app/play_time.h"
#include "app/time_lapse_scene.h"
#include "engine/core/scene_manager.h"

namespace {

// A scene that counts towards the day's play time: while a break is due it holds the break's
// cover instead of its own content, so no frame of it shows.
engine::SceneBuilder Counted(engine::SceneBuilder build) {
    return [build = std::move(build)](engine::Scene& scene) {
        if (PlayTime::BreakDue())
            BuildBreakCover(scene);
        else
            build(scene);
    };
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register(kMenuSceneIndex, std::string(kMenuSceneName),
                                   Counted(BuildMenuScene));
    // Both game scenes hold the same content; the game kind comes from the preference
    // "Difficulty" that the mode buttons (or the command line) store.
    engine::SceneManager::Register(kCatchingSceneIndex, std::string(kCatchingSceneName),
                                   Counted(BuildGameScene));
    engine::SceneManager::Register(kInvasionSceneIndex, std::string(kInvasionSceneName),
                                   Counted(BuildGameScene));
    engine::SceneManager::Register(kColoringSceneIndex, std::string(kColoringSceneName),
                                   Counted(BuildColoringScene));
    engine::SceneManager::Register(kPagePickerSceneIndex, std::string(kPagePickerSceneName),
                                   Counted(BuildPagePickerScene));
    engine::SceneManager::Register(kGallerySceneIndex, std::string(kGallerySceneName),
                                   Counted(BuildGalleryScene));
    engine::SceneManager::Register(kTimeLapseSceneIndex, std::string(kTimeLapseSceneName),
                                   Counted(BuildTimeLapseScene));
    // Reached through the parental gate only (or --scene), and neither counts.
    engine::SceneManager::Register(kParentsCornerSceneIndex, std::string(kParentsCornerSceneName),
                                   BuildParentsCornerScene);
    engine::SceneManager::Register(kBreakSceneIndex, std::string(kBreakSceneName), BuildBreakScene);
}

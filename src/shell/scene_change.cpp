/*
 * Each overload passes its index or name straight on to the engine's scene manager; no state is
 * kept and nothing is checked first.
 */
#include "shell/scene_change.h"

#include "engine/core/scene_manager.h"

void SceneChange::LoadScene(int index) {
    engine::SceneManager::LoadScene(index);
}

void SceneChange::LoadScene(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
}

void SceneChange::LoadSceneAsync(int index) {
    engine::SceneManager::LoadSceneAsync(index);
}

void SceneChange::LoadSceneAsync(const std::string& sceneName) {
    engine::SceneManager::LoadSceneAsync(sceneName);
}

#pragma once
// A plain loader for buttons that only open a scene, by index or by name, replacing the
// current one. Unlike the menu's loads it does not record prevScene.
#include <string>

#include "engine/core/component.h"

class SceneChange : public engine::Component {
  public:
    void LoadScene(int index);
    void LoadScene(const std::string& sceneName);
    void LoadSceneAsync(int index);
    void LoadSceneAsync(const std::string& sceneName);
};

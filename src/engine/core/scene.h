#pragma once
// A loaded scene: it owns its GameObjects (in creation order) and the per-scene data of the
// engine's modules (the physics world, for example) as typed extensions.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every live object, including inactive ones, in creation order.
    std::vector<GameObject*> Objects() const;
    GameObject* Find(std::string_view objectName) const;  // first active live object

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& go : objects) {
            if (!go || !go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
            go->GetComponents<T>(out);
        }
    }

    // Module data that lives and dies with the scene (created on first use).
    template <class T>
    T& Extension() {
        auto& slot = extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindExtension() const {
        auto it = extensions.find(std::type_index(typeid(T)));
        return it == extensions.end() ? nullptr : static_cast<T*>(it->second.get());
    }

  private:
    friend class SceneManager;
    friend class GameObject;
    std::string sceneName;
    int index;
    // Declared before `objects` so that module data outlives the objects that use it.
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions;
    std::vector<std::unique_ptr<GameObject>> objects;  // holes (nullptr) until compaction
};

}  // namespace engine

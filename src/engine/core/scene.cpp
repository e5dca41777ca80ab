/*
 * Creates and owns the objects of one scene and answers lookups by walking them in creation order,
 * passing over holes and objects already marked dead.
 */
#include "engine/core/scene.h"

#include "engine/core/component.h"

namespace engine {

Scene::Scene(std::string n, int buildIndex) : sceneName(std::move(n)), index(buildIndex) {}

Scene::~Scene() {
    // Objects first (their components may use module data held in `extensions`).
    objects.clear();
    extensions.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    // Uses new directly because the constructor is private: Scene is a friend, std::make_unique is
    // not.
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* raw = go.get();
    objects.push_back(std::move(go));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects)
        if (go && go->IsAlive() && !go->transform()->Parent()) roots.push_back(go.get());
    return roots;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> all;
    for (const auto& go : objects)
        if (go && go->IsAlive()) all.push_back(go.get());
    return all;
}

// The name must match exactly; among duplicates the earliest created active object wins, and no
// match gives nullptr.
GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& go : objects)
        if (go && go->IsAlive() && go->activeInHierarchy() && go->name == objectName)
            return go.get();
    return nullptr;
}

}  // namespace engine

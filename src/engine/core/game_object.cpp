/*
 * Builds objects around a Transform held as their first component, and keeps components' enable
 * hooks in step with the active flags up the hierarchy. SetActive compares, across the subtree,
 * what should run with what enabledCalled records. Components added later go through Attach, which
 * sets their owner before handing them to SceneManager.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* scene) : Object(std::move(n)), ownerScene(scene) {
    auto t = std::make_unique<Transform>();
    transformComponent = t.get();
    // Set by hand because this Transform skips Attach and SceneManager; with both flags true,
    // SetActive doesn't try to awaken it.
    t->owner = this;
    t->awoken = true;
    t->enabledCalled = true;
    components.push_back(std::move(t));
}

// Defined here, where Component is complete, because destroying the unique_ptrs needs the full
// type.
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transformComponent; t; t = t->Parent())
        if (!t->gameObject()->active) return false;
    return true;
}

bool GameObject::IsUsable(const Component* c) {
    return !c->destroyed;
}

static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectSubtree(c->gameObject(), out);
}

void GameObject::SetActive(bool value) {
    // Components whose enabled-and-active state flips get OnEnable / OnDisable.
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    active = value;
    for (GameObject* go : subtree) {
        // Worked out afresh for each object: a child switched on under an inactive parent stays
        // off, and its hooks wait until that parent is activated.
        bool nowActive = go->activeInHierarchy() && go->IsAlive();
        // Copy: a hook may add components.
        std::vector<Component*> comps;
        for (auto& c : go->components) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroyed || !c->IsAlive()) continue;
            bool shouldRun = nowActive && c->isEnabled;
            if (shouldRun && !c->enabledCalled) {
                if (!c->awoken) {
                    SceneManager::AwakeAndEnable(c);
                } else {
                    // Set before the hook runs, so a nested SetActive sees the new state and
                    // doesn't call OnEnable twice.
                    c->enabledCalled = true;
                    c->OnEnable();
                }
            } else if (!shouldRun && c->enabledCalled) {
                c->enabledCalled = false;
                c->StopAllSequences();
                c->OnDisable();
            }
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    SceneManager::Register(c);
}

void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
    if (components.size() != 1 || transformComponent->ChildCount() > 0 ||
        transformComponent->Parent()) {
        Log::Error("GameObject: ReplaceTransform is only allowed right after creation", this);
        return;
    }
    t->owner = this;
    t->awoken = true;
    t->enabledCalled = true;
    transformComponent = t.get();
    // Frees the old Transform; pointers to it taken before the swap must not be used.
    components[0] = std::move(t);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    // A parent's scene wins over the active one, so both objects have the same owner.
    Scene* scene = parent && parent->gameObject() ? parent->gameObject()->scene()
                                                  : SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error("GameObject: no active scene to create \"" + name + "\" in");
        return nullptr;
    }
    return scene->CreateGameObject(std::move(name), parent);
}

}  // namespace engine

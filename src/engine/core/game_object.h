#pragma once
// A named object of a scene: tag, layer, active flag, a Transform and its components.
// GameObjects belong to their Scene; create them with CreateGameObject (or
// Scene::CreateGameObject), remove them with engine::Destroy.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transformComponent; }
    Scene* scene() const { return ownerScene; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // Replaces the plain Transform with a derived one (a UI rectangle). Only right after
    // creation, before children or components are added.
    template <class T>
    T* ReplaceTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        auto t = std::make_unique<T>();
        T* raw = t.get();
        SwapTransform(std::move(t));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsUsable(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsUsable(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T, class Tr = Transform>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T, class Tr = Transform>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T, class Tr = Transform>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  private:
    friend class Scene;
    friend class SceneManager;
    friend class World;
    friend class Component;
    explicit GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    void SwapTransform(std::unique_ptr<Transform> t);
    static bool IsUsable(const Component* c);

    std::vector<std::unique_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    Scene* ownerScene = nullptr;
    bool active = true;
    bool destroyed = false;
};

GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

}  // namespace engine

namespace engine {

// The hierarchy walks name Transform through a defaulted template parameter so that they
// compile wherever this header is included, also before Transform is complete.
template <class T, class Tr>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Tr* child : static_cast<Tr*>(transformComponent)->Children())
        if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T, class Tr>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Tr* child : static_cast<Tr*>(transformComponent)->Children())
        child->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T, class Tr>
T* GameObject::GetComponentInParent() const {
    for (Tr* t = static_cast<Tr*>(transformComponent); t; t = t->Parent())
        if (T* found = t->gameObject()->template GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "engine/core/transform.h"

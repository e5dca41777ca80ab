#pragma once
// Child objects of scene objects: made with the parent's layer, at the parent's origin (or
// moved along the view axis by an offset), unscaled and unrotated, carrying one component.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Tintwork::Utils {

class GOUtil {
  public:
    template <class T>
    static T* CreateChildWithComponent(engine::GameObject& parent, const std::string& name,
                                       float depthOffset = 0) {
        engine::GameObject* child = engine::CreateGameObject(name, parent.transform());
        child->layer = parent.layer;
        engine::Transform* t = child->transform();
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        t->SetLocalRotation(glm::quat(1, 0, 0, 0));
        t->SetLocalPosition({0, 0, depthOffset});
        return child->AddComponent<T>();
    }

    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
};

}  // namespace Tintwork::Utils

#pragma once
// A behaviour or a piece of data bound to a GameObject. The scene calls the hooks:
//   Awake      once, when the component first exists in an active object (after the
//              template or scene builder that added it has finished setting its fields)
//   OnEnable   every time it becomes enabled in an active object
//   Start      once, before its first Update (frame step 4, in creation order)
//   Update / LateUpdate once a frame; FixedUpdate once a fixed step
//   OnDisable  every time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when the object or the component is destroyed (end of frame)
// Hooks a class does not override cost nothing per frame.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences run on this component and stop when it is disabled or destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { skipUpdate = true; }
    virtual void LateUpdate() { skipLateUpdate = true; }
    virtual void FixedUpdate() { skipFixedUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact callbacks from 2D physics (on the collider's object and the body's object).
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class World;

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool destroyed = false;
    bool skipUpdate = false, skipLateUpdate = false, skipFixedUpdate = false;
    uint64_t creationOrder = 0;
    size_t registryIndex = 0;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}
}  // namespace engine

#pragma once
// Scenes registered by build index and name, loading (at once at the end of the frame, or in
// the background over the next frame), the active scene, objects that survive loads, and the
// per-frame walk over every live component in creation order.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A background load: done once the scene is active. With allowSceneActivation false the
// load waits at progress 0.9 until it is set.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;
};

// An object template ("prefab"): a name and a function that fills the new root object.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class SceneManager {
  public:
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool HasScene(int buildIndex);
    static bool HasScene(std::string_view name);

    // Requests a load; it happens at the end of the current frame (the last request of a
    // frame wins). Unknown scenes are refused with a logged error.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);

    // Raised after a scene is built and active (its components have had Awake and OnEnable).
    static Event<Scene*>& sceneLoaded();
    // Raised before the active scene's objects are destroyed by a load.
    static Event<Scene*>& sceneUnloading();

    // --- driving: the Application (and tests) call these ---
    // Loads a scene at once (used for the first scene and in tests).
    static bool LoadSceneNow(int buildIndex);
    static bool LoadSceneNow(std::string_view name);
    static void ApplyPendingLoad();  // frame step 8, after destruction
    static void RunFixedUpdate();
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroyed();  // frame step 8: delayed destroys due, then deferred ones
    // Destroys every scene (end of run). The registrations are the run's configuration: they
    // stay until the run's state ends.
    static void Shutdown();
    static void ClearRegistrations();

    // Calls fn for every live, active-and-enabled component (creation order).
    static void ForEachActiveComponent(const std::function<void(Component*)>& fn);

    // --- building: while a build scope is open, Awake/OnEnable wait until it closes ---
    static void BeginBuild();
    static void EndBuild();

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(Object*, float);

    static void Register(Component* c);
    static void AwakeAndEnable(Component* c);
    static void RequestDestroy(Object* target, float delay);
    static void DestroyNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void UnloadActive();
    static bool Load(int buildIndex, std::string_view name, std::shared_ptr<AsyncOperation> op);
};

// Opens a build scope for its lifetime (scene builders and templates run inside one).
struct BuildScope {
    BuildScope() { SceneManager::BeginBuild(); }
    ~BuildScope() { SceneManager::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Destroys a GameObject (with its children) or a Component at the end of the frame, or
// `delay` seconds of scaled time later. Refs to it read empty from this call on.
void Destroy(Object* target, float delay = 0.0f);
inline void DontDestroyOnLoad(GameObject* object) {
    SceneManager::DontDestroyOnLoad(object);
}

GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Active scene first, then the persistent scene.
GameObject* FindGameObject(std::string_view name);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if (Scene* s = SceneManager::GetActiveScene()) s->FindObjectsOfType<T>(out, includeInactive);
    if (Scene* p = SceneManager::PersistentScene()) p->FindObjectsOfType<T>(out, includeInactive);
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine

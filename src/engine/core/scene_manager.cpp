/*
 * Keeps one run's scenes, loads, component callbacks and object destruction in step, all through
 * static methods over a single state reached by S(). A load request only records a pending entry;
 * ApplyPendingLoad later tears down the active scene, builds the next one inside a build scope and
 * then raises sceneLoaded. Components enter a registry in creation order, and the Run passes walk
 * it by index. Destruction has two stages: RequestDestroy marks targets dead and queues them, and
 * ProcessDestroyed runs the callbacks, frees the memory and closes the gaps. That gap-closing
 * moves registry entries, so it must not happen while a Run pass is walking them.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/core_state.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using Registration = SceneState::Registration;
using State = SceneState;

State& S() {
    return CoreState::Current().scenes;
}

// The result is a position in the registration list, not a build index, and it holds only while
// that list is unchanged.
std::optional<size_t> FindRegistration(int buildIndex) {
    for (size_t i = 0; i < S().registrations.size(); ++i)
        if (S().registrations[i].buildIndex == buildIndex) return i;
    return std::nullopt;
}

std::optional<size_t> FindRegistration(std::string_view name) {
    for (size_t i = 0; i < S().registrations.size(); ++i)
        if (S().registrations[i].name == name) return i;
    return std::nullopt;
}

// Appends in pre-order, so a parent precedes its descendants: A with children B and D, where B has
// child C, gives A, B, C, D. DestroyNow walks this order backwards to free children first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectSubtree(c->gameObject(), out);
}

bool Runnable(const Component* c) {
    return c && c->IsAlive() && c->isActiveAndEnabled();
}

}  // namespace

// ---------------------------------------------------------------- registration and loads

Scene* SceneManager::GetActiveScene() {
    // Goes through IfAny and accepts null, so asking for the active scene works even when no core
    // state exists.
    const CoreState* core = CoreState::IfAny();
    return core ? core->scenes.active.get() : nullptr;
}
Event<Scene*>& SceneManager::sceneLoaded() {
    return S().sceneLoaded;
}
Event<Scene*>& SceneManager::sceneUnloading() {
    return S().sceneUnloading;
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    auto& regs = S().registrations;
    // A new registration displaces entries matching either key, so it can remove two: with (0,
    // Menu) and (1, Game) present, registering (0, Game) leaves just that one entry.
    std::erase_if(
        regs, [&](const Registration& r) { return r.buildIndex == buildIndex || r.name == name; });
    regs.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int buildIndex) {
    return FindRegistration(buildIndex).has_value();
}
bool SceneManager::HasScene(std::string_view name) {
    return FindRegistration(name).has_value();
}

bool SceneManager::Load(int buildIndex, std::string_view name, std::shared_ptr<AsyncOperation> op) {
    // A non-empty name decides the lookup and the index is ignored, which is why the name
    // overloads can pass 0.
    auto reg = name.empty() ? FindRegistration(buildIndex) : FindRegistration(name);
    if (!reg) {
        if (name.empty())
            Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
        else
            Log::Error("SceneManager: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    if (S().pendingLoad)
        Log::Info("SceneManager: load of \"" +
                  S().registrations[S().pendingLoad->registration].name + "\" replaced by \"" +
                  S().registrations[*reg].name + "\"");
    // The request holds the registration's position and no wait; the async variants raise
    // framesToWait after this returns true.
    S().pendingLoad = SceneState::PendingLoad{*reg, std::move(op), 0};
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    return Load(buildIndex, {}, nullptr);
}
bool SceneManager::LoadScene(std::string_view name) {
    return Load(0, name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Load(buildIndex, {}, op)) return nullptr;
    // Load has just succeeded, so pendingLoad is set. One waiting frame makes the first
    // ApplyPendingLoad call report progress 0.5 and leaves activation to a later call.
    S().pendingLoad->framesToWait = 1;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Load(0, name, op)) return nullptr;
    S().pendingLoad->framesToWait = 1;
    return op;
}

// The request made here replaces one already pending. It carries no operation and no wait, so
// neither early return in ApplyPendingLoad can hold it back, and the old scene is gone when this
// returns.
bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) return false;
    S().pendingLoad->framesToWait = 0;
    ApplyPendingLoad();
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    S().pendingLoad->framesToWait = 0;
    ApplyPendingLoad();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!S().pendingLoad) return;
    SceneState::PendingLoad& load = *S().pendingLoad;
    if (load.framesToWait > 0) {
        --load.framesToWait;
        if (load.op) load.op->progress = 0.5f;
        return;
    }
    // The request stays pending here, so each later call checks the flag again and activates the
    // scene once it is set.
    if (load.op && !load.op->allowSceneActivation) {
        load.op->progress = 0.9f;
        return;
    }
    // The request is taken out before any callback runs. A load requested from sceneUnloading,
    // OnDestroy, the builder or Awake then becomes a fresh pending entry instead of being wiped by
    // the reset.
    SceneState::PendingLoad taken = std::move(*S().pendingLoad);
    S().pendingLoad.reset();
    const Registration reg = S().registrations[taken.registration];  // the builder may register

    UnloadActive();
    S().active = std::make_unique<Scene>(reg.name, reg.buildIndex);
    Time::MarkLevelLoaded();
    {
        // The inner block closes the scope before the operation is marked done and sceneLoaded is
        // raised; closing it is what runs Awake and OnEnable on the built components.
        BuildScope scope;
        if (reg.builder) reg.builder(*S().active);
    }
    if (taken.op) {
        taken.op->progress = 1.0f;
        taken.op->isDone = true;
    }
    Log::Info("SceneManager: loaded \"" + reg.name + "\"");
    S().sceneLoaded.Invoke(S().active.get());
}

void SceneManager::UnloadActive() {
    if (!S().active) return;
    S().sceneUnloading.Invoke(S().active.get());
    // Every object goes, roots first in creation order, each with its subtree.
    std::vector<GameObject*> roots = S().active->GetRootGameObjects();
    // A root that was destroyed earlier is no longer alive and is ignored here; its existing queue
    // entry is handled by the ProcessDestroyed call below.
    for (GameObject* root : roots) RequestDestroy(root, 0);
    ProcessDestroyed();  // also compacts the component list
    // The scene must outlive ProcessDestroyed, because DestroyNow frees each object through its
    // owner scene's list.
    S().active.reset();
}

// Null until DontDestroyOnLoad first needs the scene.
Scene* SceneManager::PersistentScene() {
    return S().persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // The whole tree moves even when a child is passed, so a parent and its children never end up
    // in different scenes.
    GameObject* root = object->transform()->Root()->gameObject();
    if (!S().persistent) S().persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    Scene* from = root->scene();
    // Besides skipping needless work, this guarantees two different lists below, so push_back
    // cannot grow the one being iterated.
    if (from == S().persistent.get()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        for (auto& slot : from->objects) {
            if (slot.get() == go) {
                go->ownerScene = S().persistent.get();
                S().persistent->objects.push_back(std::move(slot));
                break;
            }
        }
    }
    // Moving ownership out left null slots behind; they are removed only after the search loops
    // are finished.
    std::erase(from->objects, nullptr);
}

// ---------------------------------------------------------------- components

void SceneManager::Register(Component* c) {
    // creationOrder is a running number, while registryIndex is the current position and is
    // rewritten on compaction. The position lets destruction find the entry without a search.
    c->creationOrder = S().nextOrder++;
    c->registryIndex = S().components.size();
    S().components.push_back(c);
    // Inside a build the component waits for EndBuild. Outside one it wakes at once if its object
    // is active; on an inactive object it is only registered.
    if (S().buildDepth > 0)
        S().pendingAwake.push_back(c);
    else if (c->gameObject()->activeInHierarchy())
        AwakeAndEnable(c);
}

void SceneManager::AwakeAndEnable(Component* c) {
    if (!c->IsAlive() || c->destroyed) return;
    // The flag is set before the call, so re-entering from Awake cannot run Awake twice. Awake
    // does not depend on isEnabled; only OnEnable does.
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
    }
    // Everything is checked again because Awake may have disabled or destroyed the component or
    // deactivated its object.
    if (c->isEnabled && !c->enabledCalled && c->IsAlive() && c->gameObject()->activeInHierarchy()) {
        c->enabledCalled = true;
        c->OnEnable();
    }
}

void SceneManager::BeginBuild() {
    ++S().buildDepth;
}

void SceneManager::EndBuild() {
    // Only the outermost scope wakes components. A scene builder that calls Instantiate takes the
    // depth from 1 to 2 and back to 1, and the new components wait until it reaches 0.
    if (--S().buildDepth > 0) return;
    std::vector<Component*> pending;
    // Swapped out first, since an Awake that instantiates opens and closes its own scope and would
    // otherwise change the list being walked.
    pending.swap(S().pendingAwake);
    for (Component* c : pending)
        if (c->IsAlive() && c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
}

void SceneManager::RunFixedUpdate() {
    auto& list = S().components;
    // Callbacks may append components and reallocate the vector, so the walk uses indices and a
    // count fixed up front. Entries can be null between a destruction and the next compaction.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started && !c->skipFixedUpdate && Runnable(c)) c->FixedUpdate();
    }
}

void SceneManager::RunStart() {
    auto& list = S().components;
    // Components created by a Start also start in this pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A disabled or inactive component is passed over without being marked, so a later pass
        // starts it once it becomes runnable.
        if (c && !c->started && c->awoken && Runnable(c)) {
            c->started = true;
            c->Start();
        }
    }
}

void SceneManager::RunUpdate() {
    auto& list = S().components;
    const size_t n = list.size();  // created during Update: they start next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Runnable is asked at each component's turn, so one disabled or destroyed by an earlier
        // Update in this pass is already skipped.
        if (c && c->started && !c->skipUpdate && Runnable(c)) c->Update();
    }
}

void SceneManager::RunLateUpdate() {
    auto& list = S().components;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started && !c->skipLateUpdate && Runnable(c)) c->LateUpdate();
    }
}

void SceneManager::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    auto& list = S().components;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && Runnable(c)) fn(c);
}

// ---------------------------------------------------------------- destruction

void Destroy(Object* target, float delay) {
    SceneManager::RequestDestroy(target, delay);
}

void SceneManager::RequestDestroy(Object* target, float delay) {
    // A target already marked dead is ignored, which makes repeated requests harmless.
    if (!target || !target->IsAlive()) return;
    if (delay > 0) {
        // The target stays alive until the time comes. Its life record is stored alongside because
        // the object may be freed sooner, and then the raw pointer must not be followed.
        S().delayed.push_back({Time::time() + delay, target, target->Life()});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        // Anything of the subtree queued earlier goes with it now; the queue then holds
        // disjoint targets only, so nothing is freed twice.
        std::erase_if(S().destroyQueue, [&](const State::Queued& q) {
            // Component entries carry no object, so their owner stands in for them. If a child was
            // queued and its parent is destroyed next, the child's entry goes and the parent's
            // covers both.
            GameObject* of = q.object ? q.object : static_cast<Component*>(q.target)->gameObject();
            return std::find(subtree.begin(), subtree.end(), of) != subtree.end();
        });
        for (GameObject* g : subtree) {
            // Death and the end of sequences take effect now, but the memory and the OnDisable and
            // OnDestroy calls wait for ProcessDestroyed.
            g->destroyed = true;
            g->MarkDead();
            for (auto& c : g->components) {
                c->MarkDead();
                SequenceRunner::StopAllOf(c.get());
            }
        }
        // The second field selects the path in ProcessDestroyed: set for a whole object, null for
        // a single component.
        S().destroyQueue.push_back({go, go});
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject", c);
            return;
        }
        c->destroyed = true;
        c->MarkDead();
        SequenceRunner::StopAllOf(c);
        S().destroyQueue.push_back({c, nullptr});
    }
}

void SceneManager::DestroyComponentNow(Component* c) {
    // Teardown mirrors what was set up: OnDisable only after OnEnable, OnDestroy only after Awake.
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
    if (c->awoken) c->OnDestroy();
    if (c->registryIndex < S().components.size() && S().components[c->registryIndex] == c) {
        // The slot is nulled, not erased, so the other components keep valid registryIndex values
        // until compaction.
        S().components[c->registryIndex] = nullptr;
        S().holes = true;
    }
    std::erase(S().pendingAwake, c);
    GameObject* owner = c->gameObject();
    auto& comps = owner->components;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    // Erasing the owning pointer comes last, as c must not be used afterwards.
    if (it != comps.end()) comps.erase(it);
}

void SceneManager::DestroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // OnDisable runs across the whole subtree before the first OnDestroy, and nothing is freed
    // until both rounds are over, so callbacks can still reach their relatives.
    for (GameObject* g : subtree)
        for (auto& c : g->components)
            if (c->enabledCalled) {
                c->enabledCalled = false;
                c->OnDisable();
            }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components.size(); ++i)
            if (Component* c = g->components[i].get(); c->awoken) c->OnDestroy();
    // Only the top object is unlinked from a surviving parent; links inside the subtree vanish
    // with it.
    if (Transform* parent = go->transform()->Parent())
        std::erase(parent->children, go->transform());
    go->transform()->parent = nullptr;
    for (GameObject* g : subtree) {
        for (auto& c : g->components) {
            if (c->registryIndex < S().components.size() &&
                S().components[c->registryIndex] == c.get()) {
                S().components[c->registryIndex] = nullptr;
                S().holes = true;
            }
        }
    }
    // Drops pointers that EndBuild would otherwise follow after the objects are freed.
    std::erase_if(S().pendingAwake, [&](Component* c) {
        return std::find(subtree.begin(), subtree.end(), c->gameObject()) != subtree.end();
    });
    // Free children before parents so that no transform outlives its parent's list.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        g->transform()->children.clear();
        for (auto& slot : g->ownerScene->objects)
            if (slot.get() == g) {
                // Leaves a null slot in the scene's list; ProcessDestroyed removes those at its
                // end.
                slot.reset();
                break;
            }
    }
}

void SceneManager::ProcessDestroyed() {
    // Delayed destroys that are due join the queue.
    auto& delayed = S().delayed;
    // Erasing moves the next entry into position i, so i advances only when an entry is kept. The
    // life check comes first because a dead target may already be freed. The small tolerance
    // absorbs rounding: an entry due at 12.5 also fires at 12.4999995.
    for (size_t i = 0; i < delayed.size();) {
        if (!delayed[i].life->alive) {
            delayed.erase(delayed.begin() + static_cast<long>(i));
        } else if (Time::time() >= delayed[i].at - 1e-6) {
            // Copied out before the erase, which destroys the entry holding it.
            Object* target = delayed[i].target;
            delayed.erase(delayed.begin() + static_cast<long>(i));
            RequestDestroy(target, 0);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!S().destroyQueue.empty()) {
        std::vector<State::Queued> queue;
        // Callbacks may queue more targets, so each round walks its own batch while new requests
        // collect in the emptied queue.
        queue.swap(S().destroyQueue);
        for (const State::Queued& q : queue) {
            if (q.object)
                DestroyNow(q.object);
            else
                DestroyComponentNow(static_cast<Component*>(q.target));
        }
    }
    if (S().holes) {
        std::erase(S().components, nullptr);
        // Positions shift here: A, null, C becomes A, C, and C's registryIndex goes from 2 to 1.
        for (size_t i = 0; i < S().components.size(); ++i) S().components[i]->registryIndex = i;
        S().holes = false;
    }
    for (Scene* s : {S().active.get(), S().persistent.get()})
        if (s) std::erase(s->objects, nullptr);
}

void SceneManager::Shutdown() {
    // Scenes go first, while the shared lists are intact, so their components still get OnDisable
    // and OnDestroy; the clearing below only drops leftovers.
    UnloadActive();
    if (S().persistent) {
        for (GameObject* root : S().persistent->GetRootGameObjects()) RequestDestroy(root, 0);
        // Needed even after UnloadActive, which returns early without an active scene and never
        // touches persistent objects.
        ProcessDestroyed();
        S().persistent.reset();
    }
    S().components.clear();
    S().pendingAwake.clear();
    S().destroyQueue.clear();
    S().delayed.clear();
    S().pendingLoad.reset();
    S().buildDepth = 0;
    // Ends sequences that were not already stopped along with their owning component.
    SequenceRunner::StopAll();
}

void SceneManager::ClearRegistrations() {
    S().registrations.clear();
}

// ---------------------------------------------------------------- templates and lookup

GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    // The scope closes after the return value is taken, so Awake runs once the template has filled
    // the object, or later still if an outer scope is open.
    BuildScope scope;
    GameObject* go = CreateGameObject(tmpl.name, parent);
    if (go && tmpl.build) tmpl.build(*go);
    return go;
}

GameObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    BuildScope scope;
    GameObject* go = CreateGameObject(tmpl.name, parent);
    if (!go) return nullptr;
    if (tmpl.build) tmpl.build(*go);
    // Applied after build, so it overrides a placement made there, and before the scope closes, so
    // Awake already sees the requested position and rotation.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

GameObject* FindGameObject(std::string_view name) {
    if (Scene* s = SceneManager::GetActiveScene())
        if (GameObject* go = s->Find(name)) return go;
    if (Scene* p = SceneManager::PersistentScene()) return p->Find(name);
    return nullptr;
}

}  // namespace engine

/*
 * Checks the order and timing of component hooks, object destruction, component lookup, templates
 * and transforms. Recorder components append "<id>.<hook>" to one shared list, and the tests
 * compare that list after driving the engine frame by frame with Step(). Where a test needs
 * objects from the start, it sets `build` before StartEngine(), which runs it. Clearing the list
 * between steps limits each comparison to the calls made since.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Shared by every Recorder and outliving each test's engine, so SetUp empties it before a test
// begins.
std::vector<std::string> calls;

class Recorder : public Component {
  public:
    std::string id;
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override {
        calls.push_back(id + ".Update");
        // Runs after the Update line is recorded, so whatever the callback causes comes later in
        // the list. The check is needed because calling an empty std::function throws.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// The id is set only after AddComponent returns. A hook run inside AddComponent would be recorded
// as ".Awake" with no id, so the expected lists also prove that Awake waits until the object is
// fully built.
Recorder* AddRecorder(GameObject* go, std::string id) {
    auto* r = go->AddComponent<Recorder>();
    r->id = std::move(id);
    return r;
}

class LifecycleTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartFollowsCreationOrder) {
    build = [](engine::Scene& s) {
        AddRecorder(s.CreateGameObject("a"), "a");
        AddRecorder(s.CreateGameObject("b"), "b");
    };
    StartEngine();
    // Awake and OnEnable come after the builder set the fields (the ids), per object.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    Step();  // 1/60 s: no fixed step yet (0.02 s)
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
    calls.clear();
    Step();  // 2/60 s > 0.02: one fixed step before the updates
    // Start runs once per component, so the second frame shows none.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                               "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    build = [](engine::Scene& s) {
        auto* spawner = AddRecorder(s.CreateGameObject("spawner"), "s");
        spawner->onUpdate = [](Recorder& self) {
            // Spawns in the first frame only; without this each further Update would add another
            // child.
            if (Time::frameCount() != 1) return;
            // Lives to the end of the lambda. The child is expected to awake as "c", so its Awake
            // has to wait until AddRecorder has set the id.
            BuildScope scope;
            AddRecorder(CreateGameObject("child"), "c");
            (void)self;
        };
    };
    StartEngine();
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Start", "s.Update", "c.Awake", "c.OnEnable",
                                               "s.LateUpdate"}))
        << "a component created during Update must not Update (or Start) in that frame; "
           "LateUpdate only runs for started components";
}

TEST_F(LifecycleTest, DisableAndEnableAndInactiveParents) {
    GameObject* parent = nullptr;
    Recorder* child = nullptr;
    build = [&](engine::Scene& s) {
        parent = s.CreateGameObject("parent");
        child = AddRecorder(s.CreateGameObject("child", parent->transform()), "c");
    };
    StartEngine();
    Step();
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->isActiveAndEnabled());
    Step();
    // A whole frame adds nothing after OnDisable: an inactive parent keeps the child from updating
    // although the child itself was never switched off.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    parent->SetActive(true);
    child->SetEnabled(false);
    child->SetEnabled(true);
    // No Step lies between the calls and this check, so the hooks run inside SetActive and
    // SetEnabled. Awake does not come again.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilAnInactiveObjectIsActivated) {
    GameObject* go = nullptr;
    build = [&](engine::Scene& s) {
        go = s.CreateGameObject("sleeper");
        // Switched off before the component is added, so the Recorder has never been on an active
        // object when the scene starts.
        go->SetActive(false);
        AddRecorder(go, "z");
    };
    StartEngine();
    Step();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"z.Awake", "z.OnEnable", "z.Start", "z.Update",
                                               "z.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAtOnce) {
    Recorder* r = nullptr;
    GameObject* child = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* go = s.CreateGameObject("victim");
        r = AddRecorder(go, "v");
        child = s.CreateGameObject("child", go->transform());
        AddRecorder(child, "vc");
    };
    StartEngine();
    Step();
    // Both Refs are taken while the objects are alive; they are what can still be asked after
    // Destroy, when the raw pointers may dangle.
    Ref<Recorder> ref(r);
    Ref<GameObject> childRef(child);
    calls.clear();
    Destroy(r->gameObject());
    EXPECT_FALSE(ref) << "a Ref reads empty from the moment Destroy is called";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(calls.empty()) << "OnDestroy waits for the end of the frame";
    Step();
    // Both objects are disabled before either is destroyed, parent first each time. Neither gets
    // an Update in this frame, though the frame began after Destroy was called.
    EXPECT_EQ(calls, (std::vector<std::string>{"v.OnDisable", "vc.OnDisable", "v.OnDestroy",
                                               "vc.OnDestroy"}));
    // Looked up by name, since the raw pointers must not be used any more.
    EXPECT_EQ(Scene().Find("victim"), nullptr);
    EXPECT_EQ(Scene().Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyAndDestroyOfChildThenParentInOneFrame) {
    GameObject *a = nullptr, *b = nullptr, *bChild = nullptr;
    build = [&](engine::Scene& s) {
        a = s.CreateGameObject("a");
        AddRecorder(a, "a");
        b = s.CreateGameObject("b");
        bChild = s.CreateGameObject("bChild", b->transform());
        AddRecorder(bChild, "bc");
    };
    StartEngine();
    Step();
    Ref<GameObject> aRef(a);
    Destroy(a, 0.5f);
    Destroy(bChild);  // then its parent in the same frame: freed once, no use after free
    Destroy(b);
    // 0.45 s is short of the 0.5 s delay; the 0.1 s below brings the total to 0.55 s, past it.
    StepSeconds(0.45);
    EXPECT_TRUE(aRef);
    StepSeconds(0.1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(Scene().Objects().size(), 0u);
}

TEST_F(LifecycleTest, ComponentLookupOnObjectChildrenAndParents) {
    Recorder *top = nullptr, *deep = nullptr;
    GameObject* leaf = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* root = s.CreateGameObject("root");
        top = AddRecorder(root, "top");
        GameObject* mid = s.CreateGameObject("mid", root->transform());
        leaf = s.CreateGameObject("leaf", mid->transform());
        deep = AddRecorder(leaf, "deep");
    };
    StartEngine();
    GameObject* root = Scene().Find("root");
    EXPECT_EQ(root->GetComponent<Recorder>(), top);
    // The search upwards begins at the object itself: leaf finds its own Recorder, while mid has
    // none and climbs to root's.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(Scene().Find("mid")->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(Scene().Find("mid")->GetComponentInChildren<Recorder>(), deep);
    // The downward search counts root's own Recorder too, hence two.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    // An inactive object drops out of the search downwards unless `true` is passed, so the count
    // goes from 2 to 1 and back to 2.
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, InstantiateRunsTemplateThenAwake) {
    ObjectTemplate tmpl{"Thing", [](GameObject& root) {
                            AddRecorder(&root, "t");
                            root.tag = "Unicorn";
                        }};
    StartEngine();
    GameObject* go = Instantiate(tmpl, glm::vec3(1, 2, 0), glm::quat(1, 0, 0, 0));
    // There has been no Step, so both hooks ran inside Instantiate, and after the template
    // function, as the id is already there.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    EXPECT_EQ(go->tag, "Unicorn");
    EXPECT_EQ(go->transform()->Position(), glm::vec3(1, 2, 0));
    EXPECT_NE(go->GetInstanceID(), go->GetComponent<Recorder>()->GetInstanceID());
}

using TransformTest = enginetest::EngineFixture;

TEST_F(TransformTest, WorldAndLocalSpaceWithParents) {
    // The scene's builder makes nothing; the test creates its own objects once the scene is
    // loaded, which LoadSceneNow does without a frame.
    engine::SceneManager::Register(1001, "T", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("T"));
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    child->transform()->SetLocalPosition({1, 0, 0});
    glm::vec3 p = child->transform()->Position();
    // Scale, then rotation, then position: local (1, 0, 0) becomes (2, 0, 0), turned 90 degrees
    // about z it is (0, 2, 0), and moved by the parent (10, 2, 0).
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child->transform()->SetPosition({0, 0, 0});
    // The same path backwards: (0, 0, 0) less the parent's position is (-10, 0, 0), turned back 90
    // degrees it is (0, 10, 0), and divided by the scale (0, 5, 0).
    EXPECT_NEAR(child->transform()->LocalPosition().y, 5, 1e-5);
    EXPECT_NEAR(child->transform()->EulerAngles().z, 90, 1e-3);
    // Reparenting keeps the world position by default.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->Position().x, 0, 1e-5);
    // Without a parent the child has to carry the scale of 2 itself to keep its size in the world.
    EXPECT_NEAR(child->transform()->LossyScale().x, 2, 1e-5);
    engine::SceneManager::Shutdown();
}

}  // namespace

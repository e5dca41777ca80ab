/*
 * Plays small physics scenes in a headless application and checks falling, contacts, constraints,
 * overlap queries and scene changes. A test puts a scene builder into the fixture's build member
 * and calls StartPhysics, which runs the builder as the start scene loads; the test then steps
 * frames and reads the bodies back. Builders fill in pointers that the test declared, so those are
 * usable only after StartPhysics. ContactLog components count what the contact callbacks deliver,
 * and some act on it by destroying or disabling objects in the middle of a contact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Counts the contact callbacks its object receives and can act on them.
class ContactLog : public Component {
  public:
    int triggerEnter = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
    // Trigger and collision enters both append here, in the order of arrival, so its size is also
    // the total number of enters.
    std::vector<std::string> otherTags;
    // A copy, so a test can look at the contact after the callback has returned.
    Collision2D lastCollision;
    // Optional, and run for enters but not for exits.
    std::function<void(ContactLog&, Collider2D* other)> onEnter;

    void OnTriggerEnter2D(Collider2D* other) override {
        ++triggerEnter;
        otherTags.push_back(other->tag());
        // Runs last, so the counts and tags are already recorded when the action destroys or
        // disables something.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisionEnter;
        // In a collision report, gameObject is the other party and not the object that receives
        // the callback.
        otherTags.push_back(c.gameObject->tag);
        lastCollision = c;
        if (onEnter) onEnter(*this, c.collider);
    }
    void OnCollisionExit2D(const Collision2D&) override { ++collisionExit; }
};

class PhysicsTest : public enginetest::EngineFixture {
  protected:
    // Call this after setting build. The scene is registered before the application starts because
    // startScene refers to it by name, and the module is added before Start so that physics is
    // there when the scene loads.
    void StartPhysics() {
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "Test";
        SceneManager::Register(1000, "Test", [this](engine::Scene& s) {
            // Read at load time and not copied, so loading "Test" again runs the same builder
            // again.
            if (build) build(s);
        });
        app = NewApplication(config);
        app->AddModule(std::make_unique<PhysicsModule>());
        ASSERT_TRUE(app->Start());
    }

    static GameObject* Make(engine::Scene& s, const std::string& name, glm::vec2 at) {
        GameObject* go = s.CreateGameObject(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        return go;
    }
    // Mass, gravity scale and body type keep their defaults, so a ball falls unless the test says
    // otherwise.
    static Rigidbody2D* Ball(engine::Scene& s, const std::string& name, glm::vec2 at,
                             float radius = 0.5f) {
        GameObject* go = Make(s, name, at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    // There is no Rigidbody2D, so the box stays where it is. With the default size its top face is
    // at y = 0.5, and a ball of radius 0.5 rests on it with its centre at y = 1.
    static BoxCollider2D* Ground(engine::Scene& s, glm::vec2 at = {0, 0},
                                 glm::vec2 size = {20, 1}) {
        GameObject* go = Make(s, "Ground", at);
        go->tag = "Ground";
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(PhysicsTest, GravityScaleMultipliesTheFall) {
    Rigidbody2D *normal = nullptr, *twice = nullptr, *none = nullptr;
    build = [&](engine::Scene& s) {
        // The balls are 5 units apart, so none of them touches another and each falls freely.
        normal = Ball(s, "Normal", {0, 0});
        twice = Ball(s, "Twice", {5, 0});
        none = Ball(s, "None", {10, 0});
        twice->SetGravityScale(2);
        none->SetGravityScale(0);
    };
    StartPhysics();
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
    StepSeconds(1.0);
    float d1 = -normal->transform()->Position().y;
    float d2 = -twice->transform()->Position().y;
    EXPECT_NEAR(d1, 0.5f * 9.81f, 0.3f);  // a second of free fall
    // Both balls fall through the same steps, so the stepping error cancels in the ratio. It can
    // be held far tighter than the distance above, where 0.5 * 9.81 = 4.905 is met only to within
    // 0.3.
    EXPECT_NEAR(d2 / d1, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(none->transform()->Position().y, 0.0f);
    EXPECT_NEAR(twice->velocity().y, -2 * 9.81f, 0.1f);

    // Gravity is one setting for every world, also for the next scene's.
    Physics2D::SetGravity({0, 0});
    // Taken after gravity is switched off. From here the speed is constant, so the distance must
    // be velocity times 0.5 s.
    glm::vec2 at = normal->position();
    StepSeconds(0.5);
    EXPECT_NEAR(normal->position().y - at.y, normal->velocity().y * 0.5f, 1e-3f);  // no pull
    ASSERT_TRUE(SceneManager::LoadScene("Test"));
    // The load is carried out while stepping. The builder runs again and points the three
    // variables at the new bodies.
    Step(1);
    EXPECT_EQ(Physics2D::gravity(), glm::vec2(0, 0));
}

TEST_F(PhysicsTest, CollisionEnterFiresOnceWhileResting) {
    ContactLog *ballLog = nullptr, *groundLog = nullptr;
    build = [&](engine::Scene& s) {
        Rigidbody2D* ball = Ball(s, "Ball", {0, 2});
        ball->gameObject()->tag = "Ball";
        ballLog = ball->gameObject()->AddComponent<ContactLog>();
        groundLog = Ground(s)->gameObject()->AddComponent<ContactLog>();
    };
    StartPhysics();
    // The ball has 1 unit to fall, about 0.45 s, which leaves some 1.5 s of resting in which a
    // repeated enter would show up.
    StepSeconds(2.0);  // falls, lands, rests
    EXPECT_EQ(ballLog->collisionEnter, 1);
    EXPECT_EQ(groundLog->collisionEnter, 1);
    EXPECT_EQ(ballLog->collisionExit, 0);
    EXPECT_EQ(ballLog->triggerEnter, 0);
    EXPECT_EQ(ballLog->otherTags, std::vector<std::string>{"Ground"});
    EXPECT_EQ(groundLog->otherTags, std::vector<std::string>{"Ball"});
    // What the ball was told: it hit the ground from above, moving down.
    const Collision2D& c = ballLog->lastCollision;
    EXPECT_EQ(c.gameObject->name, "Ground");
    // otherCollider is the receiver's own collider, the counterpart of gameObject, which is the
    // ground.
    EXPECT_EQ(c.otherCollider->gameObject()->name, "Ball");
    // The ground has no body, so there is none to report.
    EXPECT_EQ(c.rigidbody, nullptr);
    // The sign shows the direction of the difference: the ground's velocity minus the ball's.
    // Falling 1 unit gives the ball about -4.4, hence a positive value.
    EXPECT_GT(c.relativeVelocity.y, 1.0f);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
    // In the ball's report the normal points down, from the ball into the ground.
    EXPECT_NEAR(c.GetContact(0).normal.y, -1.0f, 1e-3f);
    // It rests on the ground's top face.
    EXPECT_NEAR(ballLog->transform()->Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, TriggerEnterAndExitOncePerPassage) {
    ContactLog *ballLog = nullptr, *zoneLog = nullptr;
    Rigidbody2D* ball = nullptr;
    build = [&](engine::Scene& s) {
        // A capsule is three Box2D shapes; the callbacks must still see one contact.
        GameObject* go = Make(s, "Ball", {0, 3});
        ball = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.5f});
        ballLog = go->AddComponent<ContactLog>();
        GameObject* zone = Make(s, "Zone", {0, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({4, 1});
        box->SetIsTrigger(true);
        zoneLog = zone->AddComponent<ContactLog>();
    };
    StartPhysics();
    // Two seconds of free fall cover roughly 19.6 units, so a ball that starts at y = 3 and is not
    // stopped ends far below the zone.
    StepSeconds(2.0);  // falls right through
    EXPECT_LT(ball->position().y, -5.0f);
    for (ContactLog* log : {ballLog, zoneLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_EQ(log->collisionEnter, 0);
    }
}

TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndTheBodyObject) {
    ContactLog *bodyLog = nullptr, *childLog = nullptr, *zoneLog = nullptr;
    Collider2D* childCollider = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* player = Make(s, "Player", {0, 2});
        // Without gravity the body moves only when the test asks for it, which makes the distance
        // below predictable.
        player->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        bodyLog = player->AddComponent<ContactLog>();
        GameObject* hitBox = s.CreateGameObject("HitBox", player->transform());
        // Relative to the player, so the hit box starts at (1, 2), straight above the zone at (1,
        // 0).
        hitBox->transform()->SetLocalPosition({1, 0, 0});
        childCollider = hitBox->AddComponent<BoxCollider2D>();
        childLog = hitBox->AddComponent<ContactLog>();
        GameObject* zone = Make(s, "Zone", {1, 0});
        zone->tag = "Unicorn";
        auto* c = zone->AddComponent<CircleCollider2D>();
        c->SetIsTrigger(true);
        zoneLog = zone->AddComponent<ContactLog>();
    };
    StartPhysics();
    // A collider without a body of its own attaches to the body on its parent object.
    ASSERT_NE(childCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(childCollider->attachedRigidbody()->gameObject()->name, "Player");
    Step(2);
    // A baseline before the move: the two must not be touching yet.
    EXPECT_EQ(zoneLog->triggerEnter, 0);
    // The body moves down onto the zone; the child collider goes with it.
    auto* rb = bodyLog->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 30; ++i) {
        // The target is one step away from the current position. In a frame without a fixed step
        // the position has not changed, so the same target is set again and the moves do not add
        // up.
        rb->MovePosition(rb->position() + glm::vec2(0, -0.1f));
        Step(1);
    }
    // 24 steps of 0.1 take the body from y = 2 to -0.4. The tolerance allows for one step more or
    // less.
    EXPECT_NEAR(rb->position().y, 2.0f - 0.1f * 24, 0.15f);  // 24 fixed steps in 30 frames
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-4f);
    EXPECT_EQ(childLog->triggerEnter, 1);
    // One contact is told to both the child that owns the collider and the object that owns the
    // body, once each, while the zone on the other side hears of it a single time.
    EXPECT_EQ(bodyLog->triggerEnter, 1);
    EXPECT_EQ(bodyLog->otherTags, std::vector<std::string>{"Unicorn"});
    EXPECT_EQ(zoneLog->triggerEnter, 1);
}

TEST_F(PhysicsTest, FrozenAxesHold) {
    struct Case {
        RigidbodyConstraints2D constraints;
        bool xHolds, yHolds, rotationHolds;
    };
    const Case cases[] = {
        {RigidbodyConstraints2D::None, false, false, false},
        {RigidbodyConstraints2D::FreezePositionX, true, false, false},
        {RigidbodyConstraints2D::FreezePositionY, false, true, false},
        {RigidbodyConstraints2D::FreezeRotation, false, false, true},
        {RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation, true,
         false, true},
        {RigidbodyConstraints2D::FreezeAll, true, true, true},
    };
    std::vector<Rigidbody2D*> bodies;
    build = [&](engine::Scene& s) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Bodies stand 10 units apart, so a moving one does not run into its neighbour during
            // the half second.
            GameObject* go = Make(s, "Body" + std::to_string(i), {i * 10.0f, 0});
            auto* rb = go->AddComponent<Rigidbody2D>();
            go->AddComponent<BoxCollider2D>();
            rb->SetConstraints(cases[i].constraints);
            bodies.push_back(rb);
        }
    };
    StartPhysics();
    for (Rigidbody2D* rb : bodies) {
        // Every body gets the same push on all its axes, the frozen ones included, so the
        // constraint alone decides what moves.
        rb->SetVelocity({3, 0});
        rb->SetAngularVelocity(90);
        rb->AddTorque(5, ForceMode2D::Impulse);
    }
    // A free body covers 3 * 0.5 = 1.5 in x, falls about 1.2 and turns by 45 degrees or more,
    // which clears the thresholds of 1.0, 0.5 and 10 below.
    StepSeconds(0.5);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        glm::vec3 p = bodies[i]->transform()->Position();
        float rotation = bodies[i]->transform()->EulerAngles().z;
        if (cases[i].xHolds)
            EXPECT_FLOAT_EQ(p.x, i * 10.0f);
        else
            EXPECT_GT(p.x, i * 10.0f + 1.0f);
        if (cases[i].yHolds)
            EXPECT_FLOAT_EQ(p.y, 0.0f);
        else
            EXPECT_LT(p.y, -0.5f);
        if (cases[i].rotationHolds)
            EXPECT_NEAR(rotation, 0.0f, 1e-4f);
        else
            EXPECT_GT(std::abs(rotation), 10.0f);
    }
}

TEST_F(PhysicsTest, FrozenBodyStaysPutWhenHit) {
    Rigidbody2D* paddle = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* go = Make(s, "Paddle", {0, 0});
        paddle = go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
        paddle->SetConstraints(RigidbodyConstraints2D::FreezePositionY |
                               RigidbodyConstraints2D::FreezeRotation);
        // The ball lands 1.5 to the right of the centre, still on the paddle, whose half width is
        // 2. Off-centre, the hit would both push the paddle down and tip it if the axes were not
        // frozen.
        Ball(s, "Ball", {1.5f, 2});
    };
    StartPhysics();
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(paddle->transform()->Position().y, 0.0f);
    EXPECT_NEAR(paddle->rotation(), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapCircleFindsWhatTouchesTheCircle) {
    Collider2D *box = nullptr, *circle = nullptr, *capsule = nullptr, *trigger = nullptr,
               *disabled = nullptr, *unsimulated = nullptr, *otherLayer = nullptr, *far = nullptr;
    build = [&](engine::Scene& s) {
        box = Make(s, "Box", {1.2f, 0})->AddComponent<BoxCollider2D>();  // edge at x = 0.7
        // The lowest point of the circle is at 1.4 - 0.5 = 0.9, just inside the query radius of 1.
        circle = Ball(s, "Circle", {0, 1.4f})->GetComponent<CircleCollider2D>();
        // The capsule's object is far away; its offset brings the shape near.
        capsule = Make(s, "Capsule", {-10, 0})->AddComponent<CapsuleCollider2D>();
        // -10 + 9 puts the shape at x = -1, so a query that went by the object's position would
        // miss it.
        capsule->SetOffset({9.0f, 0});
        trigger = Make(s, "Trigger", {0, -1})->AddComponent<CircleCollider2D>();
        trigger->SetIsTrigger(true);
        disabled = Make(s, "Disabled", {0, 0})->AddComponent<BoxCollider2D>();
        disabled->SetEnabled(false);
        Rigidbody2D* off = Ball(s, "Unsimulated", {0, 0});
        off->SetSimulated(false);
        unsimulated = off->GetComponent<CircleCollider2D>();
        GameObject* layered = Make(s, "Layer5", {0, 0.5f});
        layered->layer = 5;
        otherLayer = layered->AddComponent<CircleCollider2D>();
        far = Make(s, "Far", {3, 3})->AddComponent<CircleCollider2D>();
    };
    StartPhysics();
    // Stops the balls from falling away from the positions the queries rely on.
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) rb->SetGravityScale(0);
    Step(1);

    auto found = Physics2D::OverlapCircleAll({0, 0}, 1.0f);
    // Captures found by reference, so it also answers for the second query result assigned further
    // down.
    auto has = [&](Collider2D* c) { return std::count(found.begin(), found.end(), c); };
    EXPECT_EQ(has(box), 1);
    EXPECT_EQ(has(circle), 1);
    EXPECT_EQ(has(capsule), 1);  // three shapes, reported once
    EXPECT_EQ(has(trigger), 1);
    EXPECT_EQ(has(otherLayer), 1);
    EXPECT_EQ(has(disabled), 0);
    EXPECT_EQ(has(unsimulated), 0);
    EXPECT_EQ(has(far), 0);
    EXPECT_EQ(found.size(), 5u);

    // The mask has one bit per layer: 1 << 5 selects layer 5 alone, so the other four hits drop
    // out.
    auto masked = Physics2D::OverlapCircleAll({0, 0}, 1.0f, 1 << 5);
    EXPECT_EQ(masked, std::vector<Collider2D*>{otherLayer});
    EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 0.1f), far);
    // With nothing in reach the single-result query returns null.
    EXPECT_EQ(Physics2D::OverlapCircle({6, 6}, 1.0f), nullptr);

    // Switching things on and moving them by their Transform shows at once.
    disabled->SetEnabled(true);
    unsimulated->attachedRigidbody()->SetSimulated(true);
    far->transform()->SetPosition({0.5f, 0, 0});
    Rigidbody2D* spawned = Ball(Scene(), "Spawned", {40, 40});  // made far off, then moved in
    // Moved while it is not simulated, then switched on: the shape must appear at the new place,
    // not at (40, 40) where it was made.
    spawned->SetSimulated(false);
    spawned->transform()->SetPosition({0, -0.5f, 0});
    spawned->SetSimulated(true);
    found = Physics2D::OverlapCircleAll({0, 0}, 1.0f);
    // The five from before plus the enabled box, the simulated ball, the moved circle and the
    // spawned ball. No step is run in between, so the query itself has to see the changes.
    EXPECT_EQ(found.size(), 9u);
    EXPECT_EQ(has(spawned->GetComponent<Collider2D>()), 1);
    // The box is 1 unit wide around x = 1.2, so it spans 0.7 to 1.7 and contains the point.
    EXPECT_TRUE(box->OverlapPoint({1.5f, 0.2f}));
    EXPECT_NEAR(box->bounds().min.x, 0.7f, 1e-4f);
}

TEST_F(PhysicsTest, ObjectDestroyedInAContactCallbackIsGone) {
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, which a
    // raw pointer could not.
    std::vector<Ref<GameObject>> balls;
    ContactLog* groundLog = nullptr;
    int secondCallbacks = 0;
    build = [&](engine::Scene& s) {
        Ground(s);
        groundLog = Ground(s, {0, -20})->gameObject()->AddComponent<ContactLog>();
        for (int i = 0; i < 5; ++i) {
            // The balls land at x = -3, -1.5, 0, 1.5 and 3, with gaps of 0.5 between them, so each
            // one meets the ground and no other ball.
            Rigidbody2D* rb = Ball(s, "Ball" + std::to_string(i), {i * 1.5f - 3, 2});
            auto* log = rb->gameObject()->AddComponent<ContactLog>();
            // The ball removes itself on touching the ground; a second component on the
            // same object must not hear about the contact any more.
            log->onEnter = [](ContactLog& me, Collider2D*) { Destroy(me.gameObject()); };
            auto* second = rb->gameObject()->AddComponent<ContactLog>();
            second->onEnter = [&](ContactLog&, Collider2D*) { ++secondCallbacks; };
            balls.emplace_back(rb->gameObject());
        }
    };
    StartPhysics();
    // Long frames run several fixed steps between the destroy and the end of the frame.
    for (int i = 0; i < 20; ++i) Step(1, 0.1);
    for (auto& ball : balls) EXPECT_FALSE(ball);
    EXPECT_EQ(secondCallbacks, 0);
    EXPECT_EQ(groundLog->collisionEnter, 0);  // nothing fell through to the lower ground
    // The circle reaches down to y = -2 and so covers the ground. A ball whose shape was left in
    // the world near the ground would raise the count above one.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 1}, 3).size() == 1u);  // the ground only
}

TEST_F(PhysicsTest, BothPartiesActOnEachOtherInCallbacks) {
    int zoneHeard = 0, ballHeard = 0;
    Collider2D* zone = nullptr;
    Ref<GameObject> zoneObject, ballObject;
    build = [&](engine::Scene& s) {
        Rigidbody2D* a = Ball(s, "A", {0, 2});
        auto* aLog = a->gameObject()->AddComponent<ContactLog>();
        zone = Make(s, "Zone", {0, 0})->AddComponent<BoxCollider2D>();
        zone->SetIsTrigger(true);
        auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
        // The zone switches itself off on entry (ending the contact at once) and destroys
        // the visitor; the visitor destroys the zone's object. Whichever hears first wins.
        zoneLog->onEnter = [&](ContactLog&, Collider2D* other) {
            ++zoneHeard;
            zone->SetEnabled(false);
            Destroy(other->gameObject());
        };
        aLog->onEnter = [&](ContactLog&, Collider2D*) {
            ++ballHeard;
            Destroy(zone->gameObject());
        };
        // The Refs tell the test which of the two objects survived without touching a destroyed
        // one.
        zoneObject.Reset(zone->gameObject());
        ballObject.Reset(a->gameObject());
    };
    StartPhysics();
    StepSeconds(1.0);
    // Whoever is called first destroys the other, and a destroyed object gets no further
    // callbacks, so exactly one of the two hears of the contact.
    ASSERT_EQ(zoneHeard + ballHeard, 1);
    // The order of delivery is not fixed by this test, so both outcomes are checked.
    if (zoneHeard == 1) {
        EXPECT_FALSE(ballObject);
        ASSERT_TRUE(zoneObject);
        EXPECT_FALSE(zone->enabled());
        EXPECT_EQ(zone->GetComponent<ContactLog>()->triggerExit, 0);  // the visitor is gone
        // The visitor carried the only body in the scene, so its destruction leaves none.
        EXPECT_TRUE(FindObjectsOfType<Rigidbody2D>().empty());
    } else {
        EXPECT_FALSE(zoneObject);
        ASSERT_TRUE(ballObject);
        EXPECT_EQ(ballObject->GetComponent<ContactLog>()->triggerExit, 0);
        // The ball is not held up by the zone: after a second of falling from y = 2 it is near
        // -2.9.
        EXPECT_LT(ballObject->transform()->Position().y, -1.0f);
    }
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactAndEnablingStartsAgain) {
    ContactLog* ballLog = nullptr;
    BoxCollider2D* ground = nullptr;
    build = [&](engine::Scene& s) {
        ballLog = Ball(s, "Ball", {0, 1.2f})->gameObject()->AddComponent<ContactLog>();
        ground = Ground(s);
    };
    StartPhysics();
    // The drop is 0.2 units, about 0.2 s, so the ball has landed well before this ends.
    StepSeconds(0.5);
    ASSERT_EQ(ballLog->collisionEnter, 1);
    ground->SetEnabled(false);
    Step(2);  // the exit is delivered after the next fixed step
    EXPECT_EQ(ballLog->collisionExit, 1);
    StepSeconds(0.2);  // falling
    EXPECT_LT(ballLog->transform()->Position().y, 0.9f);
    // The ball is lifted clear and stopped before the ground returns. Its lower edge is then at
    // 0.7, above the top face at 0.5, so the second contact starts from a fresh fall and not from
    // an overlap.
    ballLog->GetComponent<Rigidbody2D>()->SetPosition({0, 1.2f});
    ballLog->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    ground->SetEnabled(true);
    StepSeconds(0.5);
    // The counter runs over the whole test: one landing before the ground was disabled and one
    // after.
    EXPECT_EQ(ballLog->collisionEnter, 2);
    EXPECT_NEAR(ballLog->transform()->Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, ImpulsesKinematicMovesAndTransformMoves) {
    Rigidbody2D *pushed = nullptr, *kinematic = nullptr, *teleported = nullptr;
    build = [&](engine::Scene& s) {
        pushed = Ball(s, "Pushed", {0, 0});
        pushed->SetGravityScale(0);
        pushed->SetMass(2);
        kinematic = Ball(s, "Kinematic", {10, 0});
        kinematic->SetBodyType(RigidbodyType2D::Kinematic);
        teleported = Ball(s, "Teleported", {20, 0});
    };
    StartPhysics();
    pushed->AddForce({4, 0}, ForceMode2D::Impulse);
    // A kinematic move reaches its target within a single fixed step, whatever the distance.
    kinematic->MovePosition({11, 1});
    Step(2);                                         // one fixed step
    EXPECT_NEAR(pushed->velocity().x, 2.0f, 1e-4f);  // impulse / mass
    EXPECT_NEAR(kinematic->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(kinematic->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(kinematic->velocity()), 0.0f, 1e-4f);  // the move ends there

    teleported->transform()->SetPosition({30, 5, 0});
    Step(2);
    EXPECT_NEAR(teleported->position().x, 30.0f, 1e-4f);
    // x stays at 30 while y is already below 5: the body takes over the new position and goes on
    // falling from there.
    EXPECT_LT(teleported->position().y, 5.0f);

    // A Transform move followed by a body rotation in the same frame keeps the move.
    teleported->transform()->SetPosition({40, 5, 0});
    // The rotation goes through the body, which may still hold the old position. If that were
    // written back over the Transform, x would return to 30.
    teleported->SetRotation(0);
    Step(2);
    EXPECT_NEAR(teleported->position().x, 40.0f, 1e-4f);
    EXPECT_NEAR(teleported->transform()->Position().x, 40.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, BodyKeptAcrossASceneLoadGoesOnFalling) {
    Rigidbody2D* kept = nullptr;
    build = [&](engine::Scene& s) {
        // kept doubles as the marker for the first load. Building again would overwrite the
        // pointer that the test still follows.
        if (kept) return;  // the second load builds an empty scene
        kept = Ball(s, "Kept", {0, 0});
        Ground(s, {0, -50});
    };
    StartPhysics();
    // Has to happen before the load below, otherwise the ball would go with the old scene.
    DontDestroyOnLoad(kept->gameObject());
    StepSeconds(0.5);
    float before = kept->position().y;
    ASSERT_TRUE(SceneManager::LoadScene("Test"));
    Step(1);  // the old scene and its world go at the end of this frame
    StepSeconds(0.5);
    // The ball already moves at about 4.9 units a second, so another half second takes it well
    // past 1 unit if its speed survived the load.
    EXPECT_LT(kept->position().y, before - 1.0f);
    // The query finds the ball's collider, so its shape has moved into the new world along with
    // the body.
    EXPECT_EQ(Physics2D::OverlapCircle(kept->position(), 0.1f), kept->GetComponent<Collider2D>());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, -50}, 1).empty());  // the old ground is gone
}

}  // namespace

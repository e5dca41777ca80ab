/*
 * Runs the fixed step of one Box2D world and turns its contacts into component callbacks. Step
 * brings bodies and shapes to their Transforms, lets Box2D move them, writes the poses back and
 * then dispatches the events. OnContact fills the event list from the Box2D listener, folding the
 * contacts of colliders with several shapes into one per pair, and Deliver gives each side its own
 * view. Ends caused by destroying fixtures between steps land in the same list and wait for the
 * next dispatch. Components that outlive a world pass through the shared orphan list into the
 * world of their scene.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Reads back the pointer that Collider2D::AddShape stored in the fixture.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

glm::vec2& PhysicsWorld::Gravity() {
    return PhysicsState::Current().gravity;
}

// Gravity comes from the current PhysicsState, so one must exist before a world is made.
PhysicsWorld::PhysicsWorld() : world(std::make_unique<b2World>(b2Vec2(Gravity().x, Gravity().y))) {
    world->SetContactListener(&listener);
}

PhysicsWorld::~PhysicsWorld() {
    // What is still registered lives on in another scene; it joins that scene's world later.
    for (Rigidbody2D* b : bodies) {
        // ForgetWorld just drops pointers; the Box2D objects are freed together with `world` after
        // this destructor's body.
        b->ForgetWorld();
        Orphans().push_back(b);
    }
    for (Collider2D* c : colliders) {
        c->ForgetWorld();
        Orphans().push_back(c);
    }
    // Members are destroyed in reverse order, so `events` and `pairs` are gone before `world`;
    // with no listener set, nothing can be reported into them.
    world->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Scene& s) {
    PhysicsWorld& w = s.Extension<PhysicsWorld>();
    // The extension is made without knowing its scene, so the link is set here; SyncFromTransforms
    // compares against it.
    w.scene = &s;
    return w;
}

std::vector<Component*>& PhysicsWorld::Orphans() {
    return PhysicsState::Current().orphans;
}

void PhysicsWorld::AdoptOrphans() {
    auto& orphans = Orphans();
    if (orphans.empty()) return;
    std::vector<Component*> taken;
    // Activate erases from the orphan list, so the loops walk a list of their own. Dead or
    // disabled components are dropped here; a disabled one joins a world through OnEnable.
    taken.swap(orphans);
    // Bodies first, so that colliders find them.
    for (Component* c : taken)
        if (auto* b = dynamic_cast<Rigidbody2D*>(c); b && b->IsAlive() && b->isActiveAndEnabled())
            b->Activate();
    for (Component* c : taken)
        if (auto* col = dynamic_cast<Collider2D*>(c);
            col && col->IsAlive() && col->isActiveAndEnabled())
            col->Activate();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
    return world->CreateBody(&def);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (body) world->DestroyBody(body);
}

void PhysicsWorld::Register(Rigidbody2D* b) {
    bodies.push_back(b);
}
void PhysicsWorld::Unregister(Rigidbody2D* b) {
    std::erase(bodies, b);
}
void PhysicsWorld::Register(Collider2D* c) {
    colliders.push_back(c);
}
void PhysicsWorld::Unregister(Collider2D* c) {
    std::erase(colliders, c);
}

void PhysicsWorld::SyncFromTransforms(float dt) {
    // Destroyed objects keep their memory until the end of the frame, but must not take
    // part in the rest of it. Objects moved to another scene join that scene's world.
    // Both unregister from this world, so walk backwards (a body also moves its colliders).
    for (size_t i = bodies.size(); i-- > 0;) {
        if (i >= bodies.size()) continue;
        Rigidbody2D* b = bodies[i];
        if (!b->IsAlive()) {
            b->Deactivate();
        } else if (b->gameObject()->scene() != scene) {
            // Activate does nothing while a world is set, so the body must leave the old one
            // first. Its velocity goes along: Deactivate stores it and Activate puts it into the
            // new body.
            b->Deactivate();
            b->Activate();
        }
    }
    // Colliders come after the bodies, because FindBody must meet a body that is already in the
    // new world.
    for (size_t i = colliders.size(); i-- > 0;) {
        if (i >= colliders.size()) continue;
        Collider2D* c = colliders[i];
        if (!c->IsAlive()) {
            c->Deactivate();
        } else if (c->gameObject()->scene() != scene) {
            c->Deactivate();
            c->Activate();
        }
    }
    // Moved to another scene: join that scene's world.
    AdoptOrphans();
    for (Rigidbody2D* b : bodies) b->PreStep(dt);
    for (Collider2D* c : colliders) c->Sync();
}

void PhysicsWorld::Step(float dt) {
    SyncFromTransforms(dt);
    stepping = true;
    world->Step(dt, kVelocityIterations, kPositionIterations);
    stepping = false;
    // Poses are written back before the dispatch, so callbacks read Transforms and velocities as
    // they are after the step.
    for (Rigidbody2D* b : bodies) b->PostStep();
    DispatchContacts();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
    owner.OnContact(contact, true);
}
void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
    owner.OnContact(contact, false);
}

void PhysicsWorld::OnContact(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // Orders the pair by address, so that begin and end find the same entry whichever fixture
    // Box2D calls A. The fixtures are swapped too, to stay matched with their colliders.
    if (b < a) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    // A collider of several shapes touches another through several Box2D contacts; the
    // callbacks see one contact per pair of colliders.
    auto it = std::find_if(pairs.begin(), pairs.end(),
                           [&](const PairCount& p) { return p.a == a && p.b == b; });
    // One sensor is enough to make the whole pair a trigger.
    bool trigger = fa->IsSensor() || fb->IsSensor();
    if (begin) {
        if (it != pairs.end()) {
            // With two shapes touching the same floor, the count goes 1, 2, and back 1, 0; events
            // arise at the first 1 and at the 0.
            ++it->count;
            return;
        }
        pairs.push_back({a, b, 1, trigger});
    } else {
        if (it == pairs.end()) return;
        if (--it->count > 0) return;
        trigger = it->trigger;  // ends as it began, even if isTrigger changed meanwhile
        *it = pairs.back();
        // The last entry has filled the gap; the order of the pairs carries no meaning.
        pairs.pop_back();
    }

    ContactEvent e;
    e.a.Reset(a);
    e.b.Reset(b);
    e.begin = begin;
    e.trigger = trigger;
    // Copied now, because the solver may change the velocities before the event is delivered.
    e.velocityA = ToGlm(fa->GetBody()->GetLinearVelocity());
    e.velocityB = ToGlm(fb->GetBody()->GetLinearVelocity());
    if (begin && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // A 2D manifold has at most two points, which is also the size of the event's array.
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
        e.normal = wm.normal;
        // The manifold's normal points from the contact's fixture A to B.
        if (contact->GetFixtureA() != fa) e.normal = -e.normal;
    }
    events.push_back(std::move(e));
}

void PhysicsWorld::DispatchContacts() {
    // Callbacks may disable colliders, which ends their contacts at once; those ends join
    // the list and are delivered in this same pass.
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, since a callback may append to `events` and move its storage.
        const ContactEvent e = events[i];
        if (!e.a || !e.b) continue;  // destroyed meanwhile
        Deliver(e, true);
        // Checked again because the callbacks of the first side may have destroyed either
        // collider.
        if (!e.a || !e.b) continue;
        Deliver(e, false);
    }
    events.clear();
}

namespace {

template <class Fn>
void SendToObject(GameObject* go, Fn&& fn) {
    // Objects that died or were switched off by an earlier callback receive nothing more.
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return;
    // By index: a callback may add components.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (c->IsAlive() && c->enabled()) fn(c);
    }
}

template <class Fn>
void SendToColliderAndBody(Collider2D* own, Fn&& fn) {
    GameObject* go = own->gameObject();
    // Looked up before the first send, as a callback may detach the collider from its body.
    Rigidbody2D* body = own->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    SendToObject(go, fn);
    // A body on the collider's own object was already reached by the first send.
    if (bodyObject && bodyObject != go) SendToObject(bodyObject, fn);
}

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& e, bool aSide) {
    Collider2D* own = aSide ? e.a.Get() : e.b.Get();
    Collider2D* other = aSide ? e.b.Get() : e.a.Get();
    if (e.trigger) {
        if (e.begin)
            SendToColliderAndBody(own, [other](Component* c) { c->OnTriggerEnter2D(other); });
        else
            SendToColliderAndBody(own, [other](Component* c) { c->OnTriggerExit2D(other); });
        return;
    }
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = own;
    collision.rigidbody = other->attachedRigidbody();
    collision.otherRigidbody = own->attachedRigidbody();
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    glm::vec2 ownVelocity = aSide ? e.velocityA : e.velocityB;
    glm::vec2 otherVelocity = aSide ? e.velocityB : e.velocityA;
    // With the own velocity at (2, 0) and the other at (-1, 0) this is (-3, 0).
    collision.relativeVelocity = otherVelocity - ownVelocity;
    collision.contactCount = e.pointCount;
    // The stored normal runs from a to b, so it is turned round when b is the receiver.
    glm::vec2 normal = ToGlm(e.normal) * (aSide ? 1.0f : -1.0f);
    for (int i = 0; i < e.pointCount; ++i)
        collision.contacts[static_cast<size_t>(i)] = {ToGlm(e.points[i]), normal};
    if (e.begin)
        SendToColliderAndBody(own, [&](Component* c) { c->OnCollisionEnter2D(collision); });
    else
        SendToColliderAndBody(own, [&](Component* c) { c->OnCollisionExit2D(collision); });
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::SyncPoses() {
    // Unlike PreStep, SyncPose leaves pending MovePosition and MoveRotation requests for the next
    // step.
    for (Rigidbody2D* b : bodies) b->SyncPose();
    for (Collider2D* c : colliders) c->Sync();
}

void PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, int layerMask,
                                 std::vector<Collider2D*>& out) {
    // Queries see objects where game code has just put them, even before the next step.
    SyncPoses();
    // The circle sits at its own origin and `at` carries it to the point, as b2TestOverlap takes a
    // transform for each shape.
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(0, 0);
    b2Transform at(b2Vec2(point.x, point.y), b2Rot(0));

    struct Query : b2QueryCallback {
        const b2CircleShape* circle;
        const b2Transform* at;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !c->IsAlive()) return true;
            // Layer 3 tests bit 8 of the mask; the `& 31` keeps the shift within the width of an
            // int.
            if (!(mask & (1 << (c->gameObject()->layer & 31)))) return true;
            // `out` is shared by all shapes and by all worlds of one query, so a collider already
            // in it is skipped.
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            // Box2D offers fixtures whose bounding boxes overlap, so each child shape still needs
            // the exact test.
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                if (b2TestOverlap(f->GetShape(), child, circle, 0, f->GetBody()->GetTransform(),
                                  *at)) {
                    out->push_back(c);
                    break;
                }
            return true;
        }
    } query;
    query.circle = &circle;
    query.at = &at;
    query.mask = layerMask;
    query.out = &out;
    b2AABB box;
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
    world->QueryAABB(&query, box);
}

}  // namespace engine

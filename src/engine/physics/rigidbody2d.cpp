/*
 * Ties a Rigidbody2D to a Box2D body and passes motion both ways between that body and the
 * Transform. Settings are kept in the component as well, so they can be set without a body and go
 * into the next one made. Each step, PreStep takes over Transform moves and turns move requests
 * into velocities; PostStep undoes those velocities, holds frozen axes and writes the pose back.
 * `syncedVersion` tells the component's own Transform writes from those of game code. The body
 * also lists the colliders attached to it, which supply the shapes that its mass is spread over.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    Deactivate();
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    type = t;
    if (body) {
        body->SetType(ToBox2D(t));
        // SetType makes Box2D recompute the mass from the fixtures, so the set mass has to be
        // restored.
        UpdateMass();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravity = scale;
    if (body) body->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool on) {
    isSimulated = on;
    // A disabled body leaves the simulation but still exists, so its velocity and pose can be read
    // and set.
    if (body) body->SetEnabled(on);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    frozen = c;
    ApplyFixedRotation();
}

void Rigidbody2D::ApplyFixedRotation() {
    if (!body) return;
    body->SetFixedRotation(HasFlag(frozen, RigidbodyConstraints2D::FreezeRotation));
    // SetFixedRotation recomputes the mass as well.
    UpdateMass();
}

glm::vec2 Rigidbody2D::velocity() const {
    return body ? ToGlm(body->GetLinearVelocity()) : pendingVelocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    pendingVelocity = v;
    if (body) body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    // Kept in radians as Box2D does, and handed out in degrees.
    return glm::degrees(body ? body->GetAngularVelocity() : pendingAngularVelocity);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity = glm::radians(degreesPerSecond);
    if (body) body->SetAngularVelocity(pendingAngularVelocity);
}

glm::vec2 Rigidbody2D::position() const {
    if (body) return ToGlm(body->GetPosition());
    return glm::vec2(transform()->Position());
}

void Rigidbody2D::SetPosition(glm::vec2 p) {
    SyncPose();  // a Transform move made earlier in the frame must not be lost
    glm::vec3 at = transform()->Position();
    transform()->SetPosition({p.x, p.y, at.z});
    if (body) {
        body->SetTransform(ToB2(p), body->GetAngle());
        body->SetAwake(true);
        // Marks this write as seen, so that the next SyncPose does not take it for a move by game
        // code.
        syncedVersion = transform()->Version();
    }
}

float Rigidbody2D::rotation() const {
    if (body) return glm::degrees(body->GetAngle());
    return transform()->EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    SyncPose();  // a Transform move made earlier in the frame must not be lost
    glm::vec3 e = transform()->EulerAngles();
    transform()->SetEulerAngles({e.x, e.y, degrees});
    if (body) {
        // Remembered so that PostStep does not write the same angle to the Transform again.
        writtenAngle = glm::radians(degrees);
        body->SetTransform(body->GetPosition(), writtenAngle);
        body->SetAwake(true);
        syncedVersion = transform()->Version();
    }
}

void Rigidbody2D::MovePosition(glm::vec2 target) {
    // Just recorded; PreStep carries it out, and of several calls before a step the last one wins.
    hasMovePosition = true;
    moveTarget = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation = true;
    moveAngle = glm::radians(degrees);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, whereas a velocity is kept for later.
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

void Rigidbody2D::SetMass(float m) {
    // Zero, negative and NaN masses become 1e-4, so UpdateMass hands Box2D a positive mass.
    bodyMass = m > 0 ? m : 1e-4f;
    UpdateMass();
}

void Rigidbody2D::SetDrag(float d) {
    linearDamping = std::max(0.0f, d);
    if (body) body->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDamping = std::max(0.0f, d);
    if (body) body->SetAngularDamping(angularDamping);
}

void Rigidbody2D::Sleep() {
    if (body) body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
}
bool Rigidbody2D::IsAwake() const {
    return body && body->IsAwake();
}

void Rigidbody2D::UpdateMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Measures the fixtures at their own density, to learn the centre of mass and the inertia that
    // are scaled below.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float centerSq = b2Dot(md.center, md.center);
    if (md.mass > 0 && !colliders.empty()) {
        // Keep the shape's distribution, scaled to the set mass.
        float scale = bodyMass / md.mass;
        float aboutCenter = (md.I - md.mass * centerSq) * scale;
        md.I = aboutCenter + bodyMass * centerSq;
    } else {
        // With no shape to spread the mass over, the inertia is zero and torques do not turn the
        // body.
        md.I = 0;
    }
    md.mass = bodyMass;
    body->SetMassData(&md);
}

// ---------------------------------------------------------------- lifetime

void Rigidbody2D::OnEnable() {
    Activate();
}
void Rigidbody2D::OnDisable() {
    Deactivate();
}

void Rigidbody2D::Activate() {
    if (world || !gameObject() || !gameObject()->scene()) return;
    world = &PhysicsWorld::Of(*gameObject()->scene());
    std::erase(PhysicsWorld::Orphans(), static_cast<Component*>(this));

    Transform* t = transform();
    glm::vec3 p = t->Position();
    writtenAngle = glm::radians(t->EulerAngles().z);
    b2BodyDef def;
    def.type = ToBox2D(type);
    def.position.Set(p.x, p.y);
    def.angle = writtenAngle;
    // Velocities set before there was a body, or saved by Deactivate, take effect here.
    def.linearVelocity = ToB2(pendingVelocity);
    def.angularVelocity = pendingAngularVelocity;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravity;
    def.fixedRotation = HasFlag(frozen, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = isSimulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Must be set before the colliders below are activated again, as FindBody passes over a
    // Rigidbody2D without a body.
    body = world->CreateBody(def);
    syncedVersion = t->Version();
    world->Register(this);

    // Colliders below that belonged to an ancestor's body or were static move to this body.
    std::vector<Collider2D*> below;
    gameObject()->GetComponentsInChildren<Collider2D>(below);
    for (Collider2D* c : below) {
        if (!c->World()) continue;
        // A collider with a nearer Rigidbody2D stays with that one.
        if (c->GetComponentInParent<Rigidbody2D>() != this) continue;
        // AttachToBody does nothing while a collider still has a body, so it has to leave the old
        // one first.
        c->Deactivate();
        c->Activate();
    }
    // Needed for a body without colliders, as no attachment has set its mass.
    UpdateMass();
}

void Rigidbody2D::Deactivate() {
    std::erase(PhysicsWorld::Orphans(), static_cast<Component*>(this));
    if (!world) return;
    std::vector<Collider2D*> was;
    was.swap(colliders);
    // The colliders drop their fixture pointers before DestroyBody frees those fixtures.
    for (Collider2D* c : was) c->ForgetBody();
    PhysicsWorld* w = world;
    b2Body* b = body;
    // Cleared before the colliders attach again below, or FindBody would hand them this body once
    // more.
    body = nullptr;
    w->Unregister(this);
    world = nullptr;
    if (b) {
        // Keep what game code set, so that a body enabled again goes on as it was.
        pendingVelocity = ToGlm(b->GetLinearVelocity());
        pendingAngularVelocity = b->GetAngularVelocity();
        w->DestroyBody(b);
    }
    // Its colliders belong to the next body up now, or stand alone as static bodies.
    for (Collider2D* c : was)
        if (c->IsAlive() && c->World()) c->AttachToBody();
}

void Rigidbody2D::ForgetWorld() {
    for (Collider2D* c : colliders) c->ForgetBody();
    colliders.clear();
    body = nullptr;
    world = nullptr;
}

void Rigidbody2D::AddCollider(Collider2D* c) {
    // The mass is left alone, since the collider has no fixtures yet; AttachToBody calls
    // UpdateMass after making them.
    if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
}

void Rigidbody2D::RemoveCollider(Collider2D* c) {
    std::erase(colliders, c);
    UpdateMass();
}

// ---------------------------------------------------------------- stepping

void Rigidbody2D::SyncPose() {
    if (!body) return;
    Transform* t = transform();
    // An unchanged version means nobody moved the Transform since the last sync, so a resting body
    // is not woken.
    if (t->Version() == syncedVersion) return;
    // Game code moved the object: the body follows.
    glm::vec3 p = t->Position();
    writtenAngle = glm::radians(t->EulerAngles().z);
    body->SetTransform(b2Vec2(p.x, p.y), writtenAngle);
    body->SetAwake(true);
    syncedVersion = t->Version();
}

void Rigidbody2D::PreStep(float dt) {
    if (!body) return;
    SyncPose();
    // Taken after the sync, so a frozen axis is held where game code last put the object.
    savedPosition = ToGlm(body->GetPosition());
    restoreVelocity = restoreAngular = false;
    // With a dt of zero the request stays pending, which also avoids the division.
    if (hasMovePosition && dt > 0) {
        hasMovePosition = false;
        savedVelocity = ToGlm(body->GetLinearVelocity());
        savedGravity = body->GetGravityScale();
        restoreVelocity = true;
        // The velocity that covers the way in one step: from (1, 0) to (1.5, 0) at dt 0.02 it is
        // (25, 0). Gravity is off meanwhile, as it would pull the body off this path.
        body->SetLinearVelocity(ToB2((moveTarget - savedPosition) / dt));
        body->SetGravityScale(0);
        body->SetAwake(true);
    }
    bool rotationFrozen = HasFlag(frozen, RigidbodyConstraints2D::FreezeRotation);
    // Box2D keeps integrating a spin that was set on a body with fixed rotation.
    if (rotationFrozen && !hasMoveRotation && body->GetAngularVelocity() != 0)
        body->SetAngularVelocity(0);
    // Comes after the freeze check, so a requested rotation also turns a body whose rotation is
    // frozen.
    if (hasMoveRotation && dt > 0) {
        hasMoveRotation = false;
        savedAngularVelocity = body->GetAngularVelocity();
        restoreAngular = true;
        body->SetAngularVelocity((moveAngle - body->GetAngle()) / dt);
        body->SetAwake(true);
    }
}

void Rigidbody2D::PostStep() {
    if (!body) return;
    if (restoreVelocity) {
        // The move velocity was a means for one step; the body goes on with the velocity it had
        // before.
        body->SetLinearVelocity(ToB2(savedVelocity));
        body->SetGravityScale(savedGravity);
    }
    if (restoreAngular) body->SetAngularVelocity(savedAngularVelocity);
    // A static body is not moved by the step, so there is no pose to write back.
    if (body->GetType() == b2_staticBody) return;

    // Box2D locks rotation itself; frozen position axes are held here.
    bool fx = HasFlag(frozen, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(frozen, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (fx) {
            // Position and velocity are both reset, or the body would keep gathering speed along
            // the held axis.
            p.x = savedPosition.x;
            v.x = 0;
        }
        if (fy) {
            p.y = savedPosition.y;
            v.y = 0;
        }
        body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }

    Transform* t = transform();
    b2Vec2 p = body->GetPosition();
    glm::vec3 at = t->Position();
    // Written only on a change, so a resting body leaves its Transform alone; z belongs to game
    // code and is kept.
    if (at.x != p.x || at.y != p.y) t->SetPosition({p.x, p.y, at.z});
    float angle = body->GetAngle();
    // Compared with the last angle in radians, because a round trip through degrees could differ
    // by rounding and cause needless writes.
    if (angle != writtenAngle) {
        glm::vec3 e = t->EulerAngles();
        t->SetEulerAngles({e.x, e.y, glm::degrees(angle)});
        writtenAngle = angle;
    }
    // Counts the writes above as seen; otherwise the next SyncPose would push them back and wake
    // the body.
    syncedVersion = t->Version();
}

}  // namespace engine

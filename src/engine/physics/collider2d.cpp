/*
 * Keeps the Box2D fixtures of a collider in step with its settings and its Transform. Activation
 * registers the collider with its scene's world, then joins the nearest Rigidbody2D that has a
 * body or makes a static body, and the subclass supplies the shapes. A set `world` marks an active
 * collider and a set `targetBody` one that sits on a body; the guards of the methods rely on both.
 * The pose of the last build is stored, so that Sync can tell a changed shape from a mere move.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

constexpr float kFriction = 0.4f;
constexpr float kPoseEpsilon = 1e-5f;

glm::vec2 Rotate(glm::vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(glm::vec2 a, glm::vec2 b) {
    return std::abs(a.x - b.x) <= kPoseEpsilon && std::abs(a.y - b.y) <= kPoseEpsilon;
}

}  // namespace

Collider2D::~Collider2D() {
    Deactivate();
}

void Collider2D::SetIsTrigger(bool value) {
    trigger = value;
    // Flips the live fixtures in place, so their contacts are not torn down as a rebuild would do.
    for (b2Fixture* f : fixtures) f->SetSensor(value);
    if (targetBody) targetBody->SetAwake(true);
}

void Collider2D::SetOffset(glm::vec2 value) {
    shapeOffset = value;
    Rebuild();
}

void Collider2D::OnEnable() {
    Activate();
}
void Collider2D::OnDisable() {
    Deactivate();
}

void Collider2D::Activate() {
    // A set `world` means the collider is already active, so a second call does nothing.
    if (world || !gameObject() || !gameObject()->scene()) return;
    world = &PhysicsWorld::Of(*gameObject()->scene());
    std::erase(PhysicsWorld::Orphans(), static_cast<Component*>(this));
    world->Register(this);
    AttachToBody();
}

void Collider2D::Deactivate() {
    std::erase(PhysicsWorld::Orphans(), static_cast<Component*>(this));
    if (!world) return;
    // Fixtures go while `targetBody` is still valid and before RemoveCollider, whose UpdateMass
    // must no longer count them. `world` is cleared last because Unregister needs it.
    DestroyFixtures();
    if (ownBody) world->DestroyBody(ownBody);
    ownBody = nullptr;
    if (Rigidbody2D* rb = attached) {
        attached = nullptr;
        rb->RemoveCollider(this);
    }
    targetBody = nullptr;
    world->Unregister(this);
    world = nullptr;
}

Rigidbody2D* Collider2D::FindBody() const {
    // A Rigidbody2D without a live body is passed over, so a disabled one leaves its colliders to
    // the next body up.
    for (Transform* t = transform(); t; t = t->Parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->Body()) return rb;
    return nullptr;
}

void Collider2D::AttachToBody() {
    if (!world || targetBody) return;
    seenVersion = transform()->Version();
    if (Rigidbody2D* rb = FindBody()) {
        attached = rb;
        targetBody = rb->Body();
        rb->AddCollider(this);
    } else {
        glm::vec3 p = transform()->Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = glm::radians(transform()->EulerAngles().z);
        ownBody = targetBody = world->CreateBody(def);
    }
    CreateFixtures();
    // Box2D recomputes the mass as fixtures are added, so the set mass is put back once all shapes
    // exist.
    if (attached) attached->UpdateMass();
}

void Collider2D::ForgetBody() {
    // The fixtures died with their body, so the pointers are dropped without DestroyFixture.
    // `world` stays set, which lets AttachToBody look for another body.
    fixtures.clear();
    attached = nullptr;
    targetBody = nullptr;
}

void Collider2D::ForgetWorld() {
    fixtures.clear();
    attached = nullptr;
    ownBody = targetBody = nullptr;
    world = nullptr;
}

bool Collider2D::RelativePose(glm::vec2& center, float& angle, glm::vec2& scale) const {
    Transform* t = transform();
    glm::vec3 s = t->LossyScale();
    scale = {s.x, s.y};
    center = {0.0f, 0.0f};
    angle = 0;
    if (attached && attached->gameObject() != gameObject()) {
        Transform* bt = attached->transform();
        float bodyAngle = glm::radians(bt->EulerAngles().z);
        glm::vec2 d = glm::vec2(t->Position()) - glm::vec2(bt->Position());
        // Turns the world offset into the body's frame: a body at (2, 0) turned by 90 degrees and
        // a collider at (2, 3) give d = (0, 3) and center (3, 0).
        center = Rotate(d, -bodyAngle);
        angle = glm::radians(t->EulerAngles().z) - bodyAngle;
    }
    return true;
}

void Collider2D::CreateFixtures() {
    if (!targetBody) return;
    RelativePose(builtCenter, builtAngle, builtScale);
    // The offset is scaled first and turned second: offset (1, 0), scale (2, 1) and 90 degrees add
    // (0, 2).
    glm::vec2 center = builtCenter + Rotate(shapeOffset * builtScale, builtAngle);
    BuildShapes(center, builtAngle, builtScale);
}

void Collider2D::DestroyFixtures() {
    if (targetBody)
        for (b2Fixture* f : fixtures) targetBody->DestroyFixture(f);
    fixtures.clear();
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D clones the shape, so the caller's may live on the stack.
    fixtures.push_back(targetBody->CreateFixture(&def));
}

void Collider2D::Rebuild() {
    // Before activation a setter just stores its value; CreateFixtures reads it later.
    if (!world || !targetBody) return;
    DestroyFixtures();
    CreateFixtures();
    if (attached) attached->UpdateMass();
    targetBody->SetAwake(true);
}

void Collider2D::Sync() {
    if (!world || !targetBody) return;
    Transform* t = transform();
    uint64_t v = t->Version();
    if (v == seenVersion) return;
    seenVersion = v;
    if (ownBody) {
        glm::vec3 p = t->Position();
        b2Vec2 at(p.x, p.y);
        float angle = glm::radians(t->EulerAngles().z);
        if (!(ownBody->GetPosition() == at) || ownBody->GetAngle() != angle)
            ownBody->SetTransform(at, angle);
    }
    glm::vec2 center, scale;
    float angle;
    RelativePose(center, angle, scale);
    // A collider that moved along with its body keeps its relative pose, so its fixtures and
    // contacts survive.
    if (!Near(center, builtCenter) || !Near(scale, builtScale) ||
        std::abs(angle - builtAngle) > kPoseEpsilon)
        Rebuild();
}

Bounds2D Collider2D::bounds() const {
    glm::vec2 p(transform()->Position());
    if (fixtures.empty()) return {p, p};
    // Starts inside out, so that the first box replaces both corners.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (b2Fixture* f : fixtures) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            if (f->GetType() == b2Shape::e_polygon) {
                // Without the thin skin Box2D keeps around polygons.
                float skin = f->GetShape()->m_radius;
                box.lowerBound += b2Vec2(skin, skin);
                box.upperBound -= b2Vec2(skin, skin);
            }
            lo = glm::min(lo, glm::vec2(box.lowerBound.x, box.lowerBound.y));
            hi = glm::max(hi, glm::vec2(box.upperBound.x, box.upperBound.y));
        }
    }
    return {lo, hi};
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    for (b2Fixture* f : fixtures)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

}  // namespace engine

#pragma once
// A 2D physics body on a GameObject. It moves its object's Transform after every physics
// step, and follows the Transform when game code moves the object. The colliders on its
// object and on descendants without a nearer body form its shape. Settings made before the
// body exists (in a builder, or while disabled) are kept and applied when it is created.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (set & flag) == flag && flag != RigidbodyConstraints2D::None;
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D t);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float scale);
    // Off: the body and its colliders leave the simulation (no contacts, no queries).
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool on);
    RigidbodyConstraints2D constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints2D c);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    void SetPosition(glm::vec2 p);  // teleports body and Transform
    float rotation() const;         // degrees
    void SetRotation(float degrees);

    // Reaches `target` during the next physics step by velocity, so it pushes what is in the
    // way and reports contacts; frozen axes stay where they are.
    void MovePosition(glm::vec2 target);
    void MoveRotation(float degrees);
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Mass is set directly (default 1) whatever the colliders' areas.
    float mass() const { return bodyMass; }
    void SetMass(float m);
    float drag() const { return linearDamping; }
    void SetDrag(float d);
    float linearDrag() const { return drag(); }
    void SetLinearDrag(float d) { SetDrag(d); }
    float angularDrag() const { return angularDamping; }
    void SetAngularDrag(float d);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world and the colliders ---
    b2Body* Body() const { return body; }
    PhysicsWorld* World() const { return world; }
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders; }
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void UpdateMass();
    void Activate();
    void Deactivate();
    void ForgetWorld();  // the world went away with its scene
    void SyncPose();     // the body follows a Transform that game code moved
    void PreStep(float dt);
    void PostStep();

  private:
    void ApplyFixedRotation();

    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravity = 1.0f;
    bool isSimulated = true;
    RigidbodyConstraints2D frozen = RigidbodyConstraints2D::None;
    glm::vec2 pendingVelocity{0.0f};
    float pendingAngularVelocity = 0;  // radians per second
    float bodyMass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;

    b2Body* body = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<Collider2D*> colliders;
    uint64_t syncedVersion = 0;
    float writtenAngle = 0;  // radians last written to the Transform

    bool hasMovePosition = false, hasMoveRotation = false;
    glm::vec2 moveTarget{0.0f};
    float moveAngle = 0;  // radians
    // State around one step.
    glm::vec2 savedPosition{0.0f}, savedVelocity{0.0f};
    float savedAngularVelocity = 0, savedGravity = 1;
    bool restoreVelocity = false, restoreAngular = false;
};

}  // namespace engine

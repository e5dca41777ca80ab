#pragma once
// What a collision callback is told about a contact: the other collider first, as the game
// code asks about "what hit me".
#include <array>
#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from the own collider toward the other
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the collider of the receiving object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (may be none)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    glm::vec2 relativeVelocity{0.0f};  // the other body's velocity minus the own
    int contactCount = 0;              // 0 for exits
    std::array<ContactPoint2D, 2> contacts{};

    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine

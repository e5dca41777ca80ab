#pragma once
// The shape of a GameObject for 2D physics. A collider belongs to the nearest Rigidbody2D on
// its object or an ancestor; without one it is a static body of its own that follows its
// Transform. Enabling, disabling and destroying it adds and removes its shape at once.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

struct Bounds2D {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // A trigger reports OnTriggerEnter2D/Exit2D and pushes nothing.
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    glm::vec2 offset() const { return shapeOffset; }
    void SetOffset(glm::vec2 value);

    Rigidbody2D* attachedRigidbody() const { return attached; }
    // World-space box around the shape (empty at the Transform when not in a world).
    Bounds2D bounds() const;
    bool OverlapPoint(glm::vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world and Rigidbody2D ---
    PhysicsWorld* World() const { return world; }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures; }
    void Activate();
    void Deactivate();
    void AttachToBody();
    void ForgetBody();   // the body it sat on was destroyed with its fixtures
    void ForgetWorld();  // the world went away with its scene
    // Moves an own static body after its Transform, and rebuilds the shape when the
    // Transform's pose relative to the body or its scale changed.
    void Sync();

  protected:
    // Shapes in the body's frame: `center` and `angle` place the collider, `scale` is the
    // Transform's scale. Each subclass adds one or more shapes through AddShape.
    virtual void BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) = 0;
    void AddShape(const b2Shape& shape);
    // Subclasses call this after a change of their size.
    void Rebuild();

  private:
    Rigidbody2D* FindBody() const;
    void CreateFixtures();
    void DestroyFixtures();
    bool RelativePose(glm::vec2& center, float& angle, glm::vec2& scale) const;

    bool trigger = false;
    glm::vec2 shapeOffset{0.0f};

    PhysicsWorld* world = nullptr;
    Rigidbody2D* attached = nullptr;
    b2Body* ownBody = nullptr;  // a static body of its own when no Rigidbody2D is there
    b2Body* targetBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t seenVersion = 0;
    glm::vec2 builtCenter{0.0f}, builtScale{1.0f};
    float builtAngle = 0;
};

}  // namespace engine

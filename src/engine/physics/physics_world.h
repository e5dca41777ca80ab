#pragma once
// The Box2D world of one scene (held as the scene's extension, so it goes with the scene
// after its objects), its bodies and colliders, and the contacts found during a step.
// Game code never runs inside Box2D: contact starts and ends are collected while the world
// steps and handed to the components afterwards.
#include <box2d/box2d.h>

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"

namespace engine {

class Rigidbody2D;
class Scene;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, created on first use.
    static PhysicsWorld& Of(Scene& scene);
    Scene* OwnerScene() const { return scene; }

    // The gravity of every world, also of those made later; (0, -9.81) unless set.
    static glm::vec2& Gravity();

    b2World& World() { return *world; }
    b2Body* CreateBody(const b2BodyDef& def);
    void DestroyBody(b2Body* body);

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    const std::vector<Rigidbody2D*>& Bodies() const { return bodies; }

    // Moves bodies to Transforms that game code moved and rebuilds changed shapes.
    void SyncFromTransforms(float dt);
    // One fixed step: sync, Box2D step (8 velocity, 3 position iterations), poses back to
    // the Transforms, then the contact callbacks.
    void Step(float dt);
    void DispatchContacts();

    // Bodies and shapes to where their Transforms are now (queries between steps).
    void SyncPoses();
    void OverlapCircle(glm::vec2 point, float radius, int layerMask, std::vector<Collider2D*>& out);

    // Components whose world went away while they stayed alive (moved to another scene);
    // the physics module puts them into the world of their scene again.
    static std::vector<Component*>& Orphans();
    static void AdoptOrphans();

  private:
    struct ContactEvent {
        Ref<Collider2D> a, b;
        bool begin = true;
        bool trigger = false;
        glm::vec2 velocityA{0.0f}, velocityB{0.0f};
        int pointCount = 0;
        b2Vec2 points[2]{};
        b2Vec2 normal{0, 0};  // from a toward b
    };
    struct PairCount {
        const Collider2D* a;
        const Collider2D* b;
        int count;
        bool trigger;
    };
    class Listener : public b2ContactListener {
      public:
        explicit Listener(PhysicsWorld& w) : owner(w) {}
        void BeginContact(b2Contact* contact) override;
        void EndContact(b2Contact* contact) override;

      private:
        PhysicsWorld& owner;
    };

    void OnContact(b2Contact* contact, bool begin);
    void Deliver(const ContactEvent& e, bool aSide);

    Scene* scene = nullptr;
    Listener listener{*this};
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<ContactEvent> events;
    std::vector<PairCount> pairs;
    bool stepping = false;
};

}  // namespace engine

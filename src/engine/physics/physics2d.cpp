/*
 * Answers overlap and ray queries, and sets gravity, across the active scene's world and that of
 * the persistent scene. Each query visits the worlds in turn, brings their poses up to date first
 * and merges the results.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// The active scene's world first, then that of the objects kept across loads.
template <class Fn>
void ForEachWorld(Fn&& fn) {
    if (Scene* s = SceneManager::GetActiveScene()) fn(PhysicsWorld::Of(*s));
    // FindExtension may yield null, so a persistent scene without a physics world is skipped.
    if (Scene* p = SceneManager::PersistentScene())
        if (PhysicsWorld* w = p->FindExtension<PhysicsWorld>()) fn(*w);
}

}  // namespace

glm::vec2 Physics2D::gravity() {
    return PhysicsWorld::Gravity();
}

void Physics2D::SetGravity(glm::vec2 g) {
    PhysicsWorld::Gravity() = g;
    ForEachWorld([&](PhysicsWorld& w) { w.World().SetGravity(b2Vec2(g.x, g.y)); });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // Written this way round so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) return out;
    ForEachWorld([&](PhysicsWorld& w) { w.OverlapCircle(point, radius, layerMask, out); });
    return out;
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    // The first one found, which need not be the nearest.
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                int layerMask) {
    RaycastHit2D best;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len <= 0 || !(distance > 0)) return best;
    b2Vec2 from(origin.x, origin.y);
    // The direction is normalised, so its length has no effect: from (1, 1) along (0, 2) with
    // distance 5 the ray ends at (1, 6).
    b2Vec2 to(origin.x + direction.x / len * distance, origin.y + direction.y / len * distance);

    struct Cast : b2RayCastCallback {
        int mask;
        RaycastHit2D hit;
        // Box2D fractions run from 0 to 1, so the first hit beats this.
        float bestFraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            // Returning -1 makes Box2D ignore the fixture and go on with the ray at its present
            // length.
            if (!c || !c->IsAlive() || !(mask & (1 << (c->gameObject()->layer & 31)))) return -1;
            if (fraction < bestFraction) {
                bestFraction = fraction;
                hit.collider = c;
                hit.point = {point.x, point.y};
                hit.normal = {normal.x, normal.y};
            }
            return fraction;  // keep looking for nearer ones
        }
    };
    ForEachWorld([&](PhysicsWorld& w) {
        w.SyncPoses();
        Cast cast;
        cast.mask = layerMask;
        w.World().RayCast(&cast, from, to);
        if (cast.hit.collider) {
            float d = cast.bestFraction * distance;
            // Both worlds cast the same ray, so their distances compare directly; on a tie the
            // earlier world's hit stays.
            if (!best.collider || d < best.distance) {
                best = cast.hit;
                best.distance = d;
            }
        }
    });
    return best;
}

}  // namespace engine

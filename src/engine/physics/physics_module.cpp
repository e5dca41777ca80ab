/*
 * Gives orphaned components a world first, since that can create one the lookups below then find,
 * and steps the active scene before the persistent one.
 */
#include "engine/physics/physics_module.h"

#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsModule::FixedStep(float dt) {
    PhysicsWorld::AdoptOrphans();
    if (Scene* s = SceneManager::GetActiveScene())
        if (PhysicsWorld* w = s->FindExtension<PhysicsWorld>()) w->Step(dt);
    if (Scene* p = SceneManager::PersistentScene())
        if (PhysicsWorld* w = p->FindExtension<PhysicsWorld>()) w->Step(dt);
}

}  // namespace engine

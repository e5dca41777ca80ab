/*
 * Gives each object its id and a shared life token that Refs can read after its memory goes.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {

static std::atomic<int> nextInstanceId{1};

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<LifeToken>()) {}
Object::Object(std::string n) : Object() {
    name = std::move(n);
}
Object::~Object() {
    life->alive = false;
}

}  // namespace engine

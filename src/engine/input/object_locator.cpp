/*
 * Keeps the current locator as one pointer in an EngineContext slot, which Register overwrites and
 * Current reads.
 */
#include "engine/input/object_locator.h"

#include "engine/core/engine_context.h"

namespace engine {

namespace {
struct RegisteredLocator {
    const ObjectLocator* locator = nullptr;
};
}  // namespace

const ObjectLocator* ObjectLocator::Current() {
    // A slot that does not exist gives null, the same answer as after registering null.
    const RegisteredLocator* registered = EngineContext::Existing<RegisteredLocator>();
    return registered ? registered->locator : nullptr;
}

void ObjectLocator::Register(const ObjectLocator* locator) {
    EngineContext::Slot<RegisteredLocator>().locator = locator;
}

}  // namespace engine

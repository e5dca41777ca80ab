/*
 * Keeps the locator in the run's InputState: reading without a state gives null, while registering
 * asserts that one exists.
 */
#include "engine/input/object_locator.h"

#include "engine/input/input_state.h"

namespace engine {

const ObjectLocator* ObjectLocator::Current() {
    const InputState* input = InputState::IfAny();
    return input ? input->locator : nullptr;
}

void ObjectLocator::Register(const ObjectLocator* locator) {
    InputState::Current().locator = locator;
}

}  // namespace engine

/*
 * Construction publishes this object as what Current() returns; destruction withdraws it again.
 */
#include "engine/services/services_state.h"

namespace engine {

ServicesState::ServicesState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

ServicesState::~ServicesState() {
    current = nullptr;
}

}  // namespace engine

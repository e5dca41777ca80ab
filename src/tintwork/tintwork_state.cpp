/*
 * Registers the one living coloring state for Current() and clears it again on destruction.
 */
#include "tintwork/tintwork_state.h"

#include "tintwork/canvas/mesh_pool.h"

namespace Tintwork {

TintworkState::TintworkState() {
    JOY_ASSERT(!current, "a second coloring state while one lives");
    current = this;
}

TintworkState::~TintworkState() {
    current = nullptr;
}

}  // namespace Tintwork

/*
 * Registers the one living RenderState as Current() and unregisters it on destruction.
 */
#include "engine/render/render_state.h"

namespace engine {

RenderState::RenderState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

RenderState::~RenderState() {
    current = nullptr;
}

}  // namespace engine

/*
 * Picks the live camera from a registry that OnEnable joins and OnDisable leaves. The registry and
 * the stamp counter live in the current Scene2DState, and a larger stamp means a later enable or
 * priority change.
 */
#include "engine/scene2d/virtual_camera.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/scene2d/scene2d_state.h"

namespace engine {

glm::vec3 VirtualCamera::ViewPosition() const {
    if (Transform* target = follow.Get()) return target->Position() + followOffset;
    return transform()->Position();
}

void VirtualCamera::OnEnable() {
    // Without this, Live would take the enable for a priority change and stamp again.
    seenPriority = priority;
    stamp = ++nextStamp();
    if (std::find(registry().begin(), registry().end(), this) == registry().end())
        registry().push_back(this);
}

void VirtualCamera::OnDisable() {
    registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end());
}

VirtualCamera::~VirtualCamera() {
    OnDisable();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : registry()) {
        // Priority is a plain field, so a change gets its stamp only at the next Live call.
        if (v->priority != v->seenPriority) {
            v->seenPriority = v->priority;
            v->stamp = ++nextStamp();
        }
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->stamp > best->stamp))
            best = v;
    }
    return best;
}

uint64_t& VirtualCamera::nextStamp() {
    return Scene2DState::Current().virtualCameras.nextStamp;
}
std::vector<VirtualCamera*>& VirtualCamera::registry() {
    return Scene2DState::Current().virtualCameras.registry;
}

}  // namespace engine

#include "engine/scene2d/camera_brain.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/virtual_camera.h"

namespace engine {

namespace {
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void CameraBrain::LateUpdate() {
    Camera* cam = GetComponent<Camera>();
    Transform* t = transform();
    glm::vec3 shake = ImpulseSource::SignalAt(Time::time());
    shake.z = 0;  // a push along the view axis would only move the clip planes

    VirtualCamera* now = VirtualCamera::Live();
    if (!now) {
        // Nothing to follow: shake the camera where it stands.
        t->SetPosition(t->Position() - appliedShake + shake);
        appliedShake = shake;
        live.Reset();
        blending = false;
        return;
    }
    View target{now->ViewPosition(), now->orthographicSize};
    if (!hasView) {
        current = target;
        hasView = true;
    } else if (now != live.Get()) {
        if (defaultBlendTime > 0) {
            from = current;  // from mid-blend too: no jump
            blendClock = 0;
            blending = true;
        } else {
            blending = false;
        }
    }
    live = now;

    if (blending) {
        blendClock += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Slack for time summed from frame steps landing just short of the end.
        if (blendClock >= defaultBlendTime - 1e-5f) {
            blending = false;
            current = target;
        } else {
            float w = EaseInOut(blendClock / defaultBlendTime);
            current.position = from.position + (target.position - from.position) * w;
            current.size = from.size + (target.size - from.size) * w;
        }
    } else {
        current = target;
    }
    t->SetPosition(current.position + shake);
    appliedShake = shake;
    if (cam) cam->orthographicSize = current.size;
}

}  // namespace engine

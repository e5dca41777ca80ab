#pragma once
// Sits on the object of a real Camera and drives it from the live virtual camera (see
// VirtualCamera): every LateUpdate the camera takes the live view's position and lens size.
// When another virtual camera goes live, the view blends from where it was to the new one
// over defaultBlendTime seconds (scaled time) with an ease-in-out curve, ending exactly on
// it; a zero blend time cuts. The summed offset of the shake impulses of all ImpulseSources
// is added to the position on top (x and y).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
  public:
    float defaultBlendTime = 1.0f;
    bool ignoreTimeScale = false;

    bool IsBlending() const { return blending; }
    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }

    void LateUpdate() override;

  private:
    struct View {
        glm::vec3 position{0.0f};
        float size = 5;
    };
    Ref<VirtualCamera> live;
    bool hasView = false;
    View current;  // the last blended view, before shake
    View from;
    bool blending = false;
    float blendClock = 0;
    glm::vec3 appliedShake{0.0f};
};

}  // namespace engine

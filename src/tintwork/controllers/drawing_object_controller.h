#pragma once
// Lets a moving scene object paint: while enabled, its position draws one line through the
// input controller (begun when it is switched on, ended when it is switched off). Nothing
// happens during the app's first 20 frames, while the scene settles.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace Tintwork::Tools {
class LineConfig;
}

namespace Tintwork::Controllers {

class InputController;

class DrawingObjectController : public engine::Component {
  public:
    int lineId = 0;
    engine::Ref<Tools::LineConfig> lineConfig;
    engine::Ref<InputController> inputController;
    bool isEnabled = true;
    engine::Ref<engine::Camera> tintworkCamera;
    bool previousStatus = false;

    void SetStatus(bool status) { isEnabled = status; }
    void Update() override;
};

}  // namespace Tintwork::Controllers

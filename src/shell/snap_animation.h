#pragma once
// A camera flash with a click: the flash picture shows at once, grows to 3.5 over 0.5 s,
// holds for 1 s, then fades and shrinks to nothing over 0.5 s. Bound to a capture button.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

class snapAnimation : public engine::Component {
  public:
    engine::Ref<engine::Transform> flashGFX;  // carries a UIImage

    void Snap();
};

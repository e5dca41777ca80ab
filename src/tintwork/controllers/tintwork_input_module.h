#pragma once
// The touch and mouse input module of the coloring scene: a pointer that drags on the canvas
// counts as moving every frame, so a resting finger keeps its stroke's updates coming.
#include "engine/ui/standalone_input_module.h"

namespace Tintwork::Controllers {

class TintworkInputModule : public engine::StandaloneInputModule {
  protected:
    void ProcessDrag(engine::PointerEventData& pointer) override;
};

}  // namespace Tintwork::Controllers

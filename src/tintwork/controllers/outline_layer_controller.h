#pragma once
// The page's line art on a plane over the painting, alpha-blended.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Tintwork::Controllers {

class CanvasController;

class OutlineLayerController : public engine::Component {
  public:
    void Init(CanvasController& canvas);
    void UpdateMeshSize();
    void SetNewSize();

    std::shared_ptr<engine::Material> material;
    CanvasController* canvas = nullptr;
};

}  // namespace Tintwork::Controllers

#pragma once
// Renderers: every ReadyToApply point becomes a swatch drawn once into the painting (and is
// marked CopiedToCanvas); every Temporary point is drawn as a preview for this frame only.
#include <memory>

#include "engine/render/command_buffer.h"
#include "engine/render/material.h"
#include "tintwork/tools/filter.h"

namespace Tintwork::Tools::Filters::Render {

class RenderSwatchWithPointMaterial : public FilterWithNextNode {
  public:
    int lastUsedFrame = -1;
    const char* MenuPath() const override { return "Renderer/RenderSwatchWithPointMaterial"; }
    bool FilterBody(BrushContext& context) override;
};

// Obsolete: please use RenderSwatchWithPointMaterial. Draws every point, base points
// included, with a cached copy of the normal or the region material.
// Previews go into the one-frame command list of the canvas camera the finger was seen
// through; without one the filter cannot preview (it still stamps).
class RenderSwatchCommandBuffer : public FilterWithNextNode {
  public:
    const char* MenuPath() const override {
        return "Renderer/RenderSwatchWithPointMaterial(commandbuffer)";
    }
    bool FilterBody(BrushContext& context) override;
};

class RenderSwatch : public FilterWithNextNode {
  public:
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> regionMaterial;
    const char* MenuPath() const override {
        return "Renderer/RenderSwatch (Obsolete, use RenderSwatchWithPointMaterial)";
    }
    bool FilterBody(BrushContext& context) override;
};

// How StampPoints lays a brush's points.
struct Stamping {
    bool includeBasePoints = false;  // else the non-base points only
    // Every swatch in a cached copy of the normal material (or the region material where the
    // canvas has a region map), instead of each point's own material.
    bool fromMaterialCache = false;
    std::shared_ptr<engine::Material> normalMaterial = nullptr, regionMaterial = nullptr;
    // Previews go to the frame's draw queue, or into `previewList`, or are skipped.
    bool previewToQueue = false;
    engine::CommandBuffer* previewList = nullptr;
};

// Stamps `context`'s points as `how` says. Returns the swatches stamped.
int StampPoints(BrushContext& context, const Stamping& how);

}  // namespace Tintwork::Tools::Filters::Render

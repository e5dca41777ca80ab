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

// Stamps `context`'s points (non-base ones only unless `includeBasePoints`); previews go to
// the frame's draw queue (`previewToQueue`), or into `previewList`, or are skipped. Returns
// the swatches stamped.
int StampPoints(BrushContext& context, bool includeBasePoints,
                const std::shared_ptr<engine::Material>& fixedMaterial,
                const std::shared_ptr<engine::Material>& regionMaterial, bool useCache,
                bool previewToQueue, engine::CommandBuffer* previewList = nullptr);

}  // namespace Tintwork::Tools::Filters::Render

#pragma once
// Per-stroke material copies: one copy per combination of line settings, region map and
// parent material, at most MaterialCacheSize of them; the oldest is forgotten first. The
// cache is emptied when the active scene changes.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Tintwork::Tools {
class BrushContext;
class StrokeCanvas;
}  // namespace Tintwork::Tools

namespace Tintwork::Utils {

class MaterialCache {
  public:
    static constexpr int MaterialCacheSize = 5;

    static std::shared_ptr<engine::Material> GetMaterial(
        Tools::BrushContext& context, const std::shared_ptr<engine::Material>& normalMaterial,
        const std::shared_ptr<engine::Material>& regionMaterial);
    static std::shared_ptr<engine::Material> GetCachedMaterial(
        Tools::BrushContext& context, const std::shared_ptr<engine::Material>& parentMaterial,
        const std::shared_ptr<engine::Texture>& regionTexture);
    static void PurgeCache();
    static size_t Count();
    static int Key(int lineConfigId, int regionTextureId, int parentMaterialId);

    // Writes "_RegionTex", "_OriginX" and "_OriginY" for the stroke of `context`.
    static void SetRegionOrigin(engine::Material& material, const Tools::BrushContext& context,
                                const std::shared_ptr<engine::Texture>& regionTexture);
};

// The canvas coordinates (0..1) whose area a stroke beginning at `uv` paints. A touch that
// lands on a line of the outline has no area of its own: the nearest pixel within a line's
// width that is not line gives it (ties go to the first found, scanning rows upwards).
glm::vec2 ResolveRegionOrigin(const Tools::StrokeCanvas& canvas, glm::vec2 uv);

}  // namespace Tintwork::Utils

/*
 * Hands out the material copy a stroke paints with and finds the point that decides which area the
 * stroke belongs to. GetMaterial picks the parent material by whether the canvas has a region map;
 * GetCachedMaterial then finds or makes the copy and writes the stroke's own values into it. The
 * copies and the order they were added in live in the shared brush state, and the two must hold
 * the same keys. ResolveRegionOrigin stands apart from the cache and reads just the outline's
 * pixels.
 */
#include "tintwork/utils/material_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Utils {

namespace {
// Lines of the pages are 7 pixels wide: a touch on a line's middle is 4 pixels from an area.
constexpr int kLineSearchRadius = 8;
// Outline pixels with an alpha of 128 or more, about half of 255, count as line; fainter ones
// count as area.
constexpr uint8_t kLineCoverage = 128;

// Null becomes 0, so a stroke without a region map or a line config still gets a key.
int Id(const engine::Object* o) {
    return o ? o->GetInstanceID() : 0;
}
}  // namespace

int MaterialCache::Key(int lineConfigId, int regionTextureId, int parentMaterialId) {
    // Unsigned arithmetic, because large or negative ids may wrap here and signed overflow would
    // be undefined. Ids 10, 2 and 3 give mix = 34 + 93 = 127 and the key 10 ^ 127 = 117.
    const uint32_t mix = 17u * static_cast<uint32_t>(regionTextureId) +
                         31u * static_cast<uint32_t>(parentMaterialId);
    return static_cast<int>(static_cast<uint32_t>(lineConfigId) ^ mix);
}

std::shared_ptr<engine::Material> MaterialCache::GetMaterial(
    Tools::BrushContext& context, const std::shared_ptr<engine::Material>& normalMaterial,
    const std::shared_ptr<engine::Material>& regionMaterial) {
    const std::shared_ptr<engine::Texture> region =
        context.Canvas() ? context.Canvas()->RegionTexture() : nullptr;
    if (region) {
        if (regionMaterial) return GetCachedMaterial(context, regionMaterial, region);
        engine::Log::Error("You didn't specified regionlayer material for this brush");
    }
    // Also reached when there is a region map but no region material: the stroke is then painted
    // with the normal material and no region values are written.
    return GetCachedMaterial(context, normalMaterial, nullptr);
}

std::shared_ptr<engine::Material> MaterialCache::GetCachedMaterial(
    Tools::BrushContext& context, const std::shared_ptr<engine::Material>& parentMaterial,
    const std::shared_ptr<engine::Texture>& regionTexture) {
    if (!parentMaterial) return nullptr;
    Tools::BrushState& state = Tools::GetBrushState();
    const int key =
        Key(Id(context.LineConfig()), Id(regionTexture.get()), Id(parentMaterial.get()));
    auto it = state.materialCache.find(key);
    if (it == state.materialCache.end()) {
        it = state.materialCache.emplace(key, std::make_shared<engine::Material>(*parentMaterial))
                 .first;
        state.materialAddOrder.push_back(key);
        // The sixth copy pushes out the first. The new key is at the back of the queue, so it is
        // never the one dropped. A hit does not move its key, so age counts from creation, not
        // from last use. Whoever still holds the dropped material keeps it alive through the
        // shared pointer.
        if (state.materialCache.size() > static_cast<size_t>(MaterialCacheSize)) {
            const int oldest = state.materialAddOrder.front();
            state.materialAddOrder.pop_front();
            state.materialCache.erase(oldest);
        }
    }
    std::shared_ptr<engine::Material> copy = it->second;
    // Strokes with the same key share one copy, so each must write its own origin over the one
    // left by the stroke before.
    if (regionTexture && (context.IsFirstPointInLine || context.IsLastPointInLine))
        SetRegionOrigin(*copy, context, regionTexture);
    static const int clippingMaskId = engine::ShaderProperty::ToID("_ClippingMask");
    if (context.ClippingMaskOffset != glm::vec2(0, 0) && copy->HasProperty(clippingMaskId))
        copy->SetTextureOffset("_ClippingMask", context.ClippingMaskOffset);
    return copy;
}

void MaterialCache::SetRegionOrigin(engine::Material& material, const Tools::BrushContext& context,
                                    const std::shared_ptr<engine::Texture>& regionTexture) {
    static const int regionId = engine::ShaderProperty::ToID("_RegionTex");
    static const int originX = engine::ShaderProperty::ToID("_OriginX");
    static const int originY = engine::ShaderProperty::ToID("_OriginY");
    const glm::vec2 origin = context.FirstPointUVPosition;
    material.SetTexture(regionId, regionTexture);
    material.SetFloat(originX, origin.x);
    material.SetFloat(originY, origin.y);
}

void MaterialCache::PurgeCache() {
    Tools::BrushState& state = Tools::GetBrushState();
    state.materialAddOrder.clear();
    state.materialCache.clear();
}

size_t MaterialCache::Count() {
    return Tools::GetBrushState().materialCache.size();
}

glm::vec2 ResolveRegionOrigin(const Tools::StrokeCanvas& canvas, glm::vec2 uv) {
    const std::shared_ptr<engine::Texture> outline = canvas.OutlineTexture();
    if (!outline || outline->Width() <= 0 || outline->Height() <= 0) return uv;
    const engine::Image& image = outline->GetImage();
    const int w = image.width, h = image.height;
    // A coordinate of exactly 1 would fall one past the last pixel: with w = 100 it gives 100,
    // clamped to 99.
    const int cx = std::clamp(static_cast<int>(std::floor(uv.x * w)), 0, w - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(uv.y * h)), 0, h - 1);
    auto isLine = [&](int x, int y) {
        return image.pixels[static_cast<size_t>(y) * w + x].a >= kLineCoverage;
    };
    if (!isLine(cx, cy)) return uv;
    int best = -1, bx = cx, by = cy;
    for (int y = std::max(0, cy - kLineSearchRadius); y <= std::min(h - 1, cy + kLineSearchRadius);
         ++y)
        for (int x = std::max(0, cx - kLineSearchRadius);
             x <= std::min(w - 1, cx + kLineSearchRadius); ++x) {
            const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // The loops cover a square and this cuts it to a circle by squared distance: an offset
            // of (5, 6) gives 61 and passes, (6, 6) gives 72 and exceeds 64.
            if (d > kLineSearchRadius * kLineSearchRadius || isLine(x, y)) continue;
            if (best < 0 || d < best) {
                best = d;
                bx = x;
                by = y;
            }
        }
    if (best < 0) return uv;  // a blob of line wider than a line: keep the touch as it is
    // The half pixel aims at the pixel's centre, so scaling back and rounding down finds the same
    // pixel: bx = 12 with w = 100 gives 0.125.
    return {(bx + 0.5f) / w, (by + 0.5f) / h};
}

}  // namespace Tintwork::Utils

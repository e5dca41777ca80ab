/*
 * Puts materials on points and adjusts the textures in them. The binders skip a point without a
 * material, so they have to run after one has been set. SetMaterial gives the same working copy to
 * the points it visits, so a texture or scale written through one of them shows on every point
 * sharing that copy.
 */
#include "tintwork/tools/filters/material_filter/material_filters.h"

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"
#include "tintwork/utils/material_cache.h"

namespace Tintwork::Tools::Filters::MaterialFilter {

const char* ShaderPropertyName(TextureName name) {
    return name == TextureName::Tile ? "_TileTex" : "_MainTex";
}

bool SetMaterial::FilterBody(BrushContext& context) {
    // Copied once and then kept for later lines, so the filters after this one write to the copy
    // and not to the source. A new value in material has no effect while the copy exists.
    if (context.IsFirstPointInLine && !cachedMaterial && material)
        cachedMaterial = std::make_shared<engine::Material>(*material);
    if (!cachedMaterial) return true;
    static const int regionId = engine::ShaderProperty::ToID("_RegionTex");
    // The origin belongs to the place where the line begins, so it is set on the first point and
    // stays for the rest of the line.
    if (context.IsFirstPointInLine && cachedMaterial->HasProperty(regionId) && context.Canvas()) {
        if (auto region = context.Canvas()->RegionTexture())
            Utils::MaterialCache::SetRegionOrigin(*cachedMaterial, context, region);
    }
    const std::shared_ptr<engine::Material>& m = cachedMaterial;
    context.ForEachUncopied(PointType, [&m](Point& p) { p.Material = m; });
    return true;
}

bool SetDifferentMaterials::FilterBody(BrushContext& context) {
    bool firstMet = false;
    // Goes from the newest point back, so the first one met that is not a base point is the
    // latest.
    for (auto it = context.Points().rbegin(); it != context.Points().rend(); ++it) {
        if (!it->IsBasePoint && !firstMet) {
            it->Material = firstPointMaterial;
            firstMet = true;
        } else {
            it->Material = remainingPointsMaterial;
        }
    }
    return true;
}

bool BindTileTexToLineConfig::FilterBody(BrushContext& context) {
    if (!context.LineConfig()) return true;
    static const int tile = engine::ShaderProperty::ToID("_TileTex");
    const auto texture = context.LineConfig()->texture;
    context.ForEachUncopied(pointType, [&texture](Point& p) {
        // With a shared material the first point makes the change and the others find it done.
        if (p.Material && p.Material->GetTexture(tile) != texture)
            p.Material->SetTexture(tile, texture);
    });
    return true;
}

bool BindTileTexToStartImage::FilterBody(BrushContext& context) {
    if (!context.IsFirstPointInLine || !context.Canvas()) return true;
    const auto start = context.Canvas()->StartTexture();
    if (!start) return true;
    auto bind = [&start](Point& p) {
        if (!p.Material) return;
        p.Material->SetTexture("_TileTex", start);
        // Offset 0 and scale 1 clear any tiling the material had for its previous texture.
        p.Material->SetTextureOffset("_TileTex", {0, 0});
        p.Material->SetTextureScale("_TileTex", {1, 1});
    };
    if (!context.BasePoints().empty()) bind(context.BasePoints().front());
    if (!context.Points().empty()) bind(context.Points().front());
    return true;
}

bool SyncTextureRatioWithCanvas::FilterBody(BrushContext& context) {
    if (!context.Canvas()) return true;
    const glm::vec2 size = context.Canvas()->Size();
    static const int mainId = engine::ShaderProperty::ToID("_MainTex"),
                     tileId = engine::ShaderProperty::ToID("_TileTex");
    const int name = textureNameInShader == TextureName::Tile ? tileId : mainId;
    const float hs = horizontalScale, vs = verticalScale;
    context.ForEachUncopied(pointType, [&](Point& p) {
        if (!p.Material) return;
        const auto t = p.Material->GetTexture(name);
        // The texture's width and height are divisors below, so an empty one is skipped.
        if (!t || t->Width() <= 0 || t->Height() <= 0) return;
        const glm::vec4 so = p.Material->GetTextureScaleOffset(name);
        // A 1024 by 512 canvas with a 256 by 256 texture gives (4, 2); a horizontalScale of 2
        // makes it (2, 2).
        const glm::vec2 scale{size.x / t->Width() / hs, size.y / t->Height() / vs};
        if (so.x != scale.x || so.y != scale.y)
            p.Material->SetTextureScale(ShaderPropertyName(textureNameInShader), scale);
    });
    return true;
}

}  // namespace Tintwork::Tools::Filters::MaterialFilter

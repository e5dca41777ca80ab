/*
 * Declares filter steps that work on the material held by a point. One kind puts a material on the
 * points and the binders then write textures and scales into it, so the order in which they are
 * chained matters. The settings are public fields, read again on each run.
 */
#pragma once
// Filters that choose and configure the material a point is stamped with.
#include <memory>

#include "engine/render/material.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/point.h"

namespace Tintwork::Tools::Filters::MaterialFilter {

enum class TextureName : int { Main = 0, Tile = 1 };
// Anything other than Tile yields the main texture's name.
const char* ShaderPropertyName(TextureName name);

class SetMaterial : public FilterWithNextNode {
  public:
    // The field has the same name as its type, hence the Tools:: in front.
    Tools::PointType PointType = Tools::PointType::Both;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> cachedMaterial;  // working copy, made on first use
    const char* MenuPath() const override { return "Material/SetMaterial"; }
    bool FilterBody(BrushContext& context) override;
};

class SetDifferentMaterials : public FilterWithNextNode {
  public:
    // Goes to the newest point that is not a base point, not to the start of the line.
    std::shared_ptr<engine::Material> firstPointMaterial;
    std::shared_ptr<engine::Material> remainingPointsMaterial;
    const char* MenuPath() const override { return "Custom/SetDifferentMaterials"; }
    bool FilterBody(BrushContext& context) override;
};

class BindTileTexToLineConfig : public FilterWithNextNode {
  public:
    Tools::PointType pointType = Tools::PointType::Both;
    const char* MenuPath() const override { return "Material/BindTileTexToLineConfig"; }
    bool FilterBody(BrushContext& context) override;
};

// Acts only on the first point of a line, and leaves the tile texture alone when the canvas has no
// start texture.
class BindTileTexToStartImage : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "Material/BindTileTexToStartImage"; }
    bool FilterBody(BrushContext& context) override;
};

class SyncTextureRatioWithCanvas : public FilterWithNextNode {
  public:
    Tools::PointType pointType = Tools::PointType::Both;
    TextureName textureNameInShader = TextureName::Main;
    // Divisors of the computed tiling, so neither may be zero: 2 halves the repeats and doubles
    // the size of the pattern.
    float horizontalScale = 1, verticalScale = 1;
    const char* MenuPath() const override { return "Material/SyncTextureRatioWithCanvas"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters::MaterialFilter

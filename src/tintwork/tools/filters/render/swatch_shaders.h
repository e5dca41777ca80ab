#pragma once
// The swatch shaders: a stamp's shape is the alpha of "_MainTex" (channel 0) times the vertex
// colour. Variants add, in canvas space (channel 1: the canvas coordinates of each pixel):
// - region: a pixel is painted only where the green channel of "_RegionTex" equals its value
//   at the stroke's origin, compared exactly (the page maps name areas by green value); a
//   material without a region map paints unclipped. The origin is read from texture
//   coordinate channel 3, which every swatch mesh carries for its own stroke, so two strokes
//   that share one material copy (two fingers with the same line settings) each keep their
//   own area; "_OriginX" and "_OriginY" serve meshes that carry no channel 3;
// - tile: the colour is "_TileTex" (its scale and offset applied to the canvas coordinates,
//   so scale (1, 1) lays it once over the canvas) times the vertex colour, its alpha times
//   the shape;
// - clipping mask: the shape is multiplied by the alpha of "_ClippingMask", laid over the
//   canvas like the tile (a paper grain that stays in place under a moving brush);
// - picture: the stamp is "_MainTex" itself, in its own colours (times the vertex colour) on
//   the stamp's square, not only its alpha (a sticker).
#include <cstdint>
#include <memory>

#include "engine/render/shader.h"

namespace Tintwork::Tools::Filters::Render {

enum SwatchFeature : uint32_t { kRegion = 1, kTile = 2, kClippingMask = 4, kPicture = 8 };

class SwatchShader : public engine::Shader {
  public:
    SwatchShader(std::string name, uint32_t features);
    bool Prepare(const engine::Material& material, engine::DrawState& state) const override;
    void ShadeSpan(const engine::DrawState& state, const engine::Span& span) const override;
    // A whole unrotated stamp of the plain and region variants in one pass: the shape's walk
    // is set up once, not per row (the tile and clipping-mask variants go row by row).
    bool ShadeBlock(const engine::DrawState& state, const engine::SpanBlock& block) const override;
    uint32_t Features() const { return features; }

  private:
    uint32_t features;
};

// Registers "Tintwork/Swatch", "Tintwork/SwatchRegion", "Tintwork/SwatchTile",
// "Tintwork/SwatchTileRegion", "Tintwork/SwatchClippingMask",
// "Tintwork/SwatchClippingMaskRegion", "Tintwork/SwatchPicture" and
// "Tintwork/SwatchPictureRegion" (once; later calls do nothing).
void RegisterSwatchShaders();
std::shared_ptr<const engine::Shader> FindSwatchShader(const char* name);

}  // namespace Tintwork::Tools::Filters::Render

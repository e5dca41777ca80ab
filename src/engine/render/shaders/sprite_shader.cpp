/*
 * Draws textured pixels multiplied by a tint and an interpolated vertex colour, then blends them
 * onto the target by alpha. Prepare has to run first: it binds texture 0, stores the tint in
 * values[0] and an opaque flag in values[1].x, and the shading methods read these back. ShadeBlock
 * handles whole blocks whose colour changes nothing and hands the rows it cannot read in place to
 * ShadeSpan, which works on one row. ShadeSpanReference takes the same inputs through the plain
 * Reference routines.
 */
#include "engine/render/shaders/sprite_shader.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

SpriteShader::SpriteShader() : SpriteShader("Sprite", true) {}

SpriteShader::SpriteShader(std::string name, bool needsTextureToDraw)
    : Shader(std::move(name), BlendMode::Alpha, kNeedColor | kNeedUV0,
             {{"_MainTex", PropertyKind::Texture}, {"_Color", PropertyKind::Color, {1, 1, 1, 1}}}),
      needsTexture(needsTextureToDraw) {}

// A false return means there is nothing to draw: the tint alpha is not above 0, or the texture is
// invalid while needsTexture is set.
bool SpriteShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0);
    const Color c = material.MainColor();
    state.values[0] = {c.r, c.g, c.b, c.a};
    // Whether the whole texture is opaque (known once for its pixels): its rows then replace
    // what they are drawn over.
    const std::shared_ptr<Texture> t = material.MainTexture();
    state.values[1].x =
        t && state.textures[0].Valid() && t->IsOpaque({0, 0, t->Width(), t->Height()}) ? 1.0f
                                                                                       : 0.0f;
    return (!needsTexture || state.textures[0].Valid()) && c.a > 0;
}

// Every refusal comes before the first write, so a false return leaves the block's pixels as they
// were. A block is taken when the texture is valid, the vertex colour is constant both along x and
// down the rows, and its product with the tint rounds to 255 in all four channels.
bool SpriteShader::ShadeBlock(const DrawState& state, const SpanBlock& block) const {
    const SampledTexture& tex = state.textures[0];
    if (!tex.Valid()) return false;
    for (int i = 0; i < 4; ++i)
        if (block.step[attr::kColor + i] != 0 || block.rowStep[attr::kColor + i] != 0) return false;
    const glm::vec4& t = state.values[0];
    const float colour[4] = {
        block.Value(attr::kColor, block.y0), block.Value(attr::kColor + 1, block.y0),
        block.Value(attr::kColor + 2, block.y0), block.Value(attr::kColor + 3, block.y0)};
    const float still[4] = {0, 0, 0, 0};
    if (!SpanSampler::ModulateKeeps(Color{t.x, t.y, t.z, t.w}, colour, still)) return false;
    // Rows that read their texture row in place blend straight from it (a copy where the
    // texture is opaque); any other row is shaded as its span would be.
    const bool opaque = state.values[1].x > 0;
    // The span keeps pointing at this array, so a fallback row only has to rewrite it. Just the
    // colour and uv0 slots are filled, since ShadeSpan reads no others.
    alignas(16) float value[attr::kCount] = {};
    Span span;
    span.value = value;
    span.step = block.step;
    span.x = block.x;
    span.count = block.count;
    constexpr int kRows = 32;
    const Color32* rows[kRows];
    for (int y0 = block.y0; y0 <= block.y1; y0 += kRows) {
        // y1 is inclusive, hence the + 1: rows 0 to 69 go in batches of 32, 32 and 6.
        const int n = std::min(kRows, block.y1 - y0 + 1);
        SpanSampler::InPlaceRows(tex, block, y0, n, rows);
        for (int i = 0; i < n; ++i) {
            const int y = y0 + i;
            if (rows[i]) {
                BlendSpan(block.Row(y), rows[i], block.count,
                          opaque ? BlendMode::Opaque : BlendMode::Alpha);
                continue;
            }
            for (int c = 0; c < 4; ++c) value[attr::kColor + c] = colour[c];
            value[attr::kUV0] = block.Value(attr::kUV0, y);
            value[attr::kUV0 + 1] = block.Value(attr::kUV0 + 1, y);
            span.dst = block.Row(y);
            span.y = y;
            ShadeSpan(state, span);
        }
    }
    return true;
}

void SpriteShader::ShadeSpan(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    const glm::vec4& t = state.values[0];
    const Color tint{t.x, t.y, t.z, t.w};
    SpanPixels buffer;
    // An untinted picture drawn texel for pixel (a background, most UI images) blends
    // straight from its own rows, without a copy to tint first.
    if (SpanSampler::ModulateKeeps(tint, span.value + attr::kColor, span.step + attr::kColor)) {
        // src may point into the texture's own pixels here, so it must only be read.
        const Color32* src = SpanSampler::SampleView(state.textures[0], uv[0], uv[1], duv[0],
                                                     duv[1], span.count, buffer.data());
        BlendSpan(span.dst, src, span.count, BlendMode::Alpha);
        return;
    }
    // Modulate writes in place, so the texels have to be in the buffer first. span.count must fit
    // it, as nothing here splits a longer span.
    Color32* src = buffer.data();
    SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    SpanSampler::Modulate(src, span.count, tint, span.value + attr::kColor,
                          span.step + attr::kColor);
    BlendSpan(span.dst, src, span.count, BlendMode::Alpha);
}

void SpriteShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    SpanPixels buffer;
    Color32* src = buffer.data();
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::SampleReference(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    const glm::vec4& t = state.values[0];
    SpanSampler::ModulateReference(src, span.count, Color{t.x, t.y, t.z, t.w},
                                   span.value + attr::kColor, span.step + attr::kColor);
    BlendSpanReference(span.dst, src, span.count, BlendMode::Alpha);
}

}  // namespace engine

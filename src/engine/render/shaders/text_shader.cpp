#include "engine/render/shaders/text_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

namespace {
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TextShader::TextShader()
    : Shader("UI/Text", BlendMode::Alpha, kNeedColor | kNeedUV0,
             {{"_MainTex", PropertyKind::Texture}, {"_Color", PropertyKind::Color, {1, 1, 1, 1}}}) {
}

bool TextShader::Prepare(const Material& material, DrawState& state) const {
    // The atlas is read through its alpha plane: one byte per texel instead of four.
    BindTexture(material, Material::MainTexID(), state, 0, true);
    const Color c = material.MainColor();
    state.values[0] = {c.r, c.g, c.b, c.a};
    return state.textures[0].Valid() && c.a > 0;
}

void TextShader::ShadeSpan(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    const float* c = span.value + attr::kColor;
    const float* dc = span.step + attr::kColor;
    const glm::vec4& t = state.values[0];
    if (state.textures[0].alpha && dc[0] == 0 && dc[1] == 0 && dc[2] == 0 && dc[3] == 0) {
        // One colour along the span (every label but a gradient one): a coverage mask blended
        // in that colour, as the general path below would come out.
        const Color32 colour{ToByte(c[0] * t.x), ToByte(c[1] * t.y), ToByte(c[2] * t.z),
                             ToByte(c[3] * t.w)};
        if (colour.a == 0) return;
        SpanSampler::BlendAlpha(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, colour,
                                span.dst);
        return;
    }
    SpanPixels buffer;
    Color32* src = buffer.data();
    SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    // Only the coverage counts: the glyph takes the colour of the text.
    for (int i = 0; i < span.count; ++i) src[i] = Color32{255, 255, 255, src[i].a};
    SpanSampler::Modulate(src, span.count, Color{t.x, t.y, t.z, t.w}, c, dc);
    BlendSpan(span.dst, src, span.count, BlendMode::Alpha);
}

bool TextShader::ShadeBlock(const DrawState& state, const SpanBlock& block) const {
    // One colour over the whole glyph: worked out once instead of per row.
    if (!state.textures[0].alpha) return false;
    for (int i = 0; i < 4; ++i)
        if (block.step[attr::kColor + i] != 0 || block.rowStep[attr::kColor + i] != 0) return false;
    const glm::vec4& t = state.values[0];
    const int y = block.y0;
    const Color32 colour{ToByte(block.Value(attr::kColor, y) * t.x),
                         ToByte(block.Value(attr::kColor + 1, y) * t.y),
                         ToByte(block.Value(attr::kColor + 2, y) * t.z),
                         ToByte(block.Value(attr::kColor + 3, y) * t.w)};
    if (colour.a == 0) return true;
    SpanSampler::BlendAlphaBlock(state.textures[0], block, colour);
    return true;
}

void TextShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    SpanPixels buffer;
    Color32* src = buffer.data();
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::SampleReference(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    for (int i = 0; i < span.count; ++i) src[i] = Color32{255, 255, 255, src[i].a};
    const glm::vec4& t = state.values[0];
    SpanSampler::ModulateReference(src, span.count, Color{t.x, t.y, t.z, t.w},
                                   span.value + attr::kColor, span.step + attr::kColor);
    BlendSpanReference(span.dst, src, span.count, BlendMode::Alpha);
}

}  // namespace engine

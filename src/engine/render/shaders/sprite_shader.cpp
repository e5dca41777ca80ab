#include "engine/render/shaders/sprite_shader.h"

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

SpriteShader::SpriteShader() : SpriteShader("Sprite", true) {}

SpriteShader::SpriteShader(std::string name, bool needsTextureToDraw)
    : Shader(std::move(name), BlendMode::Alpha, kNeedColor | kNeedUV0,
             {{"_MainTex", PropertyKind::Texture}, {"_Color", PropertyKind::Color, {1, 1, 1, 1}}}),
      needsTexture(needsTextureToDraw) {}

bool SpriteShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0);
    const Color c = material.MainColor();
    state.values[0] = {c.r, c.g, c.b, c.a};
    return (!needsTexture || state.textures[0].Valid()) && c.a > 0;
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
        const Color32* src = SpanSampler::SampleView(state.textures[0], uv[0], uv[1], duv[0],
                                                     duv[1], span.count, buffer.data());
        BlendSpan(span.dst, src, span.count, BlendMode::Alpha);
        return;
    }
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

/*
 * Samples one row of texels into a stack buffer and blends it by alpha onto the target, with no
 * tint or vertex colour; the Reference method does so through the plain routines.
 */
#include "engine/render/shaders/unlit_transparent_shader.h"

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

UnlitTransparentShader::UnlitTransparentShader()
    : Shader("Unlit/Transparent", BlendMode::Alpha, kNeedUV0,
             {{"_MainTex", PropertyKind::Texture}}) {}

bool UnlitTransparentShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0);
    // Without this test an invalid texture would be drawn as solid white, which is what Sample
    // returns for one.
    return state.textures[0].Valid();
}

void UnlitTransparentShader::ShadeSpan(const DrawState& state, const Span& span) const {
    // The texels need a buffer of their own because the blend still reads the old target pixels.
    // span.count must fit it.
    SpanPixels buffer;
    Color32* src = buffer.data();
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    BlendSpan(span.dst, src, span.count, BlendMode::Alpha);
}

void UnlitTransparentShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    SpanPixels buffer;
    Color32* src = buffer.data();
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::SampleReference(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, src);
    BlendSpanReference(span.dst, src, span.count, BlendMode::Alpha);
}

}  // namespace engine

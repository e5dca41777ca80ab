#include "engine/render/shaders/unlit_texture_shader.h"

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

UnlitTextureShader::UnlitTextureShader()
    : Shader("Unlit/Texture", BlendMode::Opaque, kNeedUV0, {{"_MainTex", PropertyKind::Texture}}) {}

bool UnlitTextureShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0);
    return true;
}

void UnlitTextureShader::ShadeSpan(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, span.dst);
    // An opaque draw leaves an opaque pixel, whatever alpha the texture had.
    for (int i = 0; i < span.count; ++i) span.dst[i].a = 255;
}

void UnlitTextureShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::SampleReference(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count,
                                 span.dst);
    for (int i = 0; i < span.count; ++i) span.dst[i].a = 255;
}

}  // namespace engine

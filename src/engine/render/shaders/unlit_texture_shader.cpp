/*
 * Writes texels over the target with their alpha forced to 255, so nothing of the old pixels is
 * needed. Prepare binds texture 0, which is all the shading methods take from the state. ShadeSpan
 * samples one row straight into the target; ShadeBlock looks for texture rows it can copy in
 * place, 32 at a time, and samples the others.
 */
#include "engine/render/shaders/unlit_texture_shader.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

UnlitTextureShader::UnlitTextureShader()
    : Shader("Unlit/Texture", BlendMode::Opaque, kNeedUV0, {{"_MainTex", PropertyKind::Texture}}) {}

bool UnlitTextureShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0);
    // An unset texture still draws: Sample fills white for an invalid one.
    return true;
}

namespace {
// An opaque draw leaves an opaque pixel, whatever alpha the texture had.
void CopyOpaque(Color32* dst, const Color32* src, int count) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src);
    // Alpha is the top byte of the word, so 0x40112233 becomes 0xFF112233. dst and src may be the
    // same row, since each word is read before it is written.
    for (int i = 0; i < count; ++i) d[i] = s[i] | 0xFF000000u;
}
}  // namespace

void UnlitTextureShader::ShadeSpan(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count, span.dst);
    CopyOpaque(span.dst, span.dst, span.count);
}

bool UnlitTextureShader::ShadeBlock(const DrawState& state, const SpanBlock& block) const {
    const SampledTexture& tex = state.textures[0];
    const float du = block.step[attr::kUV0], dv = block.step[attr::kUV0 + 1];
    constexpr int kRows = 32;
    const Color32* rows[kRows];
    for (int y0 = block.y0; y0 <= block.y1; y0 += kRows) {
        const int n = std::min(kRows, block.y1 - y0 + 1);
        SpanSampler::InPlaceRows(tex, block, y0, n, rows);
        for (int i = 0; i < n; ++i) {
            Color32* dst = block.Row(y0 + i);
            if (!rows[i]) {
                SpanSampler::Sample(tex, block.Value(attr::kUV0, y0 + i),
                                    block.Value(attr::kUV0 + 1, y0 + i), du, dv, block.count, dst);
                // The row now holds its own texels, so the shared copy below runs on it in place
                // and only sets alpha.
                rows[i] = dst;
            }
            CopyOpaque(dst, rows[i], block.count);
        }
    }
    return true;
}

void UnlitTextureShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    SpanSampler::SampleReference(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count,
                                 span.dst);
    for (int i = 0; i < span.count; ++i) span.dst[i].a = 255;
}

}  // namespace engine

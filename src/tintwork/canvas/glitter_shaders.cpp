/*
 * Draws the sparkle in two passes that work on spans of pixels. In both shaders Prepare turns
 * material properties into textures and numbers in the draw state, and ShadeSpan works from that
 * state and the span alone. The first pass replaces each sampled colour with the grey value
 * GlitterMaskValue computes from pixel position, time and colour. The second samples the image and
 * that mask at the same coordinates and adds the tinted mask to the image.
 */
#include "tintwork/canvas/glitter_shaders.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/span_sampler.h"

namespace Tintwork::Canvas {

namespace {

// Unsigned products wrap, which is well defined. The shifts fold high bits into low ones, because
// GlitterMaskValue uses the two 16-bit halves as separate random numbers. Pixel (0, 0) hashes to
// 0.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

int TimeID() {
    return engine::ShaderProperty::ToID("_Time");
}
int DensityID() {
    return engine::ShaderProperty::ToID("_Density");
}
int SpeedID() {
    return engine::ShaderProperty::ToID("_Speed");
}
int MaskID() {
    return engine::ShaderProperty::ToID("_GlitterMaskTex");
}
int GlitterColorID() {
    return engine::ShaderProperty::ToID("_GlitterColor");
}
int IntensityID() {
    return engine::ShaderProperty::ToID("_Intensity");
}

class GlitterShader : public engine::Shader {
  public:
    GlitterShader()
        : Shader("Tintwork/Glitter", engine::BlendMode::Opaque, engine::kNeedUV0,
                 {{"_MainTex", engine::PropertyKind::Texture},
                  {"_Time", engine::PropertyKind::Float},
                  {"_Density", engine::PropertyKind::Float, {0.04f, 0, 0, 0}},
                  {"_Speed", engine::PropertyKind::Float, {0.8f, 0, 0, 0}}}) {}

    bool Prepare(const engine::Material& material, engine::DrawState& state) const override {
        BindTexture(material, engine::Material::MainTexID(), state, 0);
        // The order is a contract with ShadeSpan, which reads x as time, y as density and z as
        // speed.
        state.values[0] = {material.GetFloat(TimeID()), material.GetFloat(DensityID()),
                           material.GetFloat(SpeedID()), 0};
        return true;
    }

    void ShadeSpan(const engine::DrawState& state, const engine::Span& span) const override {
        const float* uv = span.value + engine::attr::kUV0;
        const float* duv = span.step + engine::attr::kUV0;
        // The image goes into the destination first; the loop then reads each colour there before
        // overwriting it with the mask.
        engine::SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count,
                                    span.dst);
        const glm::vec4 v = state.values[0];
        for (int i = 0; i < span.count; ++i) {
            engine::Color32& p = span.dst[i];
            // Points are keyed to target pixels, not to texture coordinates, so they keep their
            // places when the image under them changes.
            const uint8_t m = GlitterMaskValue(span.x + i, span.y, v.x, p.r, p.g, p.b, v.y, v.z);
            p = {m, m, m, 255};
        }
    }
};

class MixGlittersShader : public engine::Shader {
  public:
    MixGlittersShader()
        : Shader("Tintwork/MixGlitters", engine::BlendMode::Opaque, engine::kNeedUV0,
                 {{"_MainTex", engine::PropertyKind::Texture},
                  {"_GlitterMaskTex", engine::PropertyKind::Texture},
                  {"_GlitterColor", engine::PropertyKind::Color, {1, 1, 1, 1}},
                  {"_Intensity", engine::PropertyKind::Float, {1, 0, 0, 0}}}) {}

    bool Prepare(const engine::Material& material, engine::DrawState& state) const override {
        BindTexture(material, engine::Material::MainTexID(), state, 0);
        BindTexture(material, MaskID(), state, 1);
        const engine::Color c = material.GetColor(GlitterColorID());
        const float k =
            std::clamp(material.GetFloat(IntensityID()), 0.0f, 4.0f) * std::clamp(c.a, 0.0f, 1.0f);
        // Per channel: added value = mask * factor / 256 (factor in 0..1024).
        auto& f = state.Scratch<int[3]>();
        // With colour 0.5, alpha 1 and intensity 1 the factor is 128, so a mask of 200 adds 200 *
        // 128 / 256 = 100.
        f[0] = static_cast<int>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * k * 256));
        f[1] = static_cast<int>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * k * 256));
        f[2] = static_cast<int>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * k * 256));
        return true;
    }

    void ShadeSpan(const engine::DrawState& state, const engine::Span& span) const override {
        const float* uv = span.value + engine::attr::kUV0;
        const float* duv = span.step + engine::attr::kUV0;
        engine::SpanSampler::Sample(state.textures[0], uv[0], uv[1], duv[0], duv[1], span.count,
                                    span.dst);
        const auto& f = state.Scratch<int[3]>();
        const engine::SampledTexture& mask = state.textures[1];
        // Without a mask the image passes through unchanged but opaque.
        if (!mask.Valid()) {
            for (int i = 0; i < span.count; ++i) span.dst[i].a = 255;
            return;
        }
        // Sized for the longest span; a count above kMaxSpan would overrun it.
        engine::Color32 m[engine::Span::kMaxSpan];
        engine::SpanSampler::Sample(mask, uv[0], uv[1], duv[0], duv[1], span.count, m);
        for (int i = 0; i < span.count; ++i) {
            engine::Color32& p = span.dst[i];
            const int s = m[i].r;
            // The sum is clamped as an int before narrowing: 250 + 100 would otherwise wrap to 94.
            p.r = static_cast<uint8_t>(std::min(255, p.r + ((s * f[0]) >> 8)));
            p.g = static_cast<uint8_t>(std::min(255, p.g + ((s * f[1]) >> 8)));
            p.b = static_cast<uint8_t>(std::min(255, p.b + ((s * f[2]) >> 8)));
            p.a = 255;
        }
    }
};

}  // namespace

uint8_t GlitterMaskValue(int x, int y, float time, uint8_t r, uint8_t g, uint8_t b, float density,
                         float speed) {
    // Painted: how coloured the pixel is (paper and outline have no colour).
    const int chroma = std::max({r, g, b}) - std::min({r, g, b});
    // A near-grey such as (200, 190, 180) has chroma 20 and stays dark.
    if (chroma < 24) return 0;
    const uint32_t h = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    // The low half gives a value from 0 to just under 1, so density 1 picks every pixel and
    // density 0 none.
    const float pick = static_cast<float>(h & 0xffffu) / 65536.0f;
    if (pick >= std::clamp(density, 0.0f, 1.0f)) return 0;
    // Each point twinkles on its own phase: a short bright peak once per period.
    const float phase = static_cast<float>(h >> 16) / 65536.0f;
    // A negative speed counts as 0, which freezes each point at its own phase.
    const float t = static_cast<float>(time) * std::max(speed, 0.0f) + phase;
    // Only the fraction of t matters: 0.25 gives the peak 1, 0.75 gives 0.
    const float wave = 0.5f + 0.5f * std::sin(6.2831853f * (t - std::floor(t)));
    // The fourth power narrows the peak: a wave of 0.5 drops to 0.0625, a mask of 16 at full
    // strength.
    const float peak = wave * wave * wave * wave;
    // Sparkle grows with colour: chroma 24 gives a quarter, 48 a half, 96 and above the full
    // value.
    const float strength = std::min(1.0f, static_cast<float>(chroma) / 96.0f);
    return static_cast<uint8_t>(std::lround(255.0f * peak * strength));
}

void RegisterGlitterShaders() {
    engine::Shader::Register(std::make_shared<GlitterShader>());
    engine::Shader::Register(std::make_shared<MixGlittersShader>());
}

}  // namespace Tintwork::Canvas

/*
 * Fills spans with a single blended colour, without any texture. Prepare converts the material's
 * colour to bytes once per draw state, and both span functions read it back from the state's
 * scratch space, so Prepare must come first.
 */
#include "engine/ui/ui_solid_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"

namespace engine {

namespace {
// Clamps, then rounds to nearest: 0.75 gives 191.25, so 191, and 1.5 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

UISolidShader::UISolidShader()
    : Shader("UI/Solid", BlendMode::Alpha, 0, {{"_Color", PropertyKind::Color, {1, 1, 1, 1}}}) {}

std::shared_ptr<const Shader> UISolidShader::Get() {
    // The static's initialiser runs once, on the first call, so the shader is registered a single
    // time and every caller shares it.
    static std::shared_ptr<const Shader> shader = [] {
        auto s = std::make_shared<UISolidShader>();
        Shader::Register(s);
        return std::shared_ptr<const Shader>(s);
    }();
    return shader;
}

bool UISolidShader::Prepare(const Material& material, DrawState& state) const {
    const Color c = material.MainColor();
    Color32& s = state.Scratch<Color32>();
    s = Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // Tested after rounding, so an alpha of 0.001 (0.255, so 0) also reports nothing to draw.
    return s.a > 0;
}

void UISolidShader::ShadeSpan(const DrawState& state, const Span& span) const {
    SpanSampler::BlendSolid(span.dst, span.count, state.Scratch<Color32>());
}

void UISolidShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    SpanSampler::BlendSolidReference(span.dst, span.count, state.Scratch<Color32>());
}

}  // namespace engine

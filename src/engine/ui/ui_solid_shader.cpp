#include "engine/ui/ui_solid_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"

namespace engine {

namespace {
struct Solid {
    uint32_t r, g, b;  // colour times alpha (0..65025)
    uint32_t a, ia;    // alpha and 255 - alpha
};
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

UISolidShader::UISolidShader()
    : Shader("UI/Solid", BlendMode::Alpha, 0, {{"_Color", PropertyKind::Color, {1, 1, 1, 1}}}) {}

std::shared_ptr<const Shader> UISolidShader::Get() {
    static std::shared_ptr<const Shader> shader = [] {
        auto s = std::make_shared<UISolidShader>();
        Shader::Register(s);
        return std::shared_ptr<const Shader>(s);
    }();
    return shader;
}

bool UISolidShader::Prepare(const Material& material, DrawState& state) const {
    const Color c = material.MainColor();
    Solid& s = state.Scratch<Solid>();
    s.a = ToByte(c.a);
    s.ia = 255 - s.a;
    s.r = ToByte(c.r) * s.a;
    s.g = ToByte(c.g) * s.a;
    s.b = ToByte(c.b) * s.a;
    return s.a > 0;
}

void UISolidShader::ShadeSpan(const DrawState& state, const Span& span) const {
    const Solid& s = state.Scratch<Solid>();
    Color32* d = span.dst;
    if (s.a == 255) {
        const Color32 c{static_cast<uint8_t>(s.r / 255), static_cast<uint8_t>(s.g / 255),
                        static_cast<uint8_t>(s.b / 255), 255};
        std::fill(d, d + span.count, c);
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        d[i].r = static_cast<uint8_t>(Div255(s.r + d[i].r * s.ia));
        d[i].g = static_cast<uint8_t>(Div255(s.g + d[i].g * s.ia));
        d[i].b = static_cast<uint8_t>(Div255(s.b + d[i].b * s.ia));
        d[i].a = static_cast<uint8_t>(s.a + Div255(d[i].a * s.ia));
    }
}

}  // namespace engine

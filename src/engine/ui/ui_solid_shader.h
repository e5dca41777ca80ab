#pragma once
// "UI/Solid": "_Color" alone, alpha-blended, for images without a sprite (panels, bars,
// fills). A plain panel needs no texture sample and no per-pixel colour interpolation, so
// it blends one constant colour in fixed point, several pixels a step.
#include "engine/render/shader.h"

namespace engine {

class UISolidShader : public Shader {
  public:
    UISolidShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;

    // Registered on first use.
    static std::shared_ptr<const Shader> Get();
};

}  // namespace engine

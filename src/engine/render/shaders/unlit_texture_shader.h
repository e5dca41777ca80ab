#pragma once
// "Unlit/Texture": the texture "_MainTex" (uv channel 0) written as is, opaque. No texture: white.
#include "engine/render/shader.h"

namespace engine {

class UnlitTextureShader : public Shader {
  public:
    UnlitTextureShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
    bool PaintsOpaque() const override { return true; }
    // Texel for pixel: every row copied from the texture's row.
    bool ShadeBlock(const DrawState& state, const SpanBlock& block) const override;
};

}  // namespace engine

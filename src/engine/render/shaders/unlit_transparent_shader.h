#pragma once
// "Unlit/Transparent": the texture "_MainTex" (uv channel 0) alpha-blended. No texture: nothing.
#include "engine/render/shader.h"

namespace engine {

class UnlitTransparentShader : public Shader {
  public:
    UnlitTransparentShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
};

}  // namespace engine

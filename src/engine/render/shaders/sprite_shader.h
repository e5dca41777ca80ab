#pragma once
// "Sprite": "_MainTex" (uv channel 0) x vertex colour x "_Color", alpha-blended. No texture: nothing.
#include "engine/render/shader.h"

namespace engine {

class SpriteShader : public Shader {
public:
    SpriteShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
};

}  // namespace engine

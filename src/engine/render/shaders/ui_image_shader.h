#pragma once
// "UI/Image": "_MainTex" (uv channel 0, white when unset) x vertex colour x "_Color", alpha-blended.
#include "engine/render/shader.h"

namespace engine {

class UIImageShader : public Shader {
public:
    UIImageShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
};

}  // namespace engine

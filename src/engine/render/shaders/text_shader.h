#pragma once
// "UI/Text": vertex colour x "_Color" with its alpha times the glyph coverage, read from the alpha
// of "_MainTex" (the glyph atlas, uv channel 0), alpha-blended.
#include "engine/render/shader.h"

namespace engine {

class TextShader : public Shader {
  public:
    TextShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
    bool ShadeBlock(const DrawState& state, const SpanBlock& block) const override;
};

}  // namespace engine

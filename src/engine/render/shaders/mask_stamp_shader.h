#pragma once
// "MaskStamp": a soft dab. Only the alpha of "_MainTex" (uv channel 0, point-sampled) is read; the
// tint
// "_Color" x "_Opacity" x vertex colour is folded into one premultiplied colour, so a pixel
// costs one mask byte and a blend in 16-bit lanes, and runs of zero mask are skipped. The
// vertex colour is taken once per span (the meshes it is made for have one colour).
#include "engine/render/shader.h"

namespace engine {

class MaskStampShader : public Shader {
  public:
    MaskStampShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
};

}  // namespace engine

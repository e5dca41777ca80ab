#pragma once
// "Sprite": "_MainTex" (uv channel 0) x vertex colour x "_Color", alpha-blended. No texture:
// nothing.
#include <string>

#include "engine/render/shader.h"

namespace engine {

class SpriteShader : public Shader {
  public:
    SpriteShader();
    bool Prepare(const Material& material, DrawState& state) const override;
    void ShadeSpan(const DrawState& state, const Span& span) const override;
    void ShadeSpanReference(const DrawState& state, const Span& span) const override;
    // A picture drawn untinted texel for pixel: every row blended straight from the
    // texture's row (copied where the texture is opaque).
    bool ShadeBlock(const DrawState& state, const SpanBlock& block) const override;

  protected:
    // For shaders that shade the same way under another name (UI/Image); with
    // `needsTexture` false an unset texture samples as white.
    SpriteShader(std::string name, bool needsTexture);

  private:
    bool needsTexture = true;
};

}  // namespace engine

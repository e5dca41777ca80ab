#pragma once
// "UI/Image": "_MainTex" (uv channel 0, white when unset) x vertex colour x "_Color",
// alpha-blended. It shades as the Sprite shader does; only an unset texture differs (a plain colour
// panel).
#include "engine/render/shaders/sprite_shader.h"

namespace engine {

class UIImageShader : public SpriteShader {
  public:
    UIImageShader() : SpriteShader("UI/Image", false) {}
};

}  // namespace engine

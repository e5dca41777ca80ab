#pragma once
// Draws a Sprite at its object's transform: the sprite's pivot sits at the object's position,
// one world unit per `pixelsPerUnit` texture pixels. The colour multiplies the texture
// (alpha fades it). Flips mirror the picture about the pivot.
#include <memory>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene2d/renderer.h"
#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_scale_cache.h"

namespace engine {

enum class SpriteDrawMode { Simple };

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Empty: the built-in "Sprite" shader. A custom material gets the sprite's texture as
    // "_MainTex" at each draw; the colour reaches it as the vertex colour.
    std::shared_ptr<Material> material;

    Bounds GetBounds() const override;
    void Prepare(const RenderContext& context, DrawParts& parts) override;
    void Draw(const RenderContext& context) override;

  private:
    void BuildQuad();
    Material* CurrentMaterial();
    std::shared_ptr<Material> ownMaterial;
    ScaledSpriteDrawer scaled;  // texel for pixel: SpriteScaleCache copies, or the sprite at 1:1
    Mesh quad;
};

}  // namespace engine

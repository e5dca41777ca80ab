#pragma once
// The UI image (engine::Image is the render layer's CPU picture): a sprite (or, without one,
// a plain colour) filling its rectangle. Filled images show a part: Horizontal and Vertical
// fills grow from the fillOrigin edge (0: left or bottom, 1: right or top); Radial360 sweeps
// around the centre from fillOrigin (0 bottom, 1 right, 2 top, 3 left), clockwise unless
// fillClockwise is false. preserveAspect fits the sprite inside the rectangle without
// stretching it (centred). A whole picture at a steady size is drawn texel for pixel: from a
// copy at its on-screen size, or from its own texture at its own size (see SpriteScaleCache).
#include <memory>

#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/ui/graphic.h"

namespace engine {

class UIImage : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

  protected:
    bool ContentChanged() override;
    void BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    void BindMaterial(Material& material) override;
    std::shared_ptr<const Shader> GetShader() const override;
    void PrepareOwnWay(const RenderContext& context, const glm::mat4& model,
                       const Material& material) override;
    bool DrawOwnWay(const RenderContext& context, const glm::mat4& model,
                    const Material& material) override;
    void AddToKey(DrawKey& key) const override;
    bool OpaqueAtFullAlpha() const override;

  private:
    ScaledSpriteDrawer scaled;  // a whole picture texel for pixel (see SpriteScaleCache)
    void BuildRadial(Mesh& mesh, const Rect& area, const Rect& uv, float amount) const;

    struct Key {
        const Sprite* sprite = nullptr;
        Rect spriteRect;
        Type type = Type::Simple;
        FillMethod method = FillMethod::Radial360;
        float amount = 1;
        int origin = 0;
        bool clockwise = true, preserve = false;
        bool operator==(const Key&) const = default;
    } built;
    const Texture* boundTexture = nullptr;
    bool textureBound = false;
};

}  // namespace engine

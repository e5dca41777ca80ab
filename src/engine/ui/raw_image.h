#pragma once
// A texture (a render target, a page icon) shown in its rectangle; uvRect picks the area of
// the texture, in texture coordinates (0..1, origin at the lower left). Without a texture it
// is a plain colour. preserveAspect fits the shown area inside the rectangle without stretching
// it (centred, the rest left empty).
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    bool preserveAspect = false;

  protected:
    bool ContentChanged() override;
    void BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    void BindMaterial(Material& material) override;

  private:
    // Width over height of the shown area of the texture; 0 when it is not kept.
    float ShownAspect() const;

    Rect builtUV{0, 0, 1, 1};
    float builtAspect = 0;
    const Texture* boundTexture = nullptr;
    bool textureBound = false;
};

}  // namespace engine

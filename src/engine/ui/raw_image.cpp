/*
 * Builds one quad, shrunk and centred when the texture's shape is to be kept, and binds its
 * texture. ContentChanged watches only what alters the quad, the uvRect and the aspect, while
 * BindMaterial tracks the texture itself, so another texture of the same shape is bound without a
 * new quad.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

namespace engine {

float RawImage::ShownAspect() const {
    if (!preserveAspect || !texture || texture->Width() <= 0 || texture->Height() <= 0 ||
        uvRect.height == 0)
        return 0;
    // abs lets a mirrored (negative) uvRect keep its shape. A 200x100 texture with uvRect 0.5 wide
    // and 1 high gives 100 / 100 = 1.
    return std::abs(static_cast<float>(texture->Width()) * uvRect.width /
                    (static_cast<float>(texture->Height()) * uvRect.height));
}

bool RawImage::ContentChanged() {
    // A new texture of another shape changes the fitted quad too.
    const float aspect = ShownAspect();
    if (uvRect == builtUV && aspect == builtAspect) return false;
    builtUV = uvRect;
    builtAspect = aspect;
    return true;
}

void RawImage::BuildMesh(Mesh& mesh, const Rect& rect, float) {
    const float aspect = ShownAspect();
    if (aspect <= 0 || rect.height <= 0) {
        AddQuad(mesh, rect, uvRect);
        return;
    }
    Rect area = rect;
    // A 200x100 rectangle with aspect 1 is too wide: the area becomes 100 wide and starts 50
    // further right.
    if (rect.width / rect.height > aspect) {
        area.width = rect.height * aspect;
        area.x = rect.x + (rect.width - area.width) * 0.5f;
    } else {
        area.height = rect.width / aspect;
        area.y = rect.y + (rect.height - area.height) * 0.5f;
    }
    AddQuad(mesh, area, uvRect);
}

void RawImage::BindMaterial(Material& material) {
    // The flag is needed because boundTexture starts as null: without it, a missing texture would
    // look bound already and the first call would skip the material.
    if (textureBound && texture.get() == boundTexture) return;
    material.SetMainTexture(texture);
    boundTexture = texture.get();
    textureBound = true;
}

}  // namespace engine

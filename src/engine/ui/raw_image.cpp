#include "engine/ui/raw_image.h"

namespace engine {

bool RawImage::ContentChanged() {
    if (uvRect == builtUV) return false;
    builtUV = uvRect;
    return true;
}

void RawImage::BuildMesh(Mesh& mesh, const Rect& rect, float) { AddQuad(mesh, rect, uvRect); }

void RawImage::BindMaterial(Material& material) {
    if (textureBound && texture.get() == boundTexture) return;
    material.SetMainTexture(texture);
    boundTexture = texture.get();
    textureBound = true;
}

}  // namespace engine

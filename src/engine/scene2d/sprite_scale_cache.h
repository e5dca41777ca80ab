#pragma once
// Shrunk copies of sprites for screen sizes that hold still. A full-screen background drawn
// smaller than its texture costs a bilinear sample per pixel per frame; drawn from a copy made
// once at the size it appears on screen it becomes a 1:1 row copy, and the copy is averaged
// over whole texel areas, so it also looks smoother than bilinear minification.
//
// Copies are shared by every renderer showing the same sprite at the same pixel size, made
// again when the texture changes (Texture::Version), and the least recently used go first
// once the cache holds more than its byte budget. Copies of a texture that is gone, and copies
// not asked for in two seconds of frames (sizes that have passed), are dropped at the next
// frame's first look-up.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/mesh.h"

namespace engine {

class Image;
class Material;
class Sprite;
class Texture;
struct RenderContext;

// `source` averaged down to width x height (each side no larger than the source's), as the
// cache makes its copies: over whole texel areas, colour weighted by alpha.
Image ShrinkImage(const Image& source, int width, int height);

class SpriteScaleCache {
  public:
    // A point-sampled texture of exactly width x height pixels showing the sprite's rectangle,
    // or null when the size is not smaller than the sprite or the sprite has no pixels.
    static std::shared_ptr<Texture> Get(const Sprite& sprite, int width, int height);
    static void Clear();
    static size_t Bytes();
    static void SetBudget(size_t bytes);
};

// Draws a sprite over an unrotated rectangle from the cache's copy at its on-screen size, for
// sprite renderers and UI images alike. Only a sprite shown smaller than its texture, at the
// same pixel size as in the last draw (a size that changes every frame, as in a zoom, would
// remake the copy each frame), takes this way; Draw returns false for the others, which the
// caller then draws as usual.
class ShrunkSpriteDrawer {
  public:
    ShrunkSpriteDrawer();
    ~ShrunkSpriteDrawer();
    // The local rectangle runs from (x0, y0) to (x1, y1); x1 < x0 or y1 < y0 mirrors the
    // picture. `like` gives the shader and colour; `vertexColor` the quad's vertex colour.
    bool Draw(const Sprite& sprite, float x0, float y0, float x1, float y1, const glm::mat4& model,
              const Material& like, const Color& vertexColor, const RenderContext& context);

  private:
    Mesh quad;
    std::shared_ptr<Material> material;
    int lastWidth = 0, lastHeight = 0;  // on-screen pixel size asked for in the last draw
};

}  // namespace engine

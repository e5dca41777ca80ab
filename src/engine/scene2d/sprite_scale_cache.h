#pragma once
// Copies of sprites at the size they are shown, for sizes that hold still. A full-screen
// background drawn at another size than its texture costs a bilinear sample per pixel per
// frame; drawn from a copy made once at the size it appears on screen it becomes a 1:1 row
// copy. Shrunk copies average whole texel areas, so they also look smoother than bilinear
// minification; enlarged ones are sampled as a direct draw samples (bilinear, or point for a
// point-sampled texture).
//
// Copies are shared by every renderer showing the same sprite at the same pixel size, made
// again when the texture changes (Texture::Version), and the least recently used go first
// once the cache holds more than its byte budget. Copies of a texture that is gone, and copies
// not asked for in two seconds of frames (sizes that have passed), are dropped at the next
// frame's first look-up. A look-up costs the same however many copies there are.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/mesh.h"

namespace engine {

class DrawKey;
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
    // The budget until SetBudget (the frame renderer makes room for a few copies of the
    // frame's size).
    static size_t DefaultBudget();
    // A point-sampled texture of exactly width x height pixels showing the sprite's rectangle:
    // shrunk when the size is smaller than the sprite's on both axes, enlarged when it is at
    // least as large on both (and larger on one); null otherwise, when the sprite has no
    // pixels, or when the copy would take more than half the budget.
    static std::shared_ptr<Texture> Get(const Sprite& sprite, int width, int height);
    static void Clear();
    static size_t Bytes();
    static void SetBudget(size_t bytes);
    static size_t Budget();
};

// Draws a sprite over an unrotated rectangle texel for pixel, for sprite renderers and UI
// images alike: from the cache's copy at its on-screen size, or, shown at its own size, from
// the sprite's texture itself; in both cases placed on whole pixels, so the draw is a row copy
// (opaque) or a row blend. Only a sprite shown at the same pixel size as in the frame before
// takes this way (a size that changes every frame, as in a zoom, would remake the copy each
// frame), and only one of at least 32 x 32 pixels, shown no larger than its own size on both
// axes or no smaller on both; Draw returns false for the others, which the caller then draws
// as usual.
class ScaledSpriteDrawer {
  public:
    ScaledSpriteDrawer();
    ~ScaledSpriteDrawer();
    // Once a frame, before any Draw of it: chooses the way for the local rectangle (x0, y0) to
    // (x1, y1) (x1 < x0 or y1 < y0 mirrors the picture) at the size `context` shows it, and
    // takes the copy.
    void Prepare(const Sprite& sprite, float x0, float y0, float x1, float y1,
                 const glm::mat4& model, const RenderContext& context);
    // Instead of Prepare, for a frame in which the sprite is not drawn this way at all.
    void Skip() { active = false; }
    // Whether Draw draws (the way Prepare chose is texel for pixel).
    bool Active() const { return active; }
    // `like` gives the shader and colour; `vertexColor` the quad's vertex colour.
    bool Draw(const glm::mat4& model, const Material& like, const Color& vertexColor,
              const RenderContext& context);
    // What the draw depends on besides the sprite and the material: for a draw's fingerprint.
    void AddTo(DrawKey& key) const;

  private:
    Mesh quad;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;  // the copy, or the sprite's own texture at 1:1
    bool active = false;
    // On-screen pixel size in the frame before and in this one (a second camera's Prepare in
    // the same frame is judged against the frame before too).
    int lastWidth = 0, lastHeight = 0, width = 0, height = 0;
    int64_t frame = -1;
};

}  // namespace engine

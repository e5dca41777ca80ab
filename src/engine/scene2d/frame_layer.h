#pragma once
// One layer of the frame the RenderModule composes: a camera drawing on the frame, or an
// overlay (the screen-space UI). Every frame each layer is prepared first, in order; then the
// frame is drawn again only where some layer changed (the damage), each layer in order inside
// each damaged rectangle. A frame nothing changed in is not drawn at all.
#include <memory>
#include <vector>

#include "engine/render/damage.h"
#include "engine/render/render_texture.h"

namespace engine {

class FrameLayer {
  public:
    virtual ~FrameLayer() = default;
    // Brings what the layer draws up to date for this frame and adds to `damage` the pixels
    // of `frame` whose picture may differ from what the layer drew there last frame, and to
    // `covers` rectangles it paints over with opaque colour (what lies beneath them never
    // shows).
    virtual void PrepareLayer(const std::shared_ptr<RenderTexture>& frame, DamageRegion& damage,
                              std::vector<RectInt>& covers) = 0;
    // Draws the layer inside `rect` of the frame as a whole draw would there, leaving out what
    // the opaque rectangles `above` (of later layers) hide.
    virtual void DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt& rect,
                           const std::vector<RectInt>& above) = 0;
    // Draws the whole layer the plain way (nothing kept, nothing left out): what a frame drawn
    // again in pieces is held to. What the layer kept of earlier frames is forgotten.
    virtual void DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) = 0;
};

// Whether `r` lies inside one of `covers`.
inline bool Hidden(const RectInt& r, const std::vector<RectInt>& covers) {
    for (const RectInt& c : covers)
        if (c.Contains(r)) return true;
    return false;
}

}  // namespace engine

#pragma once
// Turns a text layout into a mesh for the "UI/Text" shader: two triangles per glyph,
// positions in the label rectangle's local space, uv channel 0 into the font's atlas and the
// glyph colours as vertex colours. Made when the layout or the atlas changes, not per frame.
#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine {

class TextMesh {
  public:
    // `origin` is where the layout box's lower left corner lies in local space and `scale`
    // how many local units a layout pixel is; `tint` multiplies every vertex colour (a fade
    // without a new layout).
    static void Build(const TextLayout& layout, const Font& font, Mesh& mesh,
                      glm::vec2 origin = {0, 0}, float scale = 1, Color tint = Color::White());
};

}  // namespace engine

#pragma once
// Triangle rasterisation onto a render target (see graphics.h for the screen-space rules).
// Vertices are snapped to 1/256 pixel and edges are evaluated in exact integer arithmetic, so
// coverage is decided the same way on the fast and the reference path.
//
// Fast path: per row, the covered x range is solved once from the three edges, and the row is
// handed to the shader as spans. A quad that lands as a screen-aligned rectangle (every UI
// image and glyph, every unrotated sprite) skips the row solving: its pixel rectangle follows
// from the four corners with the same fill rule, and the shader may take it whole
// (Shader::ShadeBlock). Spans path: the fast path without that shortcut. Reference path: every
// pixel centre of the bounding box is tested against the edges, attributes are evaluated afresh at
// each centre and the shader's ShadeSpanReference shades one pixel at a time. Tests compare the
// two.
#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace engine {

class Rasterizer {
  public:
    enum class Path { Fast, Spans, Reference };

    // Draws the mesh's triangles. mvp maps mesh positions to clip space; viewport is in target
    // pixels (drawing is also scissored to it and to the target). A scissor limits the pixels
    // drawn further, exactly: every pixel inside it gets what the whole draw gives it (which
    // repainting a changed part of a picture relies on). Returns the pixels it may have
    // changed (a bounding rectangle).
    static RectInt DrawMesh(Image& target, const RectInt& viewport, const Mesh& mesh,
                            const glm::mat4& mvp, const Material& material,
                            const RectInt* scissor = nullptr);

    static void SetPath(Path path);
    static Path GetPath();

  private:
};

}  // namespace engine

#pragma once
// Entry points of the renderer.
//
// Screen space: a target's pixel (x, y) covers [x, x+1] x [y, y+1] with its centre at
// (x + 0.5, y + 0.5); y grows upwards (row 0 is the bottom row). Clip space is -1..1 in x and
// y, y up, mapped onto the viewport (the whole target unless a viewport is given); z outside
// -1..1 culls a triangle whose three vertices all lie on the same far side.
// Fill rule: top-left as the image is shown (top row on top). A pixel centre exactly on an
// edge belongs to the triangle when the edge is a left edge (the triangle lies to its right)
// or a top edge (horizontal, the triangle below it, i.e. at smaller y). So a quad whose edges
// pass through pixel centres takes the pixels on its left and top edges, never those on its
// right and bottom edges, and two triangles sharing an edge never both draw a pixel.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/command_buffer.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace engine {

// What a draw goes into and through which matrices.
struct RenderContext {
    std::shared_ptr<RenderTexture> target;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    std::optional<RectInt> viewport;  // pixels of the target; none: the whole target
    // Pixels of the target that draws may change (exactly: what lies inside gets what an
    // unlimited draw gives it); none: no limit beyond the viewport.
    std::optional<RectInt> scissor;
};

// The pixels draws with `context` can reach: the viewport (or the whole target) within the
// target, and within the scissor.
RectInt DrawablePixels(const RenderContext& context);
// Where the points (mesh positions under `model`) land in the target, as the rectangle of
// pixels a draw of them may change (with a pixel to spare, within DrawablePixels); `inside`,
// when given, gets the pixels whose centres the points' rectangle surely covers, for a draw
// that covers its rectangle whole. Empty when a point is not finite.
RectInt PixelsOf(const RenderContext& context, const glm::mat4& model, const glm::vec3* points,
                 size_t count, RectInt* inside = nullptr);

// Whether `model` puts mesh x and y onto screen x and y without turning or shearing them.
bool IsScreenAligned(const RenderContext& context, const glm::mat4& model);

// Where the texels of a texture of texW x texH land when the points (mesh positions under
// `model`, with texture coordinates `uvs`) are drawn through `context` with the material's
// texture scale and offset: the affine map of DrawPart::texelToScreen, when one map carries
// every point's texel onto its pixel and every point lies within the texture (false else).
bool PlaceTexels(const RenderContext& context, const glm::mat4& model, const glm::vec3* points,
                 const glm::vec2* uvs, size_t count, const glm::vec4& scaleOffset, int texW,
                 int texH, float out[6]);

// A draw queued for the current frame only.
struct QueuedMeshDraw {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 matrix{1.0f};
    std::shared_ptr<Material> material;
    int layer = 0;
};

class Graphics {
  public:
    // Runs the list now. The list starts on RenderTexture::active() with identity matrices,
    // or on `initial` (a camera's target and matrices).
    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    static void ExecuteCommandBuffer(const CommandBuffer& commands, const RenderContext& initial);

    // Copies src into dst scaled to fill it (point or bilinear as src says; same size is a
    // plain copy). With a material, draws a full-target quad through it instead, after setting
    // its "_MainTex" to src. Empty dst: RenderTexture::active().
    static void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                     const std::shared_ptr<Material>& material = nullptr);

    // Queues a draw for this frame; the camera renderer draws the queue for each camera whose
    // layer mask includes `layer`, then calls ClearFrameDraws at the end of the frame.
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix,
                         std::shared_ptr<Material> material, int layer = 0);
    static const std::vector<QueuedMeshDraw>& FrameDraws();
    static void ClearFrameDraws();

    // Immediate drawing, for the camera renderer and tests.
    static void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, const Material& material,
                            const RenderContext& context);
    static void ClearTarget(RenderTexture& target, Color color);
};

}  // namespace engine

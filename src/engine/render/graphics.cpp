/*
 * Draws on the CPU: replays command lists, copies images and draws single meshes, and works out
 * where a draw lands on its target. ExecuteCommandBuffer carries a RenderContext from command to
 * command; mesh draws and blits through a material end in DrawMeshNow, which has the Rasterizer
 * write the pixels and then tells the target which rectangle changed. DrawMesh only queues into
 * the current RenderState, where draws stay until ClearFrameDraws. PixelsOf, IsScreenAligned and
 * PlaceTexels draw nothing, but build the same projection * view * model product as DrawMeshNow.
 */
#include "engine/render/graphics.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/render/damage.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_state.h"
#include "engine/render/span_sampler.h"

namespace engine {

namespace {

std::vector<QueuedMeshDraw>& FrameQueue() {
    return RenderState::Current().frameDraws;
}

// A quad covering clip space, texture coordinates 0..1 from the lower left.
const Mesh& FullScreenQuad() {
    static Mesh quad("Blit quad");
    // The initialiser of a static local runs once, on the first call, so the mesh is filled a
    // single time and shared by later blits.
    static const bool filled = [] {
        quad.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        quad.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        return true;
    }();
    (void)filled;
    return quad;
}

void CopyScaled(const Texture& src, RenderTexture& dst) {
    const Image& from = src.GetImage();
    Image& to = dst.MutableImage();
    if (from.Empty() || to.Empty()) return;
    if (&src == &dst) return;
    if (from.width == to.width && from.height == to.height) {
        // Equal width and height mean equal pixel counts, so the whole image can be copied in one
        // go without sampling.
        std::memcpy(to.pixels.data(), from.pixels.data(), sizeof(Color32) * to.pixels.size());
        return;
    }
    SampledTexture s;
    s.pixels = from.pixels.data();
    s.width = from.width;
    s.height = from.height;
    s.filter = src.filterMode;
    // Clamped whatever the source's own wrap mode, so that filtering at an edge does not mix in
    // texels from the opposite side.
    s.wrap = WrapMode::Clamp;
    // Samples are taken at the centres of the target's pixels: a target 4 pixels wide has a step
    // of 0.25 and reads at 0.125, 0.375, 0.625 and 0.875.
    const float du = 1.0f / to.width;
    for (int y = 0; y < to.height; ++y)
        SpanSampler::Sample(s, 0.5f * du, (y + 0.5f) / to.height, du, 0.0f, to.width, to.Row(y));
}

}  // namespace

RectInt DrawablePixels(const RenderContext& context) {
    if (!context.target) return {};
    const RectInt all{0, 0, context.target->Width(), context.target->Height()};
    // The viewport may reach beyond the target, so it is clipped before the scissor narrows it
    // further.
    RectInt r = context.viewport ? context.viewport->Intersect(all) : all;
    if (context.scissor) r = r.Intersect(*context.scissor);
    return r;
}

RectInt PixelsOf(const RenderContext& context, const glm::mat4& model, const glm::vec3* points,
                 size_t count, RectInt* inside) {
    // Emptied first, so that every early return leaves the caller with no covered pixels.
    if (inside) *inside = {};
    if (!context.target || count == 0) return {};
    const RectInt vp = context.viewport
                           ? *context.viewport
                           : RectInt{0, 0, context.target->Width(), context.target->Height()};
    const glm::mat4 mvp = context.projection * context.view * model;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < count; ++i) {
        const glm::vec4 c = mvp * glm::vec4(points[i], 1.0f);
        // A point that cannot be divided by w has no place on screen, and the whole result is then
        // empty.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.w) || c.w == 0.0f)
            return {};
        // From clip space to pixels: with a viewport at x 100 and 200 wide, c.x / c.w = 0.5 gives
        // 100 + 1.5 * 0.5 * 200 = 250. The unclipped viewport is used here, since clipping it
        // would shift and scale the picture; only the result is clipped.
        const float x = vp.x + (c.x / c.w + 1.0f) * 0.5f * vp.width;
        const float y = vp.y + (c.y / c.w + 1.0f) * 0.5f * vp.height;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const RectInt drawable = DrawablePixels(context);
    // Taken from the bounding box of the points, so it holds only for a shape that fills its box,
    // such as a rectangle that IsScreenAligned accepts.
    if (inside) *inside = PixelsInside(x0, y0, x1, y1).Intersect(drawable);
    return PixelsTouched(x0, y0, x1, y1).Intersect(drawable);
}

bool IsScreenAligned(const RenderContext& context, const glm::mat4& model) {
    const glm::mat4 mvp = context.projection * context.view * model;
    // The off-diagonal terms say how far x leaks into y and y into x, and are measured against the
    // scale so that the test works at any size. Mirroring passes; a quarter turn does not, as its
    // diagonal is zero.
    const float sx = std::abs(mvp[0][0]), sy = std::abs(mvp[1][1]);
    return sx > 0 && sy > 0 && std::abs(mvp[0][1]) <= 1e-5f * sx &&
           std::abs(mvp[1][0]) <= 1e-5f * sy;
}

bool PlaceTexels(const RenderContext& context, const glm::mat4& model, const glm::vec3* points,
                 const glm::vec2* uvs, size_t count, const glm::vec4& so, int texW, int texH,
                 float out[6]) {
    if (!context.target || count < 3 || texW <= 0 || texH <= 0) return false;
    const RectInt vp = context.viewport
                           ? *context.viewport
                           : RectInt{0, 0, context.target->Width(), context.target->Height()};
    const glm::mat4 mvp = context.projection * context.view * model;
    auto pixel = [&](size_t i) {
        const glm::vec4 c = mvp * glm::vec4(points[i], 1.0f);
        return glm::dvec2(vp.x + (c.x / c.w + 1.0) * 0.5 * vp.width,
                          vp.y + (c.y / c.w + 1.0) * 0.5 * vp.height);
    };
    auto texel = [&](size_t i) {
        return glm::dvec2((uvs[i].x * so.x + so.z) * texW, (uvs[i].y * so.y + so.w) * texH);
    };
    for (size_t i = 0; i < count; ++i) {
        const glm::dvec2 t = texel(i);
        // Beyond the texture's edges wrapping decides which texel shows, and one linear map could
        // no longer place it. The test is written so that NaN fails it too.
        if (!(t.x >= -0.01 && t.y >= -0.01 && t.x <= texW + 0.01 && t.y <= texH + 0.01))
            return false;
    }
    // The first three points fix the map. Texels (0, 0), (100, 0), (100, 50) on pixels (10, 20),
    // (210, 20), (210, 120) give det 5000, m00 = m11 = 2, m01 = m10 = 0 and offset (10, 20).
    const glm::dvec2 t0 = texel(0), p0 = pixel(0);
    const glm::dvec2 a = texel(1) - t0, b = texel(2) - t0;
    const glm::dvec2 pa = pixel(1) - p0, pb = pixel(2) - p0;
    const double det = a.x * b.y - b.x * a.y;
    // Three texel points on one line, or falling together, do not determine a map.
    if (std::abs(det) < 1e-9) return false;
    // Screen = M * texel + offset, with M [a b] = [pa pb].
    const double m00 = (pa.x * b.y - pb.x * a.y) / det, m01 = (pb.x * a.x - pa.x * b.x) / det;
    const double m10 = (pa.y * b.y - pb.y * a.y) / det, m11 = (pb.y * a.x - pa.y * b.x) / det;
    const double ox = p0.x - (m00 * t0.x + m01 * t0.y), oy = p0.y - (m10 * t0.x + m11 * t0.y);
    // The remaining points must agree with that map to a hundredth of a pixel; a perspective view
    // or unevenly stretched coordinates fail here.
    for (size_t i = 3; i < count; ++i) {
        const glm::dvec2 t = texel(i), p = pixel(i);
        if (std::abs(m00 * t.x + m01 * t.y + ox - p.x) > 0.01 ||
            std::abs(m10 * t.x + m11 * t.y + oy - p.y) > 0.01)
            return false;
    }
    const double m[6] = {m00, m01, ox, m10, m11, oy};
    for (int i = 0; i < 6; ++i) {
        // NaN slips through the comparisons above, so a bad division by w in the first three
        // points is stopped here at the latest. `out` is written as the loop goes and means
        // something only when true is returned.
        if (!std::isfinite(m[i])) return false;
        out[i] = static_cast<float>(m[i]);
    }
    return true;
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    RenderContext initial;
    // With no active target the list still runs: clears, draws and blits log an error until a
    // command names a target.
    initial.target = RenderTexture::active();
    ExecuteCommandBuffer(commands, initial);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands, const RenderContext& initial) {
    // A copy, because `initial` is needed unchanged whenever a command goes back to the starting
    // target.
    RenderContext state = initial;
    for (const CommandBuffer::Command& command : commands.Commands()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, CommandBuffer::SetMatrices>) {
                    state.view = c.view;
                    state.projection = c.projection;
                } else if constexpr (std::is_same_v<T, CommandBuffer::SetTarget>) {
                    state.target = c.target ? c.target : initial.target;
                    // The viewport and scissor were given for the starting target, so another
                    // target is used whole, and returning to the first brings them back. The
                    // matrices stay as they are.
                    state.viewport =
                        state.target == initial.target ? initial.viewport : std::nullopt;
                    state.scissor = state.target == initial.target ? initial.scissor : std::nullopt;
                } else if constexpr (std::is_same_v<T, CommandBuffer::ClearTarget>) {
                    if (!state.target) {
                        Log::Error("Graphics: clear without a render target");
                        // Leaves only the visitor, so the commands that follow still run.
                        return;
                    }
                    if (!state.viewport) {
                        ClearTarget(*state.target, c.color);
                        return;
                    }
                    Image& img = state.target->MutableImage();
                    // Clipping to the image keeps the direct pixel writes below within its bounds.
                    RectInt r = state.viewport->Intersect({0, 0, img.width, img.height});
                    if (state.scissor) r = r.Intersect(*state.scissor);
                    const Color32 fill = c.color.ToColor32();
                    for (int y = r.y; y < r.y + r.height; ++y)
                        for (int x = r.x; x < r.x + r.width; ++x) img.At(x, y) = fill;
                    // The pixels were written directly, so the target has to be told which part
                    // changed.
                    if (!r.Empty()) state.target->ApplyRect(r.x, r.y, r.width, r.height);
                } else if constexpr (std::is_same_v<T, CommandBuffer::Draw>) {
                    // A draw recorded without a mesh or material is skipped silently.
                    if (c.mesh && c.material) DrawMeshNow(*c.mesh, c.matrix, *c.material, state);
                } else if constexpr (std::is_same_v<T, CommandBuffer::BlitCopy>) {
                    std::shared_ptr<RenderTexture> dst = c.dst ? c.dst : state.target;
                    Blit(c.src, dst, c.material);
                    if (dst != state.target) {
                        // Later commands draw to the blit's destination, and the old target's
                        // viewport and scissor do not apply there.
                        state.target = dst;
                        state.viewport = std::nullopt;
                        state.scissor = std::nullopt;
                    }
                }
            },
            command);
    }
}

void Graphics::Blit(const std::shared_ptr<Texture>& src,
                    const std::shared_ptr<RenderTexture>& dstIn,
                    const std::shared_ptr<Material>& material) {
    const std::shared_ptr<RenderTexture>& dst = dstIn ? dstIn : RenderTexture::active();
    if (!dst) {
        Log::Error("Graphics: Blit without a destination");
        return;
    }
    if (!material) {
        if (!src) {
            Log::Error("Graphics: Blit without a source");
            return;
        }
        CopyScaled(*src, *dst);
        // The copy may have written any pixel, so the whole target is reported as changed.
        dst->Apply();
        return;
    }
    // The draw would read pixels it is writing. Without a material this case needs no error, as
    // CopyScaled leaves the image alone.
    if (src && src.get() == dst.get()) {
        Log::Error("Graphics: Blit through a material from a target into itself", dst.get());
        return;
    }
    // This changes the caller's material, which keeps `src` as its main texture after the blit.
    material->SetMainTexture(src);
    // A fresh context without viewport or scissor, so those of a running command list do not limit
    // the blit.
    RenderContext context;
    context.target = dst;
    DrawMeshNow(FullScreenQuad(), glm::mat4(1.0f), *material, context);
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix,
                        std::shared_ptr<Material> material, int layer) {
    if (!mesh || !material) return;
    // The queue shares ownership of the mesh and material, keeping them alive until it is cleared,
    // while the matrix is copied. Changes made to either object before the queue is drawn will
    // therefore show.
    FrameQueue().push_back({std::move(mesh), matrix, std::move(material), layer});
}

const std::vector<QueuedMeshDraw>& Graphics::FrameDraws() {
    return FrameQueue();
}

void Graphics::ClearFrameDraws() {
    FrameQueue().clear();
}

void Graphics::DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, const Material& material,
                           const RenderContext& context) {
    if (!context.target) {
        Log::Error("Graphics: draw without a render target");
        return;
    }
    Image& image = context.target->MutableImage();
    const RectInt viewport =
        context.viewport ? *context.viewport : RectInt{0, 0, image.width, image.height};
    // Read from right to left, the product takes a point through the model matrix, the view and
    // then the projection.
    const RectInt drawn =
        Rasterizer::DrawMesh(image, viewport, mesh, context.projection * context.view * matrix,
                             material, context.scissor ? &*context.scissor : nullptr);
    // Only what the draw reached changed: what is derived from the pixels (the alpha plane,
    // the changed part a renderer showing the target repaints) follows that part alone.
    if (!drawn.Empty()) context.target->ApplyRect(drawn.x, drawn.y, drawn.width, drawn.height);
}

void Graphics::ClearTarget(RenderTexture& target, Color color) {
    target.Clear(color);
}

}  // namespace engine

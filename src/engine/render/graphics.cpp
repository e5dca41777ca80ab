#include "engine/render/graphics.h"

#include <cstring>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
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
        std::memcpy(to.pixels.data(), from.pixels.data(), sizeof(Color32) * to.pixels.size());
        return;
    }
    SampledTexture s;
    s.pixels = from.pixels.data();
    s.width = from.width;
    s.height = from.height;
    s.filter = src.filterMode;
    s.wrap = WrapMode::Clamp;
    const float du = 1.0f / to.width;
    for (int y = 0; y < to.height; ++y)
        SpanSampler::Sample(s, 0.5f * du, (y + 0.5f) / to.height, du, 0.0f, to.width, to.Row(y));
}

}  // namespace

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    RenderContext initial;
    initial.target = RenderTexture::active();
    ExecuteCommandBuffer(commands, initial);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands, const RenderContext& initial) {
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
                    state.viewport =
                        state.target == initial.target ? initial.viewport : std::nullopt;
                } else if constexpr (std::is_same_v<T, CommandBuffer::ClearTarget>) {
                    if (!state.target) {
                        Log::Error("Graphics: clear without a render target");
                        return;
                    }
                    if (!state.viewport) {
                        ClearTarget(*state.target, c.color);
                        return;
                    }
                    Image& img = state.target->MutableImage();
                    const RectInt r = state.viewport->Intersect({0, 0, img.width, img.height});
                    const Color32 fill = c.color.ToColor32();
                    for (int y = r.y; y < r.y + r.height; ++y)
                        for (int x = r.x; x < r.x + r.width; ++x) img.At(x, y) = fill;
                    state.target->Apply();
                } else if constexpr (std::is_same_v<T, CommandBuffer::Draw>) {
                    if (c.mesh && c.material) DrawMeshNow(*c.mesh, c.matrix, *c.material, state);
                } else if constexpr (std::is_same_v<T, CommandBuffer::BlitCopy>) {
                    std::shared_ptr<RenderTexture> dst = c.dst ? c.dst : state.target;
                    Blit(c.src, dst, c.material);
                    if (dst != state.target) {
                        state.target = dst;
                        state.viewport = std::nullopt;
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
        dst->Apply();
        return;
    }
    if (src && src.get() == dst.get()) {
        Log::Error("Graphics: Blit through a material from a target into itself", dst.get());
        return;
    }
    material->SetMainTexture(src);
    RenderContext context;
    context.target = dst;
    DrawMeshNow(FullScreenQuad(), glm::mat4(1.0f), *material, context);
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix,
                        std::shared_ptr<Material> material, int layer) {
    if (!mesh || !material) return;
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
    Rasterizer::DrawMesh(image, viewport, mesh, context.projection * context.view * matrix,
                         material);
    context.target->Apply();
}

void Graphics::ClearTarget(RenderTexture& target, Color color) {
    target.Clear(color);
}

}  // namespace engine

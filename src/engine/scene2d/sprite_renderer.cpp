#include "engine/scene2d/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene2d/sprite_scale_cache.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    quad.name = "SpriteQuad";
    quad.vertices.resize(4);
    quad.colors.resize(4);
    quad.uv[0].resize(4);
    quad.indices = {0, 1, 2, 0, 2, 3};
}

SpriteRenderer::~SpriteRenderer() = default;

Bounds SpriteRenderer::GetBounds() const {
    if (!sprite || !transform()) return Bounds(transform() ? transform()->Position() : glm::vec3(0), glm::vec3(0));
    Rect r = sprite->LocalRect();
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    const float xs[2] = {r.xMin(), r.xMax()}, ys[2] = {r.yMin(), r.yMax()};
    for (float x : xs)
        for (float y : ys) {
            glm::vec3 p = glm::vec3(m * glm::vec4(x, y, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return Bounds::FromMinMax(lo, hi);
}

void SpriteRenderer::BuildQuad() {
    Rect r = sprite->LocalRect();
    Rect uv = sprite->UVRect();
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // Mirroring about the pivot (local x = 0) keeps the pivot where the object is.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    quad.vertices[0] = {x0, y0, 0};
    quad.vertices[1] = {x1, y0, 0};
    quad.vertices[2] = {x1, y1, 0};
    quad.vertices[3] = {x0, y1, 0};
    quad.uv[0][0] = {u0, v0};
    quad.uv[0][1] = {u1, v0};
    quad.uv[0][2] = {u1, v1};
    quad.uv[0][3] = {u0, v1};
    std::fill(quad.colors.begin(), quad.colors.end(), color);
}

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    Material* mat = material.get();
    if (!mat) {
        if (!ownMaterial) {
            auto shader = Shader::Find("Sprite");
            if (!shader) return;
            ownMaterial = std::make_shared<Material>(shader, "Sprite");
        }
        mat = ownMaterial.get();
    }
    const glm::mat4& model = transform()->LocalToWorldMatrix();
    BuildQuad();
    if (!material && DrawShrunk(context, model)) return;
    if (mat->MainTexture() != sprite->texture) mat->SetMainTexture(sprite->texture);
    Graphics::DrawMeshNow(quad, model, *mat, context);
}

bool SpriteRenderer::DrawShrunk(const RenderContext& context, const glm::mat4& model) {
    // Only an unrotated sprite shown smaller than its texture, at the same size as in the
    // last draw (a size that changes every frame, as in a zoom, would remake the copy each
    // frame), is drawn from a shrunk copy.
    int width = 0, height = 0;
    // Pixel x of local x is ax * x + bx (likewise y) for an unrotated sprite.
    float ax = 0, bx = 0, ay = 0, by = 0;
    if (context.target) {
        const glm::mat4 mvp = context.projection * context.view * model;
        const float sx = std::abs(mvp[0][0]), sy = std::abs(mvp[1][1]);
        const bool aligned = std::abs(mvp[0][1]) <= 1e-5f * sx && std::abs(mvp[1][0]) <= 1e-5f * sy;
        const float vw = static_cast<float>(context.viewport ? context.viewport->width
                                                             : context.target->GetImage().width);
        const float vh = static_cast<float>(context.viewport ? context.viewport->height
                                                             : context.target->GetImage().height);
        const Rect r = sprite->LocalRect();
        if (aligned && sx > 0 && sy > 0) {
            ax = mvp[0][0] * 0.5f * vw;
            bx = (mvp[3][0] + 1.0f) * 0.5f * vw;
            ay = mvp[1][1] * 0.5f * vh;
            by = (mvp[3][1] + 1.0f) * 0.5f * vh;
            width = static_cast<int>(std::lround(r.width * std::abs(ax)));
            height = static_cast<int>(std::lround(r.height * std::abs(ay)));
        }
    }
    const bool steady = width == lastWidth && height == lastHeight;
    lastWidth = width;
    lastHeight = height;
    constexpr int kMinPixels = 32 * 32;
    if (!steady || width * height < kMinPixels || width >= sprite->rect.width * 0.9f ||
        height >= sprite->rect.height * 0.9f)
        return false;
    std::shared_ptr<Texture> shrunk = SpriteScaleCache::Get(*sprite, width, height);
    if (!shrunk) return false;
    if (!shrunkMaterial) shrunkMaterial = std::make_shared<Material>(ownMaterial->GetShader(), "SpriteShrunk");
    if (shrunkMaterial->MainTexture() != shrunk) shrunkMaterial->SetMainTexture(shrunk);
    // The quad is snapped to whole pixels at the copy's size, so the copy lands texel for
    // pixel (a row copy) instead of being sampled again.
    auto snap = [](float& lo, float& hi, float a, float b, int pixels) {
        float p0 = a * lo + b, p1 = a * hi + b;
        float start = std::round(std::min(p0, p1));
        float q0 = p0 <= p1 ? start : start + pixels, q1 = p0 <= p1 ? start + pixels : start;
        lo = (q0 - b) / a;
        hi = (q1 - b) / a;
    };
    float x0 = quad.vertices[0].x, x1 = quad.vertices[1].x;
    float y0 = quad.vertices[0].y, y1 = quad.vertices[2].y;
    snap(x0, x1, ax, bx, width);
    snap(y0, y1, ay, by, height);
    quad.vertices[0] = {x0, y0, 0};
    quad.vertices[1] = {x1, y0, 0};
    quad.vertices[2] = {x1, y1, 0};
    quad.vertices[3] = {x0, y1, 0};
    // The copy holds exactly the sprite's rectangle.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    quad.uv[0][0] = {u0, v0};
    quad.uv[0][1] = {u1, v0};
    quad.uv[0][2] = {u1, v1};
    quad.uv[0][3] = {u0, v1};
    Graphics::DrawMeshNow(quad, model, *shrunkMaterial, context);
    return true;
}

}  // namespace engine

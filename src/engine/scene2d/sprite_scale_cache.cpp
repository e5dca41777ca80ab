#include "engine/scene2d/sprite_scale_cache.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/scene2d/sprite.h"

namespace engine {

namespace {

using Key = SpriteScaleState::Key;
using Entry = SpriteScaleState::Entry;
using Cache = SpriteScaleState;

// A copy not asked for in this many frames belongs to a size that has passed (a slow zoom
// leaves one behind for every size it held for two frames).
constexpr int64_t kUnusedFrames = 120;

// Drops the copies of textures that are gone and those unused for a while, once a frame.
void Sweep(Cache& c, int64_t now) {
    if (now == c.sweptFrame) return;
    c.sweptFrame = now;
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->source.expired() || now - it->lastUsed > kUnusedFrames) {
            c.bytes -= it->bytes;
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
}

Cache& C() {
    return Scene2DState::Current().spriteScales;
}

// Weights of the source texels [0, srcLen) that fall into each of `dstLen` equal cells.
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weight;  // count[i] weights from offset[i]
    std::vector<int> offset;
};

Taps AreaTaps(int srcLen, int dstLen) {
    Taps t;
    const double scale = static_cast<double>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        double a = i * scale, b = (i + 1) * scale;
        int lo = static_cast<int>(std::floor(a));
        int hi = std::min(srcLen, static_cast<int>(std::ceil(b)));
        t.first.push_back(lo);
        t.count.push_back(hi - lo);
        t.offset.push_back(static_cast<int>(t.weight.size()));
        for (int s = lo; s < hi; ++s) {
            double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
            t.weight.push_back(static_cast<float>(cover / scale));
        }
    }
    return t;
}

// Averages premultiplied colour so that transparent texels add no dark fringe.
Image Shrink(const Image& src, int rx, int ry, int rw, int rh, int width, int height) {
    Taps tx = AreaTaps(rw, width), ty = AreaTaps(rh, height);
    std::vector<float> rows(static_cast<size_t>(width) * rh * 4);
    for (int y = 0; y < rh; ++y) {
        const Color32* line = &src.pixels[static_cast<size_t>(ry + y) * src.width + rx];
        float* out = &rows[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < tx.count[x]; ++k) {
                const Color32 p = line[tx.first[x] + k];
                float w = tx.weight[tx.offset[x] + k] * p.a;
                r += w * p.r;
                g += w * p.g;
                b += w * p.b;
                a += tx.weight[tx.offset[x] + k] * p.a;
            }
            out[4 * x] = r;
            out[4 * x + 1] = g;
            out[4 * x + 2] = b;
            out[4 * x + 3] = a;
        }
    }
    Image dst(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < ty.count[y]; ++k) {
                const float* p = &rows[(static_cast<size_t>(ty.first[y] + k) * width + x) * 4];
                float w = ty.weight[ty.offset[y] + k];
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                a += w * p[3];
            }
            Color32& o = dst.At(x, y);
            if (a <= 0.5f) {
                o = {0, 0, 0, 0};
                continue;
            }
            o.r = static_cast<uint8_t>(std::min(255.0f, r / a + 0.5f));
            o.g = static_cast<uint8_t>(std::min(255.0f, g / a + 0.5f));
            o.b = static_cast<uint8_t>(std::min(255.0f, b / a + 0.5f));
            o.a = static_cast<uint8_t>(std::min(255.0f, a + 0.5f));
        }
    }
    return dst;
}

}  // namespace

Image ShrinkImage(const Image& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    return Shrink(source, 0, 0, source.width, source.height, std::min(width, source.width),
                  std::min(height, source.height));
}

namespace {

void Trim() {
    Cache& c = C();
    while (c.bytes > c.budget && !c.entries.empty()) {
        c.bytes -= c.entries.back().bytes;
        c.entries.pop_back();
    }
}

}  // namespace

std::shared_ptr<Texture> SpriteScaleCache::Get(const Sprite& sprite, int width, int height) {
    if (!sprite.texture || width <= 0 || height <= 0) return nullptr;
    const Image& src = sprite.texture->GetImage();
    int rx = static_cast<int>(std::lround(sprite.rect.x)),
        ry = static_cast<int>(std::lround(sprite.rect.y));
    int rw = static_cast<int>(std::lround(sprite.rect.width));
    int rh = static_cast<int>(std::lround(sprite.rect.height));
    rx = std::clamp(rx, 0, src.width);
    ry = std::clamp(ry, 0, src.height);
    rw = std::min(rw, src.width - rx);
    rh = std::min(rh, src.height - ry);
    if (rw <= 0 || rh <= 0 || width > rw || height > rh) return nullptr;

    Key key{
        sprite.texture->GetInstanceID(), sprite.texture->Version(), rx, ry, rw, rh, width, height};
    Cache& c = C();
    const int64_t now = Time::frameCount();
    Sweep(c, now);
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
        if (it->key == key) {
            it->lastUsed = now;
            c.entries.splice(c.entries.begin(), c.entries, it);
            return it->texture;
        }
    }
    auto texture = std::make_shared<Texture>(
        Shrink(src, rx, ry, rw, rh, width, height),
        sprite.texture->name + "@" + std::to_string(width) + "x" + std::to_string(height));
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = WrapMode::Clamp;
    size_t bytes = static_cast<size_t>(width) * height * 5;  // colour plus its alpha plane
    c.entries.push_front({key, texture, bytes, sprite.texture, now});
    c.bytes += bytes;
    Trim();
    return texture;
}

void SpriteScaleCache::Clear() {
    C().entries.clear();
    C().bytes = 0;
}

size_t SpriteScaleCache::Bytes() {
    return C().bytes;
}

void SpriteScaleCache::SetBudget(size_t bytes) {
    C().budget = bytes;
    Trim();
}

ShrunkSpriteDrawer::ShrunkSpriteDrawer() {
    quad.name = "ShrunkSpriteQuad";
    quad.vertices.resize(4);
    quad.colors.resize(4);
    quad.uv[0].resize(4);
    quad.indices = {0, 1, 2, 0, 2, 3};
}

ShrunkSpriteDrawer::~ShrunkSpriteDrawer() = default;

bool ShrunkSpriteDrawer::Draw(const Sprite& sprite, float x0, float y0, float x1, float y1,
                              const glm::mat4& model, const Material& like,
                              const Color& vertexColor, const RenderContext& context) {
    int width = 0, height = 0;
    // Pixel x of local x is ax * x + bx (likewise y) for an unrotated picture.
    float ax = 0, bx = 0, ay = 0, by = 0;
    if (context.target) {
        const glm::mat4 mvp = context.projection * context.view * model;
        const float sx = std::abs(mvp[0][0]), sy = std::abs(mvp[1][1]);
        const bool aligned = std::abs(mvp[0][1]) <= 1e-5f * sx && std::abs(mvp[1][0]) <= 1e-5f * sy;
        const float vw = static_cast<float>(context.viewport ? context.viewport->width
                                                             : context.target->GetImage().width);
        const float vh = static_cast<float>(context.viewport ? context.viewport->height
                                                             : context.target->GetImage().height);
        if (aligned && sx > 0 && sy > 0) {
            ax = mvp[0][0] * 0.5f * vw;
            bx = (mvp[3][0] + 1.0f) * 0.5f * vw;
            ay = mvp[1][1] * 0.5f * vh;
            by = (mvp[3][1] + 1.0f) * 0.5f * vh;
            width = static_cast<int>(std::lround(std::abs((x1 - x0) * ax)));
            height = static_cast<int>(std::lround(std::abs((y1 - y0) * ay)));
        }
    }
    const bool steady = width == lastWidth && height == lastHeight;
    lastWidth = width;
    lastHeight = height;
    constexpr int kMinPixels = 32 * 32;
    if (!steady || width * height < kMinPixels || width >= sprite.rect.width * 0.9f ||
        height >= sprite.rect.height * 0.9f)
        return false;
    std::shared_ptr<Texture> shrunk = SpriteScaleCache::Get(sprite, width, height);
    if (!shrunk) return false;
    if (!material) material = std::make_shared<Material>(like.GetShader(), "SpriteShrunk");
    if (material->GetShader() != like.GetShader()) material->SetShader(like.GetShader());
    if (material->MainTexture() != shrunk) material->SetMainTexture(shrunk);
    material->SetMainColor(like.MainColor());
    // The quad is snapped to whole pixels at the copy's size, so the copy lands texel for
    // pixel (a row copy) instead of being sampled again.
    auto snap = [](float& lo, float& hi, float a, float b, int pixels) {
        float p0 = a * lo + b, p1 = a * hi + b;
        float start = std::round(std::min(p0, p1));
        float q0 = p0 <= p1 ? start : start + pixels, q1 = p0 <= p1 ? start + pixels : start;
        lo = (q0 - b) / a;
        hi = (q1 - b) / a;
    };
    // Mirrored spans keep their order through the snap, so the copy (which holds exactly the
    // sprite's rectangle) runs from uv 0 at (x0, y0) to uv 1 at (x1, y1).
    snap(x0, x1, ax, bx, width);
    snap(y0, y1, ay, by, height);
    quad.vertices[0] = {x0, y0, 0};
    quad.vertices[1] = {x1, y0, 0};
    quad.vertices[2] = {x1, y1, 0};
    quad.vertices[3] = {x0, y1, 0};
    quad.uv[0][0] = {0, 0};
    quad.uv[0][1] = {1, 0};
    quad.uv[0][2] = {1, 1};
    quad.uv[0][3] = {0, 1};
    std::fill(quad.colors.begin(), quad.colors.end(), vertexColor);
    Graphics::DrawMeshNow(quad, model, *material, context);
    return true;
}

}  // namespace engine

/*
 * Makes resized copies of sprites, keeps them in a least-recently-used cache, and draws sprites
 * from them. The cache lives in the current Scene2DState as a list of entries, newest use first,
 * plus an index of iterators into that list; the two and the byte count must change together.
 * ScaledSpriteDrawer::Prepare measures the on-screen size, asks Get for a copy once that size has
 * held, and snaps a quad to whole pixels. Draw and AddTo then work from what Prepare stored.
 */
#include "engine/scene2d/sprite_scale_cache.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/damage.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/span_sampler.h"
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
    // Look-ups after the first in a frame return here, so the walk over all entries is paid once
    // per frame.
    if (now == c.sweptFrame) return;
    c.sweptFrame = now;
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        // A copy last used in frame 100 survives the sweep of frame 220 and goes in frame 221.
        if (it->source.expired() || now - it->lastUsed > kUnusedFrames)
            it = c.Erase(it);
        else
            ++it;
    }
}

Cache& C() {
    return Scene2DState::Current().spriteScales;
}

// Weights of the source texels [0, srcLen) that fall into each of `dstLen` equal cells.
struct Taps {
    // Cell i reads count[i] texels in a row, starting at first[i].
    std::vector<int> first, count;
    std::vector<float> weight;  // count[i] weights from offset[i]
    std::vector<int> offset;
};

Taps AreaTaps(int srcLen, int dstLen) {
    Taps t;
    // Shrinking 5 texels to 2 gives cells 2.5 texels wide: the first takes texels 0, 1, 2 with
    // weights 0.4, 0.4, 0.2, the second takes texels 2, 3, 4 with 0.2, 0.4, 0.4.
    const double scale = static_cast<double>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        double a = i * scale, b = (i + 1) * scale;
        int lo = static_cast<int>(std::floor(a));
        // Rounding can put the last cell's end just above srcLen, and ceil would then reach one
        // texel too far.
        int hi = std::min(srcLen, static_cast<int>(std::ceil(b)));
        t.first.push_back(lo);
        t.count.push_back(hi - lo);
        t.offset.push_back(static_cast<int>(t.weight.size()));
        for (int s = lo; s < hi; ++s) {
            double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
            // Dividing the covered length by the cell's length makes each cell's weights add up to
            // 1, apart from rounding.
            t.weight.push_back(static_cast<float>(cover / scale));
        }
    }
    return t;
}

// Averages premultiplied colour so that transparent texels add no dark fringe.
Image Shrink(const Image& src, int rx, int ry, int rw, int rh, int width, int height) {
    // Works in two passes, first along the rows into a float buffer of width x rh, then down the
    // columns. The rectangle must lie inside src, as the pixels are read without a bounds check.
    Taps tx = AreaTaps(rw, width), ty = AreaTaps(rh, height);
    std::vector<float> rows(static_cast<size_t>(width) * rh * 4);
    for (int y = 0; y < rh; ++y) {
        const Color32* line = &src.pixels[static_cast<size_t>(ry + y) * src.width + rx];
        float* out = &rows[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < tx.count[x]; ++k) {
                const Color32 p = line[tx.first[x] + k];
                // Colour is weighted by alpha and divided by the summed alpha at the end.
                // Averaging one opaque red texel with one fully transparent black one gives r =
                // 32512.5 and a = 127.5, so the result is red 255 with alpha 128, not a darkened
                // red.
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
            // Almost clear pixels become fully clear, which also keeps a zero alpha out of the
            // divisions below.
            if (a <= 0.5f) {
                o = {0, 0, 0, 0};
                continue;
            }
            // Adding 0.5 makes the truncating cast round to nearest, and the cap keeps the sum
            // within a byte.
            o.r = static_cast<uint8_t>(std::min(255.0f, r / a + 0.5f));
            o.g = static_cast<uint8_t>(std::min(255.0f, g / a + 0.5f));
            o.b = static_cast<uint8_t>(std::min(255.0f, b / a + 0.5f));
            o.a = static_cast<uint8_t>(std::min(255.0f, a + 0.5f));
        }
    }
    return dst;
}

// Samples the sprite's rectangle at a larger size as a direct draw would: each copy pixel
// reads the texture (its own filter, clamped at its edges) at the pixel's centre.
Image Enlarge(const Texture& texture, int rx, int ry, int rw, int rh, int width, int height) {
    const Image& src = texture.GetImage();
    SampledTexture s;
    // Only borrows the texture's pixels, so the texture must stay unchanged while the rows are
    // sampled.
    s.pixels = src.pixels.data();
    s.width = src.width;
    s.height = src.height;
    s.filter = texture.filterMode;
    s.wrap = WrapMode::Clamp;
    const double tw = src.width, th = src.height;
    // Texels per copy pixel. For 2 texels shown over 4 pixels of a 2 texel wide texture, sx is
    // 0.5, u starts at 0.125 and du is 0.25, so the samples fall at 0.125, 0.375, 0.625 and 0.875.
    const double sx = static_cast<double>(rw) / width, sy = static_cast<double>(rh) / height;
    const float u = static_cast<float>((rx + 0.5 * sx) / tw);
    const float du = static_cast<float>(sx / tw);
    Image dst(width, height);
    for (int y = 0; y < height; ++y) {
        // Computed from y for each row instead of added up, so rounding errors don't build up over
        // a tall copy.
        const float v = static_cast<float>((ry + (y + 0.5) * sy) / th);
        SpanSampler::Sample(s, u, v, du, 0.0f, width, dst.Row(y));
    }
    return dst;
}

}  // namespace

Image ShrinkImage(const Image& source, int width, int height) {
    // Each side is limited to the source's on its own: a 100 x 50 source asked for 200 x 25 gives
    // 100 x 25.
    if (source.Empty() || width <= 0 || height <= 0) return {};
    return Shrink(source, 0, 0, source.width, source.height, std::min(width, source.width),
                  std::min(height, source.height));
}

namespace {

void Trim() {
    // Evicts from the back, where the least recently used entries are. Erase has to take the
    // copy's bytes off c.bytes, or the loop would run until the list is empty.
    Cache& c = C();
    while (c.bytes > c.budget && !c.entries.empty()) c.Erase(std::prev(c.entries.end()));
}

}  // namespace

std::shared_ptr<Texture> SpriteScaleCache::Get(const Sprite& sprite, int width, int height) {
    if (!sprite.texture || width <= 0 || height <= 0) return nullptr;
    const Image& src = sprite.texture->GetImage();
    // The copy is made from whole texels, so a fractional rectangle is rounded first and then cut
    // to the image, which also keeps Shrink's reads in range.
    int rx = static_cast<int>(std::lround(sprite.rect.x)),
        ry = static_cast<int>(std::lround(sprite.rect.y));
    int rw = static_cast<int>(std::lround(sprite.rect.width));
    int rh = static_cast<int>(std::lround(sprite.rect.height));
    rx = std::clamp(rx, 0, src.width);
    ry = std::clamp(ry, 0, src.height);
    rw = std::min(rw, src.width - rx);
    rh = std::min(rh, src.height - ry);
    // A 100 x 50 sprite asked for at 80 x 60 is neither shrunk nor enlarged and gets no copy; the
    // same holds for its exact own size.
    const bool shrunk = width <= rw && height <= rh && (width < rw || height < rh);
    const bool enlarged = width >= rw && height >= rh && (width > rw || height > rh);
    if (rw <= 0 || rh <= 0 || !(shrunk || enlarged)) return nullptr;

    // The version is part of the key, so a changed texture misses its old copies, which then age
    // out through Sweep or Trim. Sprites with the same texture and rounded rectangle share a copy.
    Key key{
        sprite.texture->GetInstanceID(), sprite.texture->Version(), rx, ry, rw, rh, width, height};
    Cache& c = C();
    const int64_t now = Time::frameCount();
    // Runs before the look-up, since it may erase the very entry that an earlier find would have
    // returned.
    Sweep(c, now);
    if (auto found = c.index.find(key); found != c.index.end()) {
        auto it = found->second;
        it->lastUsed = now;
        // splice moves the list node to the front without invalidating iterators, so the one
        // stored in the index stays good.
        c.entries.splice(c.entries.begin(), c.entries, it);
        return it->texture;
    }
    const size_t bytes = static_cast<size_t>(width) * height * 5;  // colour plus its alpha plane
    // The limit also means that the new copy, placed at the front, is still within budget when
    // Trim has removed the others.
    if (bytes > c.budget / 2) return nullptr;  // it would push out everything else
    auto texture = std::make_shared<Texture>(
        shrunk ? Shrink(src, rx, ry, rw, rh, width, height)
               : Enlarge(*sprite.texture, rx, ry, rw, rh, width, height),
        sprite.texture->name + "@" + std::to_string(width) + "x" + std::to_string(height));
    // The copy is meant to be shown one texel to a pixel, so filtering would add nothing but cost.
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = WrapMode::Clamp;
    // The entry must be in the list first, because the index stores its iterator.
    c.entries.push_front({key, texture, bytes, sprite.texture, now});
    c.index.emplace(key, c.entries.begin());
    c.bytes += bytes;
    Trim();
    return texture;
}

void SpriteScaleCache::Clear() {
    // The index holds iterators into entries, so both are emptied together, and the byte count
    // with them. The budget stays, and textures still held by a drawer live on through their
    // shared pointers.
    C().entries.clear();
    C().index.clear();
    C().bytes = 0;
}

size_t SpriteScaleCache::Bytes() {
    return C().bytes;
}

void SpriteScaleCache::SetBudget(size_t bytes) {
    C().budget = bytes;
    // A smaller budget takes effect at once instead of at the next new copy.
    Trim();
}

size_t SpriteScaleCache::DefaultBudget() {
    return SpriteScaleState::kDefaultBudget;
}

size_t SpriteScaleCache::Budget() {
    return C().budget;
}

ScaledSpriteDrawer::ScaledSpriteDrawer() {
    quad.name = "ScaledSpriteQuad";
    quad.vertices.resize(4);
    quad.colors.resize(4);
    quad.uv[0].resize(4);
    quad.indices = {0, 1, 2, 0, 2, 3};
}

ScaledSpriteDrawer::~ScaledSpriteDrawer() = default;

void ScaledSpriteDrawer::Prepare(const Sprite& sprite, float x0, float y0, float x1, float y1,
                                 const glm::mat4& model, const RenderContext& context) {
    // Stays false on each early return below, so the caller falls back to its own draw.
    active = false;
    const int64_t now = Time::frameCount();
    // Only the first Prepare of a frame moves the sizes along; a second one in the same frame
    // still compares with the previous frame's last size.
    if (now != frame) {
        lastWidth = width;
        lastHeight = height;
        frame = now;
    }
    // Without a target, or with a rotated picture, the size stays 0 x 0 and fails the minimum
    // below.
    width = 0;
    height = 0;
    // Pixel x of local x is ax * x + bx (likewise y) for an unrotated picture.
    float ax = 0, bx = 0, ay = 0, by = 0;
    if (context.target) {
        const glm::mat4 mvp = context.projection * context.view * model;
        const float sx = std::abs(mvp[0][0]), sy = std::abs(mvp[1][1]);
        // glm matrices are indexed by column and then row, so these two terms are the turn or skew
        // between x and y; they are compared relative to the scale, so the test works at any zoom.
        const bool aligned = std::abs(mvp[0][1]) <= 1e-5f * sx && std::abs(mvp[1][0]) <= 1e-5f * sy;
        const float vw = static_cast<float>(context.viewport ? context.viewport->width
                                                             : context.target->GetImage().width);
        const float vh = static_cast<float>(context.viewport ? context.viewport->height
                                                             : context.target->GetImage().height);
        const float vx = context.viewport ? static_cast<float>(context.viewport->x) : 0.0f;
        const float vy = context.viewport ? static_cast<float>(context.viewport->y) : 0.0f;
        if (aligned && sx > 0 && sy > 0) {
            // Clip space runs from -1 to 1, hence the half. With mvp[0][0] = 0.01, no offset and a
            // viewport 800 wide starting at 0, ax is 4 and bx is 400, so local x 10 lands on pixel
            // 440.
            ax = mvp[0][0] * 0.5f * vw;
            bx = vx + (mvp[3][0] + 1.0f) * 0.5f * vw;
            ay = mvp[1][1] * 0.5f * vh;
            by = vy + (mvp[3][1] + 1.0f) * 0.5f * vh;
            // The absolute value covers mirrored rectangles, whose x1 lies below x0.
            width = static_cast<int>(std::lround(std::abs((x1 - x0) * ax)));
            height = static_cast<int>(std::lround(std::abs((y1 - y0) * ay)));
        }
    }
    // The sizes start at 0, so a new drawer's first frame never counts as steady and goes the
    // caller's way.
    const bool steady = width == lastWidth && height == lastHeight;
    constexpr int kMinPixels = 32 * 32;
    const int rw = static_cast<int>(std::lround(sprite.rect.width)),
              rh = static_cast<int>(std::lround(sprite.rect.height));
    const bool ownSize = width == rw && height == rh;
    const bool shrunk = width <= rw && height <= rh && !ownSize;
    // A single texel stretched is a plain fill as it is.
    const bool enlarged = width >= rw && height >= rh && !ownSize && rw * rh > 1;
    if (!steady || width * height < kMinPixels || !(shrunk || ownSize || enlarged) ||
        !sprite.texture) {
        // Lets go of the copy, so this drawer doesn't keep it alive after the cache has dropped
        // it.
        texture.reset();
        return;
    }
    // A copy holds just the sprite's rectangle, so it is shown whole; the sprite's own texture
    // needs the rectangle's coordinates instead.
    Rect uv{0, 0, 1, 1};
    if (ownSize) {
        texture = sprite.texture;
        uv = sprite.UVRect();
    } else {
        texture = SpriteScaleCache::Get(sprite, width, height);
        // Get can refuse, for example when the copy would be over its size limit; active is still
        // false then.
        if (!texture) return;
    }
    // The quad is snapped to whole pixels at the picture's size, so it lands texel for pixel
    // (a row copy) instead of being sampled again.
    auto snap = [](float& lo, float& hi, float a, float b, int pixels) {
        // With a = 4, b = 400 and 40 pixels, local 0.1 to 10.1 lands on 400.4 to 440.4, is moved
        // to 400 to 440, and goes back as 0 to 10. Dividing by a is possible because a zero scale
        // gives a zero size, which was turned away above.
        float p0 = a * lo + b, p1 = a * hi + b;
        float start = std::round(std::min(p0, p1));
        // For a mirrored span p0 is the larger end, so it gets start + pixels and the direction is
        // kept.
        float q0 = p0 <= p1 ? start : start + pixels, q1 = p0 <= p1 ? start + pixels : start;
        lo = (q0 - b) / a;
        hi = (q1 - b) / a;
    };
    // Mirrored spans keep their order through the snap, so the picture runs from its first uv
    // corner at (x0, y0) to the other at (x1, y1).
    snap(x0, x1, ax, bx, width);
    snap(y0, y1, ay, by, height);
    quad.vertices[0] = {x0, y0, 0};
    quad.vertices[1] = {x1, y0, 0};
    quad.vertices[2] = {x1, y1, 0};
    quad.vertices[3] = {x0, y1, 0};
    quad.uv[0][0] = {uv.xMin(), uv.yMin()};
    quad.uv[0][1] = {uv.xMax(), uv.yMin()};
    quad.uv[0][2] = {uv.xMax(), uv.yMax()};
    quad.uv[0][3] = {uv.xMin(), uv.yMax()};
    (void)model;
    active = true;
}

bool ScaledSpriteDrawer::Draw(const glm::mat4& model, const Material& like,
                              const Color& vertexColor, const RenderContext& context) {
    if (!active) return false;
    // Uses a material of its own because the texture differs from the one in `like`, which must
    // keep the sprite's.
    if (!material) material = std::make_shared<Material>(like.GetShader(), "SpriteScaled");
    if (material->GetShader() != like.GetShader()) material->SetShader(like.GetShader());
    if (material->MainTexture() != texture) material->SetMainTexture(texture);
    // Copied on each draw, so a colour change in `like` shows without a new Prepare.
    material->SetMainColor(like.MainColor());
    std::fill(quad.colors.begin(), quad.colors.end(), vertexColor);
    Graphics::DrawMeshNow(quad, model, *material, context);
    return true;
}

void ScaledSpriteDrawer::AddTo(DrawKey& key) const {
    // Added even when inactive, so that going from one way to the other changes the key. The
    // vertex colour is not included here; the caller has to add it.
    key.Add(active);
    if (!active) return;
    key.Add(texture.get());
    key.Add(texture->GetInstanceID());
    // Needed for the sprite's own texture at 1:1, whose pixels can change while the pointer and id
    // stay the same.
    key.Add(texture->Version());
    key.AddAll(quad.vertices);
    key.AddAll(quad.uv[0]);
}

}  // namespace engine

#include "tintwork/tools/filters/render/swatch_shaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/material.h"
#include "engine/render/span_sampler.h"
#include "tintwork/tools/brush_state.h"

namespace Tintwork::Tools::Filters::Render {

using engine::attr::kColor;
using engine::attr::kUV0;
using engine::attr::kUV1;
using engine::attr::kUV3;

namespace {

enum Slot { kMain = 0, kTileSlot = 1, kRegionSlot = 2, kMaskSlot = 3 };

struct SwatchConstants {
    uint32_t features;
    int materialOrigin;  // green value at ("_OriginX", "_OriginY")
    bool
        solidShape;  // the shape is one opaque texel (a fill): every covered pixel takes the colour
    const BrushState::RegionTiles*
        regionTiles;  // the region map's tiles (null: compare pixel by pixel)
};

// The region map's tiles (see BrushState::RegionTiles), worked out on the map's first use
// and again whenever its pixels change.
const BrushState::RegionTiles* RegionTilesOf(const engine::SampledTexture& map) {
    if (map.textureId == 0) return nullptr;
    using Tiles = BrushState::RegionTiles;
    Tiles& t = GetBrushState().regionTiles;
    if (t.textureId != map.textureId || t.version != map.version || t.pixels != map.pixels ||
        t.width != map.width || t.height != map.height) {
        t.textureId = map.textureId;
        t.version = map.version;
        t.pixels = map.pixels;
        t.width = map.width;
        t.height = map.height;
        t.columns = (map.width + Tiles::kSize - 1) / Tiles::kSize;
        t.rows = (map.height + Tiles::kSize - 1) / Tiles::kSize;
        t.value.assign(static_cast<size_t>(t.columns) * t.rows,
                       Tiles::kMixed + 1);  // kMixed + 1: not seen yet
        for (int y = 0; y < map.height; ++y) {
            const engine::Color32* row = map.pixels + static_cast<size_t>(y) * map.width;
            uint16_t* tiles = t.value.data() + static_cast<size_t>(y / Tiles::kSize) * t.columns;
            for (int x = 0; x < map.width; ++x) {
                uint16_t& v = tiles[x / Tiles::kSize];
                v = v == Tiles::kMixed + 1 || v == row[x].g ? row[x].g : Tiles::kMixed;
            }
        }
    }
    return &t;
}

// An opaque colour into every pixel of a row whose map pixel shows the area (the map pixel
// for pixel with the target): the fill's whole work, written so that it runs in vector lanes
// (eight pixels a step where the processor has 256-bit lanes, checked at run time).
inline void FillRegionRowLanes(uint32_t* __restrict dst, const uint32_t* __restrict map, int n,
                               uint32_t greenMask, uint32_t key, uint32_t colour) {
    for (int i = 0; i < n; ++i) dst[i] = (map[i] & greenMask) == key ? colour : dst[i];
}
#if defined(__x86_64__)
__attribute__((target("avx2"))) void FillRegionRowAvx2(uint32_t* __restrict dst,
                                                       const uint32_t* __restrict map, int n,
                                                       uint32_t greenMask, uint32_t key,
                                                       uint32_t colour) {
    for (int i = 0; i < n; ++i) dst[i] = (map[i] & greenMask) == key ? colour : dst[i];
}
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

void FillRegionRow(uint32_t* dst, const uint32_t* map, int n, uint32_t want, uint32_t colour) {
    // The green byte as a word, whatever the byte order.
    const engine::Color32 maskPixel{0, 255, 0, 0}, keyPixel{0, static_cast<uint8_t>(want), 0, 0};
    uint32_t greenMask, key;
    std::memcpy(&greenMask, &maskPixel, 4);
    std::memcpy(&key, &keyPixel, 4);
#if defined(__x86_64__)
    if (kHaveAvx2) {
        FillRegionRowAvx2(dst, map, n, greenMask, key, colour);
        return;
    }
#endif
    FillRegionRowLanes(dst, map, n, greenMask, key, colour);
}

// out[i] = in[i] where the map pixel's green byte (under greenMask) is key, else 0 (in may be
// out): sixteen pixels a step in SSE2 lanes (every x86-64 has them), the rest one by one.
// True when every pixel was kept (then out holds in's bytes).
bool KeepWhereKey(const uint32_t* __restrict map, const uint8_t* in, uint8_t* out, int n,
                  uint32_t greenMask, uint32_t key) {
    int i = 0;
    bool all = true;
#if defined(__x86_64__)
    __m128i kept = _mm_set1_epi8(-1);
    const __m128i gm = _mm_set1_epi32(static_cast<int>(greenMask)),
                  k = _mm_set1_epi32(static_cast<int>(key));
    auto keep4 = [&](int at) {
        return _mm_cmpeq_epi32(
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(map + at)), gm), k);
    };
    for (; i + 16 <= n; i += 16) {
        // All-ones or zero words, packed to bytes by signed saturation (-1 stays -1).
        const __m128i keep = _mm_packs_epi16(_mm_packs_epi32(keep4(i), keep4(i + 4)),
                                             _mm_packs_epi32(keep4(i + 8), keep4(i + 12)));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(m, keep));
        kept = _mm_and_si128(kept, keep);
    }
    all = _mm_movemask_epi8(kept) == 0xFFFF;
#endif
    for (; i < n; ++i) {
        const bool keep = (map[i] & greenMask) == key;
        out[i] = keep ? in[i] : 0;
        all &= keep;
    }
    return all;
}

int Prop(const char* name) {
    return engine::ShaderProperty::ToID(name);
}

std::vector<engine::ShaderPropertyInfo> PropertiesFor(uint32_t features) {
    std::vector<engine::ShaderPropertyInfo> p{{"_MainTex", engine::PropertyKind::Texture}};
    if (features & kTile) p.push_back({"_TileTex", engine::PropertyKind::Texture});
    if (features & kRegion) {
        p.push_back({"_RegionTex", engine::PropertyKind::Texture});
        p.push_back({"_OriginX", engine::PropertyKind::Float});
        p.push_back({"_OriginY", engine::PropertyKind::Float});
    }
    if (features & kClippingMask) p.push_back({"_ClippingMask", engine::PropertyKind::Texture});
    return p;
}

inline int TexelIndex(double coord, int size) {
    const double f = std::floor(coord * size);
    return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(size - 1)));
}

// Clears the mask where the region map does not show the stroke's area.
// `tiles` (may be null) are the map's tiles.
void ClipToRegion(const engine::SampledTexture& region, const BrushState::RegionTiles* tiles,
                  int originValue, const engine::Span& span, uint8_t* mask) {
    const int w = region.width, h = region.height, n = span.count;
    const double u0 =
        (static_cast<double>(span.value[kUV1]) * region.scale.x + region.offset.x) * w;
    const double v0 =
        (static_cast<double>(span.value[kUV1 + 1]) * region.scale.y + region.offset.y) * h;
    const double du = static_cast<double>(span.step[kUV1]) * region.scale.x * w;
    const double dv = static_cast<double>(span.step[kUV1 + 1]) * region.scale.y * h;
    const uint8_t want = static_cast<uint8_t>(originValue);
    if (dv == 0) {  // unrotated stamps: one row of the map, columns stepped in 16.16
        const int y = std::clamp(static_cast<int>(std::floor(v0)), 0, h - 1);
        const engine::Color32* row = region.pixels + static_cast<size_t>(y) * w;
        int64_t x = static_cast<int64_t>(std::floor(u0 * 65536.0));
        const int64_t dx = static_cast<int64_t>(std::llround(du * 65536.0));
        const int64_t first = x >> 16, last = (x + dx * (n - 1)) >> 16;
        if (dx == 65536 && first >= 0 && last < w) {
            // The map has the canvas's size: pixel for texel. A row inside one area keeps its
            // mask as it is; else a branch-free compare.
            if (tiles && tiles->Show(static_cast<int>(first), static_cast<int>(last), y, y, want))
                return;
            const engine::Color32 maskPixel{0, 255, 0, 0}, keyPixel{0, want, 0, 0};
            uint32_t greenMask, key;
            std::memcpy(&greenMask, &maskPixel, 4);
            std::memcpy(&key, &keyPixel, 4);
            KeepWhereKey(reinterpret_cast<const uint32_t*>(row + first), mask, mask, n, greenMask,
                         key);
            return;
        }
        const int64_t maxX = w - 1;
        for (int i = 0; i < n; ++i, x += dx) {
            const int64_t xi = std::clamp<int64_t>(x >> 16, 0, maxX);
            mask[i] = row[xi].g == want ? mask[i] : 0;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (!mask[i]) continue;
        const int x = std::clamp(static_cast<int>(std::floor(u0 + du * i)), 0, w - 1);
        const int y = std::clamp(static_cast<int>(std::floor(v0 + dv * i)), 0, h - 1);
        if (region.pixels[static_cast<size_t>(y) * w + x].g != want) mask[i] = 0;
    }
}

bool AllZero(const uint8_t* mask, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t m;
        std::memcpy(&m, mask + i, 8);
        if (m) return false;
    }
    for (; i < n; ++i)
        if (mask[i]) return false;
    return true;
}

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SwatchShader::SwatchShader(std::string name, uint32_t features_)
    : Shader(std::move(name), engine::BlendMode::Alpha,
             engine::kNeedColor | engine::kNeedUV0 | (features_ ? engine::kNeedUV1 : 0u) |
                 ((features_ & kRegion) ? engine::kNeedUV3 : 0u),
             PropertiesFor(features_)),
      features(features_) {}

bool SwatchShader::Prepare(const engine::Material& material, engine::DrawState& state) const {
    BindTexture(material, engine::Material::MainTexID(), state, kMain, true);
    if (!state.textures[kMain].Valid()) return false;
    SwatchConstants& k = state.Scratch<SwatchConstants>();
    k.features = features;
    k.materialOrigin = -1;
    const engine::SampledTexture& shape = state.textures[kMain];
    k.solidShape = shape.width == 1 && shape.height == 1 && shape.alpha && shape.alpha[0] == 255;
    k.regionTiles = nullptr;
    if (features & kTile) {
        static const int tile = Prop("_TileTex");
        BindTexture(material, tile, state, kTileSlot);
        if (!state.textures[kTileSlot].Valid()) k.features &= ~kTile;  // no pattern: plain colour
    }
    if (features & kClippingMask) {
        static const int mask = Prop("_ClippingMask");
        BindTexture(material, mask, state, kMaskSlot, true);
        if (!state.textures[kMaskSlot].Valid()) k.features &= ~kClippingMask;
    }
    if (features & kRegion) {
        static const int region = Prop("_RegionTex"), ox = Prop("_OriginX"), oy = Prop("_OriginY");
        BindTexture(material, region, state, kRegionSlot);
        const engine::SampledTexture& r = state.textures[kRegionSlot];
        if (r.Valid()) {
            const int x = TexelIndex(
                static_cast<double>(material.GetFloat(ox)) * r.scale.x + r.offset.x, r.width);
            const int y = TexelIndex(
                static_cast<double>(material.GetFloat(oy)) * r.scale.y + r.offset.y, r.height);
            k.materialOrigin = r.pixels[static_cast<size_t>(y) * r.width + x].g;
            if (!k.solidShape)
                k.regionTiles = RegionTilesOf(r);  // the fill compares every pixel anyway
        } else {
            k.features &= ~kRegion;  // no region map: no clipping
        }
    }
    return true;
}

void SwatchShader::ShadeSpan(const engine::DrawState& state, const engine::Span& span) const {
    const SwatchConstants& k = state.Scratch<SwatchConstants>();
    const int n = span.count;
    if (k.solidShape && k.features == kRegion && span.step[kUV1 + 1] == 0 &&
        span.value[kColor + 3] >= 1.0f) {
        const engine::SampledTexture& r = state.textures[kRegionSlot];
        const double u0 =
            (static_cast<double>(span.value[kUV1]) * r.scale.x + r.offset.x) * r.width;
        const double v0 =
            (static_cast<double>(span.value[kUV1 + 1]) * r.scale.y + r.offset.y) * r.height;
        const int64_t dx = static_cast<int64_t>(
            std::llround(static_cast<double>(span.step[kUV1]) * r.scale.x * r.width * 65536.0));
        const int64_t first = static_cast<int64_t>(std::floor(u0 * 65536.0)) >> 16;
        const int y = static_cast<int>(std::floor(v0));
        if (dx == 65536 && first >= 0 && first + n <= r.width && y >= 0 && y < r.height) {
            const float ou = span.value[kUV3], ov = span.value[kUV3 + 1];
            int origin = k.materialOrigin;
            if (ou != 0 || ov != 0) {
                const int ox =
                    TexelIndex(static_cast<double>(ou) * r.scale.x + r.offset.x, r.width);
                const int oy =
                    TexelIndex(static_cast<double>(ov) * r.scale.y + r.offset.y, r.height);
                origin = r.pixels[static_cast<size_t>(oy) * r.width + ox].g;
            }
            const float* c = span.value + kColor;
            const engine::Color32 colour{ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), 255};
            uint32_t packed;
            std::memcpy(&packed, &colour, 4);
            FillRegionRow(reinterpret_cast<uint32_t*>(span.dst),
                          reinterpret_cast<const uint32_t*>(
                              r.pixels + static_cast<size_t>(y) * r.width + first),
                          n, static_cast<uint32_t>(origin), packed);
            return;
        }
    }
    alignas(16) uint8_t mask[engine::Span::kMaxSpan];
    const float* uv0 = span.value + kUV0;
    const float* duv0 = span.step + kUV0;
    engine::SpanSampler::SampleAlpha(state.textures[kMain], uv0[0], uv0[1], duv0[0], duv0[1], n,
                                     mask);
    if (AllZero(mask, n)) return;
    const float* uv1 = span.value + kUV1;
    const float* duv1 = span.step + kUV1;
    if (k.features & kClippingMask) {
        alignas(16) uint8_t clip[engine::Span::kMaxSpan];
        engine::SpanSampler::SampleAlpha(state.textures[kMaskSlot], uv1[0], uv1[1], duv1[0],
                                         duv1[1], n, clip);
        for (int i = 0; i < n; ++i)
            mask[i] =
                static_cast<uint8_t>(engine::Div255(static_cast<uint32_t>(mask[i]) * clip[i]));
    }
    if (k.features & kRegion) {
        const engine::SampledTexture& r = state.textures[kRegionSlot];
        const float ou = span.value[kUV3], ov = span.value[kUV3 + 1];
        int origin = k.materialOrigin;
        if (ou != 0 || ov != 0) {  // a mesh without channel 3 reads (0, 0)
            const int x = TexelIndex(static_cast<double>(ou) * r.scale.x + r.offset.x, r.width);
            const int y = TexelIndex(static_cast<double>(ov) * r.scale.y + r.offset.y, r.height);
            origin = r.pixels[static_cast<size_t>(y) * r.width + x].g;
        }
        ClipToRegion(r, k.regionTiles, origin, span, mask);
    }
    const float* c = span.value + kColor;
    if (k.features & kPicture) {
        // The picture in its own colours on the stamp's square; its alpha is the shape read
        // above, clipped as the shape was.
        engine::SpanPixels buffer;
        engine::Color32* src = buffer.data();
        engine::SpanSampler::Sample(state.textures[kMain], uv0[0], uv0[1], duv0[0], duv0[1], n,
                                    src);
        engine::SpanSampler::Modulate(src, n, engine::Color::White(), c, span.step + kColor);
        const uint32_t alpha = ToByte(c[3]);
        for (int i = 0; i < n; ++i)
            src[i].a = static_cast<uint8_t>(engine::Div255(static_cast<uint32_t>(mask[i]) * alpha));
        engine::BlendSpan(span.dst, src, n, engine::BlendMode::Alpha);
        return;
    }
    if (!(k.features & kTile)) {
        // The swatch meshes carry one colour on every vertex: taken once per span.
        engine::SpanSampler::BlendCoverage(
            span.dst, mask, n, {ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), ToByte(c[3])});
        return;
    }
    engine::SpanPixels buffer;
    engine::Color32* src = buffer.data();
    engine::SpanSampler::Sample(state.textures[kTileSlot], uv1[0], uv1[1], duv1[0], duv1[1], n,
                                src);
    engine::SpanSampler::Modulate(src, n, engine::Color::White(), c, span.step + kColor);
    for (int i = 0; i < n; ++i)
        src[i].a = static_cast<uint8_t>(engine::Div255(static_cast<uint32_t>(src[i].a) * mask[i]));
    engine::BlendSpan(span.dst, src, n, engine::BlendMode::Alpha);
}

namespace {

// What the region clip of a block needs for each of its rows.
struct BlockRegionClip {
    const engine::SampledTexture* region;
    const BrushState::RegionTiles* tiles;
    const engine::SpanBlock* block;
    int origin;
    // Set when every row reads the map pixel for pixel from column `first` (a canvas-sized
    // map under an unrotated stamp): then only the map's row changes from row to row.
    bool direct = false;
    uint32_t greenMask = 0, key = 0;
    // The map's pixels for each block row (from y0), worked out in one batch ahead: one by
    // one, between the blends, their chain of conversions would stall every row. Null: the
    // row lies inside the area.
    static constexpr int kMaxRows = 256;
    const uint32_t* rows[kMaxRows];
};

const uint8_t* ClipBlockRow(const void* context, int y, const uint8_t* read, uint8_t* coverage,
                            int count) {
    const BlockRegionClip& c = *static_cast<const BlockRegionClip*>(context);
    if (c.direct) {  // inside the area all along (most rows of most stamps): the read as it is
        const uint32_t* row = c.rows[y - c.block->y0];
        return !row || KeepWhereKey(row, read, coverage, count, c.greenMask, c.key) ? read
                                                                                    : coverage;
    }
    if (read != coverage) std::memcpy(coverage, read, static_cast<size_t>(count));
    float value[engine::attr::kCount];
    value[kUV1] = c.block->Value(kUV1, y);
    value[kUV1 + 1] = c.block->Value(kUV1 + 1, y);
    engine::Span span;
    span.value = value;
    span.step = c.block->step;
    span.count = count;
    ClipToRegion(*c.region, c.tiles, c.origin, span, coverage);
    return coverage;
}

}  // namespace

bool SwatchShader::ShadeBlock(const engine::DrawState& state,
                              const engine::SpanBlock& block) const {
    const SwatchConstants& k = state.Scratch<SwatchConstants>();
    if ((k.features & ~kRegion) != 0 || k.solidShape)
        return false;  // the tile, the mask and the fill go by spans
    // One colour for the block, as each row's span would take it from its first pixel.
    for (int i = 0; i < 4; ++i)
        if (block.rowStep[kColor + i] != 0) return false;
    const float c[4] = {block.Value(kColor, block.y0), block.Value(kColor + 1, block.y0),
                        block.Value(kColor + 2, block.y0), block.Value(kColor + 3, block.y0)};
    const engine::Color32 colour{ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), ToByte(c[3])};
    if (!(k.features & kRegion)) {
        engine::SpanSampler::BlendAlphaBlock(state.textures[kMain], block, colour);
        return true;
    }
    // The stroke's origin, the same on every row.
    if (block.rowStep[kUV3] != 0 || block.rowStep[kUV3 + 1] != 0) return false;
    const engine::SampledTexture& r = state.textures[kRegionSlot];
    const float ou = block.Value(kUV3, block.y0), ov = block.Value(kUV3 + 1, block.y0);
    int origin = k.materialOrigin;
    if (ou != 0 || ov != 0) {
        const int x = TexelIndex(static_cast<double>(ou) * r.scale.x + r.offset.x, r.width);
        const int y = TexelIndex(static_cast<double>(ov) * r.scale.y + r.offset.y, r.height);
        origin = r.pixels[static_cast<size_t>(y) * r.width + x].g;
    }
    BlockRegionClip clip;
    clip.region = &r;
    clip.tiles = k.regionTiles;
    clip.block = &block;
    clip.origin = origin;
    if (block.rowStep[kUV1] == 0 && block.step[kUV1 + 1] == 0 &&
        block.y1 - block.y0 < BlockRegionClip::kMaxRows) {
        // ClipToRegion's columns for every row (u is the same on each).
        const double u0 =
            (static_cast<double>(block.Value(kUV1, block.y0)) * r.scale.x + r.offset.x) * r.width;
        const int64_t x = static_cast<int64_t>(std::floor(u0 * 65536.0));
        const int64_t dx = static_cast<int64_t>(
            std::llround(static_cast<double>(block.step[kUV1]) * r.scale.x * r.width * 65536.0));
        const int64_t first = x >> 16, last = (x + dx * (block.count - 1)) >> 16;
        if (dx == 65536 && first >= 0 && last < r.width) {
            const engine::Color32 maskPixel{0, 255, 0, 0},
                keyPixel{0, static_cast<uint8_t>(origin), 0, 0};
            std::memcpy(&clip.greenMask, &maskPixel, 4);
            std::memcpy(&clip.key, &keyPixel, 4);
            clip.direct = true;
            // ClipToRegion's row for each row, as it would work it out from that row's span.
            const int rows = block.y1 - block.y0 + 1;
            const double base = block.base[kUV1 + 1], rowStep = block.rowStep[kUV1 + 1];
            const double sy = r.scale.y, oy = r.offset.y, h = r.height, top = h - 1;
            auto mapRow = [&](int i) {
                const float value =
                    static_cast<float>(base + rowStep * (block.y0 + i + 0.5 - block.originY));
                const double v0 = (static_cast<double>(value) * sy + oy) * h;
                // floor, kept off the library call and clamped first, so the conversion is defined.
                const double vc = v0 < 0 ? 0 : v0 > top ? top : v0;
                const double t = static_cast<double>(static_cast<int>(vc));
                return vc < t ? t - 1 : t;
            };
            // A stamp wholly inside its area (most of a stroke's stamps) is a plain stamp. The
            // rows run one way, so the first and the last are the extremes.
            const double v0 = mapRow(0), v1 = mapRow(rows - 1);
            const int low = static_cast<int>(std::min(v0, v1)),
                      high = static_cast<int>(std::max(v0, v1));
            if (k.regionTiles && k.regionTiles->Show(static_cast<int>(first),
                                                     static_cast<int>(last), low, high, origin)) {
                engine::SpanSampler::BlendAlphaBlock(state.textures[kMain], block, colour);
                return true;
            }
            // Every row's, in a loop without branches (the compiler runs it in vector lanes).
            double v[BlockRegionClip::kMaxRows];
            for (int i = 0; i < rows; ++i) v[i] = mapRow(i);
            // Else row by row: a row whose tiles show the area is kept as read (null).
            const engine::Color32* column = r.pixels + first;
            for (int i = 0; i < rows; ++i) {
                const int row = static_cast<int>(v[i]);
                clip.rows[i] =
                    k.regionTiles && k.regionTiles->Show(static_cast<int>(first),
                                                         static_cast<int>(last), row, row, origin)
                        ? nullptr
                        : reinterpret_cast<const uint32_t*>(column +
                                                            static_cast<size_t>(row) * r.width);
            }
        }
    }
    engine::SpanSampler::BlendAlphaBlock(state.textures[kMain], block, colour, ClipBlockRow, &clip);
    return true;
}

void RegisterSwatchShaders() {
    static const bool done = [] {
        const std::pair<const char*, uint32_t> variants[] = {
            {"Tintwork/Swatch", 0},
            {"Tintwork/SwatchRegion", kRegion},
            {"Tintwork/SwatchPicture", kPicture},
            {"Tintwork/SwatchPictureRegion", kPicture | kRegion},
            {"Tintwork/SwatchTile", kTile},
            {"Tintwork/SwatchTileRegion", kTile | kRegion},
            {"Tintwork/SwatchClippingMask", kClippingMask},
            {"Tintwork/SwatchClippingMaskRegion", kClippingMask | kRegion},
        };
        for (const auto& [name, features] : variants)
            engine::Shader::Register(std::make_shared<SwatchShader>(name, features));
        return true;
    }();
    (void)done;
}

std::shared_ptr<const engine::Shader> FindSwatchShader(const char* name) {
    RegisterSwatchShaders();
    return engine::Shader::Find(name);
}

}  // namespace Tintwork::Tools::Filters::Render

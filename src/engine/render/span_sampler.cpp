/*
 * Reads rows of texels along a straight walk through a texture, tints them and blends them onto
 * pixels. StartWalk turns uv values into 16.16 fixed-point texel positions, and the samplers then
 * pick the cheapest path that suits the walk: a pointer into the texture, a copy, cached resampled
 * rows, or four taps per pixel. The alpha-plane routines do the same for one-byte coverage and
 * feed BlendCoverage. The vector loops handle whole groups of pixels and leave the rest to scalar
 * loops with the same rounding. The Reference routines compute each pixel plainly, without these
 * shortcuts.
 */
#include "engine/render/span_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Turns on the vector loops. Each is followed by a scalar loop that starts at the index the vector
// loop reached, so without this define the scalar loop does the whole run.
#define JOY_X86 1
#endif

namespace engine {

namespace {

// The remainder in C++ takes the sign of the dividend, so a negative one is moved up by size: for
// size 8, index -1 gives -1 and then 7. Clamping sends -1 to 0 and 8 to 7 instead. size must be
// above zero.
inline int WrapIndex(int64_t i, int size, bool repeat) {
    if (repeat) {
        int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    }
    return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
}

// Texel-space start in 16.16; repeating coordinates are first brought near zero so that large
// offsets keep their fraction.
// floor for values well inside the int64 range, without a library call.
inline int64_t FloorToInt(double f) {
    // The cast truncates toward zero, which is one too high for negative fractions: -1.25 becomes
    // -1, and as -1 > -1.25 the result is -2. For 2.75 the cast gives 2 and nothing is subtracted.
    const int64_t i = static_cast<int64_t>(f);
    return i - (static_cast<double>(i) > f);
}

// A repeating texture 64 wide at texel 130.25 drops two whole widths and starts at 2.25, which is
// 147456 in 16.16. The clamps bound what is cast to an integer: 1e9 texels times 65536 is about
// 6.6e13, far inside int64 and with room left for the steps that are added later.
inline int64_t ToFixed(double texel, int size, bool repeat) {
    if (repeat)
        texel -= static_cast<double>(FloorToInt(std::clamp(texel / size, -1.0e15, 1.0e15))) * size;
    texel = std::clamp(texel, -1.0e9, 1.0e9);
    return FloorToInt(texel * 65536.0);
}

// llround for steps (clamped like the positions), without a library call.
inline int64_t RoundStep(double f) {
    // Halves go away from zero, as llround does: 2.5 floors to 2 with fraction 0.5 and becomes 3,
    // while -2.5 floors to -3 with the same fraction and stays there because f is not positive.
    f = std::clamp(f, -1.0e15, 1.0e15);
    const int64_t i = FloorToInt(f);
    const double frac = f - static_cast<double>(i);
    return frac > 0.5 || (frac == 0.5 && f > 0) ? i + 1 : i;
}

// The + 128 rounds to nearest: a = 10, b = 20, t = 64 gives (1920 + 1280 + 128) >> 8 = 13. With t
// = 0 the result is exactly a and with t = 256 exactly b, which the copy shortcuts rely on.
inline uint8_t Lerp8(uint32_t a, uint32_t b, uint32_t t) {  // t in 0..256
    return static_cast<uint8_t>((a * (256 - t) + b * t + 128) >> 8);
}

// Rounds the 16-bit fraction to 256ths, so the range is 0 to 256 inclusive and does not fit a
// byte. Half a texel, 32768, gives 128; fractions from 65408 up give 256, which means the second
// tap alone. The mask also works for negative positions, because >> 16 floors them and the
// fraction is counted up from that floor.
inline uint32_t Weight(int64_t fixed) {
    return static_cast<uint32_t>((fixed & 0xFFFF) + 128) >> 8;
}

// Where a span starts in the texture and how it moves, in 16.16 texels. Bilinear positions
// are shifted half a texel so that the integer part is the lower left tap.
struct Walk {
    // dx and dy are the move per pixel, so dx = 65536 means one texel per pixel and dy = 0 means
    // the walk stays in one texture row. Many shortcuts below test for exactly these two values.
    int64_t x, y, dx, dy;
};

// The walk's start row, apart from the rest so that a block of rows can share the rest.
inline int64_t WalkY(const SampledTexture& tex, float v) {
    // For v = 0.5, scale 1, offset 0 and height 64, a bilinear walk starts at 32 - 0.5 = 31.5:
    // rows 31 and 32, each with weight 128. A point walk starts at 32.
    const double sv = static_cast<double>(v) * tex.scale.y + tex.offset.y;
    const double half = tex.filter == FilterMode::Point ? 0.0 : 0.5;
    return ToFixed(sv * tex.height - half, tex.height, tex.wrap == WrapMode::Repeat);
}

// The offset shifts the start but not the steps, and the steps are not wrapped, so they may be
// negative or larger than the texture. Rounding the steps matters: du = 1/64 on a texture 64 wide
// has to come out as exactly 65536 for the 1:1 paths to recognise it, and truncation would turn a
// float error just below that into 65535.
Walk StartWalk(const SampledTexture& tex, float u, float v, float du, float dv) {
    const int w = tex.width, h = tex.height;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    const double su = static_cast<double>(u) * tex.scale.x + tex.offset.x;
    const double sdu = static_cast<double>(du) * tex.scale.x;
    const double sdv = static_cast<double>(dv) * tex.scale.y;
    const double half = tex.filter == FilterMode::Point ? 0.0 : 0.5;
    Walk k;
    k.x = ToFixed(su * w - half, w, repeat);
    k.y = WalkY(tex, v);
    k.dx = RoundStep(sdu * w * 65536.0);
    k.dy = RoundStep(sdv * h * 65536.0);
    return k;
}

// Repeat: a walk that started inside the texture mostly stays there, so the division is
// only paid when it leaves.
inline int Wrap(int64_t i, int size) {
    // As an unsigned number a negative index is huge, so this one comparison tests both ends of
    // the range.
    if (static_cast<uint64_t>(i) < static_cast<uint64_t>(size)) return static_cast<int>(i);
    const int64_t m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
}

inline int Clamp(int64_t i, int size) {
    return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
}

// Bounds the tap tables on the stack, and is also the longest run the row cache keeps.
constexpr int kChunk = 256;

// The four taps of each pixel of a chunk (offsets into the texture) and their weights.
struct Taps {
    // In the names the first digit is the row and the second the column: o01 is the first row's
    // next texel, o10 the second row's first texel.
    uint32_t o00[kChunk], o01[kChunk], o10[kChunk], o11[kChunk];
    // Weights reach 256, so they need 16 bits; Spread4 also loads them four at a time as 16-bit
    // lanes.
    alignas(16) uint16_t tx[kChunk], ty[kChunk];
};

// Works out the taps of n pixels, at most kChunk, and leaves k at the pixel after them so that the
// next chunk carries on without a seam. kOneRow may be set only when k.dy is 0: the row offsets
// and the row weight are then computed once before the loop.
template <bool kRepeat, bool kOneRow>
void FillTaps(int w, int h, Walk& k, int n, Taps& t) {
    int64_t x = k.x, y = k.y;
    uint32_t row0 = 0, row1 = 0;
    uint16_t ty = 0;
    if (kOneRow) {
        const int64_t yi = y >> 16;
        const int y0 = kRepeat ? Wrap(yi, h) : Clamp(yi, h);
        // When wrapping, y0 is already in range, so a comparison replaces a second division. When
        // clamping, the second tap has to come from yi + 1 and not from y0 + 1: at yi = -1 both
        // taps are then row 0, whereas y0 + 1 would mix in row 1 above the texture's edge.
        const int y1 = kRepeat ? (y0 + 1 == h ? 0 : y0 + 1) : Clamp(yi + 1, h);
        row0 = static_cast<uint32_t>(y0) * static_cast<uint32_t>(w);
        row1 = static_cast<uint32_t>(y1) * static_cast<uint32_t>(w);
        ty = static_cast<uint16_t>(Weight(y));
    }
    for (int i = 0; i < n; ++i, x += k.dx) {
        const int64_t xi = x >> 16;
        const int x0 = kRepeat ? Wrap(xi, w) : Clamp(xi, w);
        const int x1 = kRepeat ? (x0 + 1 == w ? 0 : x0 + 1) : Clamp(xi + 1, w);
        uint32_t r0 = row0, r1 = row1;
        if (!kOneRow) {
            const int64_t yi = y >> 16;
            const int y0 = kRepeat ? Wrap(yi, h) : Clamp(yi, h);
            const int y1 = kRepeat ? (y0 + 1 == h ? 0 : y0 + 1) : Clamp(yi + 1, h);
            r0 = static_cast<uint32_t>(y0) * static_cast<uint32_t>(w);
            r1 = static_cast<uint32_t>(y1) * static_cast<uint32_t>(w);
            ty = static_cast<uint16_t>(Weight(y));
            y += k.dy;
        }
        t.o00[i] = r0 + static_cast<uint32_t>(x0);
        t.o01[i] = r0 + static_cast<uint32_t>(x1);
        t.o10[i] = r1 + static_cast<uint32_t>(x0);
        t.o11[i] = r1 + static_cast<uint32_t>(x1);
        t.tx[i] = static_cast<uint16_t>(Weight(x));
        t.ty[i] = ty;
    }
    k.x = x;
    if (kOneRow)
        k.y += k.dy * n;
    else
        k.y = y;
}

// Wrap mode and row movement are settled here once per chunk, so the pixel loop of each FillTaps
// variant has neither test in it.
void FillTapsFor(const SampledTexture& tex, Walk& k, int n, Taps& t) {
    const bool repeat = tex.wrap == WrapMode::Repeat;
    if (k.dy == 0) {
        if (repeat)
            FillTaps<true, true>(tex.width, tex.height, k, n, t);
        else
            FillTaps<false, true>(tex.width, tex.height, k, n, t);
    } else {
        if (repeat)
            FillTaps<true, false>(tex.width, tex.height, k, n, t);
        else
            FillTaps<false, false>(tex.width, tex.height, k, n, t);
    }
}

// Mixes along x first and then along y, rounding to a byte after each mix. The vector loops and
// the cached rows keep this order; swapping it could change results by one through rounding.
inline Color32 BilinearPixel(const Color32* px, const Taps& t, int i) {
    const Color32 a = px[t.o00[i]], b = px[t.o01[i]], c = px[t.o10[i]], d = px[t.o11[i]];
    const uint32_t tx = t.tx[i], ty = t.ty[i];
    return Color32{Lerp8(Lerp8(a.r, b.r, tx), Lerp8(c.r, d.r, tx), ty),
                   Lerp8(Lerp8(a.g, b.g, tx), Lerp8(c.g, d.g, tx), ty),
                   Lerp8(Lerp8(a.b, b.b, tx), Lerp8(c.b, d.b, tx), ty),
                   Lerp8(Lerp8(a.a, b.a, tx), Lerp8(c.a, d.a, tx), ty)};
}

#if defined(JOY_X86)
// Copying the bytes avoids reading a Color32 through a uint32_t pointer, which the aliasing rules
// do not allow.
inline uint32_t Load32(const Color32* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Exact round(x / 255) in 16-bit lanes for x up to 65025: (t + (t >> 8)) >> 8 with
// t = x + 128 is (t * 257) >> 16, one high-half multiply.
inline __m128i Div255x8(__m128i x) {
    // The largest input plus the rounding term is 65025 + 128 = 65153, so the addition cannot
    // overflow an unsigned lane. For x = 128 * 255 = 32640, t is 32768 and t * 257 >> 16 gives
    // 128.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// (a * (256 - t) + b * t + 128) >> 8 in 16-bit lanes; the sum never passes 65408.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i t) {
    const __m128i it = _mm_sub_epi16(_mm_set1_epi16(256), t);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, it), _mm_mullo_epi16(b, t));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Four 16-bit values, one per pixel, each spread over that pixel's four channel lanes.
inline void Spread4(const uint16_t* v, __m128i& lo, __m128i& hi) {
    // Doubling twice does the spreading: v0 v1 v2 v3 becomes v0 v0 v1 v1 v2 v2 v3 v3, then lo
    // holds v0 four times and v1 four times, and hi does so for v2 and v3. That matches the layout
    // of pixel bytes unpacked to 16 bits.
    __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v));
    w = _mm_unpacklo_epi16(w, w);
    lo = _mm_unpacklo_epi32(w, w);
    hi = _mm_unpackhi_epi32(w, w);
}

// Alpha of four straight pixels in every channel lane, except that the alpha lane gets 255:
// then s * am + d * (255 - a) is the colour blend in rgb and 255 a + d.a (255 - a) in alpha.
inline void AlphaFactors(__m128i s16, __m128i& am, __m128i& ia) {
    // Each half of s16 is one pixel in r, g, b, a lanes, so lane 3 of each half is its alpha and
    // is copied over the other three.
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    am =
        _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
}

// A source of 200 with alpha 128 over 100 gives 200 * 128 + 100 * 127 = 38300, which divides to
// 150. The two factors add up to 255, so no sum exceeds 255 * 255 = 65025, the limit of Div255x8.
inline __m128i BlendTwo(__m128i s16, __m128i d16) {
    __m128i am, ia;
    AlphaFactors(s16, am, ia);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, am), _mm_mullo_epi16(d16, ia)));
}
#endif

// Gathers each tap of four pixels into one register, widens the bytes to 16 bits and mixes them as
// BilinearPixel does. Up to three pixels remain for the scalar loop.
void BilinearRun(const Color32* px, const Taps& t, int n, Color32* out) {
    int i = 0;
#if defined(JOY_X86)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        // _mm_set_epi32 takes the highest lane first, so the taps are listed from i + 3 down to i;
        // pixel i then sits in the lowest lane and is stored first.
        const __m128i a = _mm_set_epi32(static_cast<int>(Load32(px + t.o00[i + 3])),
                                        static_cast<int>(Load32(px + t.o00[i + 2])),
                                        static_cast<int>(Load32(px + t.o00[i + 1])),
                                        static_cast<int>(Load32(px + t.o00[i])));
        const __m128i b = _mm_set_epi32(static_cast<int>(Load32(px + t.o01[i + 3])),
                                        static_cast<int>(Load32(px + t.o01[i + 2])),
                                        static_cast<int>(Load32(px + t.o01[i + 1])),
                                        static_cast<int>(Load32(px + t.o01[i])));
        const __m128i c = _mm_set_epi32(static_cast<int>(Load32(px + t.o10[i + 3])),
                                        static_cast<int>(Load32(px + t.o10[i + 2])),
                                        static_cast<int>(Load32(px + t.o10[i + 1])),
                                        static_cast<int>(Load32(px + t.o10[i])));
        const __m128i d = _mm_set_epi32(static_cast<int>(Load32(px + t.o11[i + 3])),
                                        static_cast<int>(Load32(px + t.o11[i + 2])),
                                        static_cast<int>(Load32(px + t.o11[i + 1])),
                                        static_cast<int>(Load32(px + t.o11[i])));
        __m128i txLo, txHi, tyLo, tyHi;
        Spread4(t.tx + i, txLo, txHi);
        Spread4(t.ty + i, tyLo, tyHi);
        const __m128i lo =
            Lerp16(Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), txLo),
                   Lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), txLo), tyLo);
        const __m128i hi =
            Lerp16(Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), txHi),
                   Lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), txHi), tyHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = BilinearPixel(px, t, i);
}

// A run that reads texels xi, xi + 1, ... of one row, clamped at the row's ends.
template <typename T>
void CopyClamped(const T* row, int w, int64_t xi, int n, T* out) {
    // With w = 8, xi = -2 and n = 12, two pixels repeat row[0], eight texels are copied and the
    // last two pixels repeat row[7]. A run wholly to one side has inside = 0 and consists of that
    // edge texel alone.
    int i = 0;
    for (; i < n && xi + i < 0; ++i) out[i] = row[0];
    const int64_t inside = std::clamp<int64_t>(static_cast<int64_t>(w) - (xi + i), 0, n - i);
    if (inside > 0) std::memcpy(out + i, row + xi + i, sizeof(T) * static_cast<size_t>(inside));
    for (i += static_cast<int>(inside); i < n; ++i) out[i] = row[w - 1];
}

// Point-samples n texels of one row, for either colour pixels or alpha bytes.
template <bool kRepeat, typename T>
void PointRow(const T* row, int w, int64_t x, int64_t dx, int n, T* out) {
    // A walk that stays inside the row reads without clamping or wrapping (a scaled layer).
    const int64_t last = x + dx * (n - 1);
    // The position changes linearly, so if the first and last pixel are inside the row, all those
    // between them are too. This holds for negative dx as well.
    if (n > 0 && (x >> 16) >= 0 && (x >> 16) < w && (last >> 16) >= 0 && (last >> 16) < w) {
        for (int i = 0; i < n; ++i, x += dx) out[i] = row[x >> 16];
        return;
    }
    for (int i = 0; i < n; ++i, x += dx)
        out[i] = row[kRepeat ? Wrap(x >> 16, w) : Clamp(x >> 16, w)];
}

// The general case, where both coordinates move and have to be brought into range for every pixel.
template <bool kRepeat, typename T>
void PointAny(const T* px, int w, int h, int64_t x, int64_t y, int64_t dx, int64_t dy, int n,
              T* out) {
    for (int i = 0; i < n; ++i, x += dx, y += dy) {
        const int xi = kRepeat ? Wrap(x >> 16, w) : Clamp(x >> 16, w);
        const int yi = kRepeat ? Wrap(y >> 16, h) : Clamp(y >> 16, h);
        out[i] = px[static_cast<size_t>(yi) * w + xi];
    }
}

// Point sampling of either plane (Color32 pixels or alpha bytes).
template <typename T>
void SamplePoint(const SampledTexture& tex, const T* px, Walk k, int count, T* out) {
    // With dy = 0 the row is found once and the loops below run along it. A walk that also moves
    // down needs the row per pixel and goes to PointAny.
    const int w = tex.width, h = tex.height;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    if (k.dy != 0) {
        if (repeat)
            PointAny<true>(px, w, h, k.x, k.y, k.dx, k.dy, count, out);
        else
            PointAny<false>(px, w, h, k.x, k.y, k.dx, k.dy, count, out);
        return;
    }
    const T* row = px + static_cast<size_t>(repeat ? Wrap(k.y >> 16, h) : Clamp(k.y >> 16, h)) * w;
    // Repeating walks are left out because CopyClamped would hold the edge texel where they have
    // to start again at the other end.
    if (!repeat && k.dx == 65536) {  // 1:1 and unflipped: whole texels in a row
        CopyClamped(row, w, k.x >> 16, count, out);
        return;
    }
    if (repeat)
        PointRow<true>(row, w, k.x, k.dx, count, out);
    else
        PointRow<false>(row, w, k.x, k.dx, count, out);
}

// Bilinear runs that land on texel centres (1:1, each weight 0 or a whole 256: the one tap
// or the other) are copies of one row, from texel column `x` of row `row` on (clamped).
bool BilinearIsCopy(const SampledTexture& tex, const Walk& k, int64_t& x, int& row) {
    // x and row are set only on true. The weight 256 moves on to the second tap: a start at 5 +
    // 65500/65536 has weight 256 and is a copy from column 6. x may still lie outside the row, so
    // a caller has to clamp or check it, while row is already clamped.
    if (tex.wrap != WrapMode::Clamp || k.dy != 0 || k.dx != 65536) return false;
    const uint32_t wx = Weight(k.x), wy = Weight(k.y);
    if ((wx != 0 && wx != 256) || (wy != 0 && wy != 256)) return false;
    x = (k.x >> 16) + (wx == 256);
    row = Clamp((k.y >> 16) + (wy == 256), tex.height);
    return true;
}

// Rows resampled across: a bilinear span that keeps one texture row (every axis-aligned
// draw) reads the two texture rows around it, each resampled along x, then mixes them by the
// row weight. The x resampling depends only on where the span starts, its step and length,
// not on the row, so it is kept per texel row and reused by every later pixel row with the
// same walk, in this frame and the next: a stretched full-screen background then costs one
// mix of two kept rows per pixel. Rows are filled on first use, so a walk seen once costs no
// more than sampling directly. Results are exactly those of the direct path.
struct RowCacheEntry {
    // Key.
    int textureId = 0;
    // Part of the key, so that an entry filled from an earlier version of a texture no longer
    // matches once the version has moved on.
    uint64_t version = 0;
    // Not owned. CachedRow reads through it only right after FindEntry has matched or set the
    // entry for the texture being drawn.
    const Color32* pixels = nullptr;
    int w = 0, h = 0;
    bool repeat = false;
    // The walk's start column and step. Its y is deliberately not in the key, which is why one
    // entry can serve many pixel rows.
    int64_t x = 0, dx = 0;
    int count = 0;
    // Value.
    std::vector<Color32> rows;   // h rows of count pixels
    // 0 until CachedRow has filled that row. FindEntry clears the flags when it reuses an entry,
    // and that alone is what marks the old pixels in rows as stale.
    std::vector<uint8_t> ready;  // per texture row
    // The two column taps of each pixel, already wrapped or clamped, shared by all rows of the
    // entry together with the weights in tx.
    std::vector<uint32_t> x0, x1;
    std::vector<uint16_t> tx;
    // The cache clock at the last match. It is 0 in an entry never used, so such entries are taken
    // before any live one is replaced.
    uint64_t lastUse = 0;
};

// Every lookup scans all the entries, so this number is a cost per span as well as a bound on
// memory.
constexpr int kCacheEntries = 16;
constexpr int kCacheMinCount = 32;     // shorter runs (particles, glyphs) sample directly
// 2048 rows of at most 256 pixels at 4 bytes each make the 2 MiB; sixteen such entries make 32 MiB
// per thread.
constexpr int kCacheMaxHeight = 2048;  // bounds an entry to 2 MiB

struct RowCache {
    RowCacheEntry entries[kCacheEntries];
    uint64_t clock = 0;
};

// Each thread gets a cache of its own, so the entries and the clock need no lock.
RowCache& Cache() {
    thread_local RowCache cache;  // drawing is single-threaded, but nothing is shared if not
    return cache;
}

// Only magnified runs: they reuse each kept row for several pixel rows. A minified one (a
// particle, a thumbnail) would fill about as many rows as it reads and push out the rows that
// are reused.
bool Cacheable(const SampledTexture& tex, const Walk& k, int count) {
    // A texture id of 0 is never cached. dy must be 0 because an entry keeps whole texture rows,
    // and |dx| below 65536 means magnified, in either direction. Runs longer than kChunk are
    // sampled directly, which keeps the size limit of an entry valid.
    return tex.textureId != 0 && k.dy == 0 && k.dx > -65536 && k.dx < 65536 &&
           count >= kCacheMinCount && count <= kChunk && tex.height <= kCacheMaxHeight;
}

// Returns the entry whose key matches, or takes over the least recently used one and sets up its
// column taps without resampling any row yet. The reference stays good only until the next call,
// which may hand the same entry to another walk.
RowCacheEntry& FindEntry(const SampledTexture& tex, const Walk& k, int count) {
    RowCache& c = Cache();
    const bool repeat = tex.wrap == WrapMode::Repeat;
    RowCacheEntry* oldest = &c.entries[0];
    for (RowCacheEntry& e : c.entries) {
        if (e.textureId == tex.textureId && e.version == tex.version && e.pixels == tex.pixels &&
            e.w == tex.width && e.h == tex.height && e.repeat == repeat && e.x == k.x &&
            e.dx == k.dx && e.count == count) {
            e.lastUse = ++c.clock;
            return e;
        }
        // The least recently used entry is tracked during the search, so a miss needs no second
        // pass.
        if (e.lastUse < oldest->lastUse) oldest = &e;
    }
    RowCacheEntry& e = *oldest;
    e.textureId = tex.textureId, e.version = tex.version, e.pixels = tex.pixels;
    e.w = tex.width, e.h = tex.height, e.repeat = repeat;
    e.x = k.x, e.dx = k.dx, e.count = count;
    e.rows.resize(static_cast<size_t>(e.h) * count);
    // resize keeps the old contents, so every row has to be marked unfilled here; otherwise
    // CachedRow would return pixels of the previous texture or walk.
    e.ready.assign(static_cast<size_t>(e.h), 0);
    e.x0.resize(count), e.x1.resize(count), e.tx.resize(count);
    int64_t x = k.x;
    for (int i = 0; i < count; ++i, x += k.dx) {
        const int64_t xi = x >> 16;
        // These taps and weights follow the same rules as FillTaps. They have to stay in step, or
        // cached and direct spans of one picture would differ.
        const int a = repeat ? Wrap(xi, e.w) : Clamp(xi, e.w);
        e.x0[i] = static_cast<uint32_t>(a);
        e.x1[i] = static_cast<uint32_t>(repeat ? (a + 1 == e.w ? 0 : a + 1) : Clamp(xi + 1, e.w));
        e.tx[i] = static_cast<uint16_t>(Weight(x));
    }
    e.lastUse = ++c.clock;
    return e;
}

// Returns texture row y resampled along x, filling it on the first request. y must already be
// within 0 to h - 1. The pointer leads into the entry and goes stale when the entry is taken over.
const Color32* CachedRow(RowCacheEntry& e, int y) {
    Color32* out = e.rows.data() + static_cast<size_t>(y) * e.count;
    if (e.ready[static_cast<size_t>(y)]) return out;
    const Color32* row = e.pixels + static_cast<size_t>(y) * e.w;
    const int n = e.count;
    int i = 0;
#if defined(JOY_X86)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const uint32_t* x0 = e.x0.data() + i;
        const uint32_t* x1 = e.x1.data() + i;
        const __m128i a = _mm_set_epi32(
            static_cast<int>(Load32(row + x0[3])), static_cast<int>(Load32(row + x0[2])),
            static_cast<int>(Load32(row + x0[1])), static_cast<int>(Load32(row + x0[0])));
        const __m128i b = _mm_set_epi32(
            static_cast<int>(Load32(row + x1[3])), static_cast<int>(Load32(row + x1[2])),
            static_cast<int>(Load32(row + x1[1])), static_cast<int>(Load32(row + x1[0])));
        __m128i tLo, tHi;
        Spread4(e.tx.data() + i, tLo, tHi);
        const __m128i lo = Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), tLo);
        const __m128i hi = Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), tHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const Color32 a = row[e.x0[i]], b = row[e.x1[i]];
        const uint32_t t = e.tx[i];
        out[i] =
            Color32{Lerp8(a.r, b.r, t), Lerp8(a.g, b.g, t), Lerp8(a.b, b.b, t), Lerp8(a.a, b.a, t)};
    }
    // Set only after the whole row is written, since later calls return the row on the strength of
    // this flag.
    e.ready[static_cast<size_t>(y)] = 1;
    return out;
}

// Does the bilinear mix in two stages: CachedRow has done the one along x, and only the one along
// y is left per pixel. The order and rounding are those of BilinearPixel.
void SampleCached(const SampledTexture& tex, const Walk& k, int count, Color32* out) {
    RowCacheEntry& e = FindEntry(tex, k, count);
    const int64_t yi = k.y >> 16;
    const int y0 = e.repeat ? Wrap(yi, e.h) : Clamp(yi, e.h);
    const int y1 = e.repeat ? (y0 + 1 == e.h ? 0 : y0 + 1) : Clamp(yi + 1, e.h);
    const uint32_t ty = Weight(k.y);
    const Color32* top = CachedRow(e, y0);
    // Leaving here also saves filling the second row. y0 == y1 occurs at a clamped edge, where
    // mixing a value with itself returns it for any weight: (a * 256 + 128) >> 8 is a.
    if (ty == 0 || y0 == y1) {  // the mix would give the top row back
        std::memcpy(out, top, sizeof(Color32) * static_cast<size_t>(count));
        return;
    }
    const Color32* bottom = CachedRow(e, y1);
    int i = 0;
#if defined(JOY_X86)
    const __m128i zero = _mm_setzero_si128();
    // One weight serves the whole run because the walk stays at one height.
    const __m128i t = _mm_set1_epi16(static_cast<short>(ty));
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        const __m128i lo = Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), t);
        const __m128i hi = Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const Color32 a = top[i], b = bottom[i];
        out[i] = Color32{Lerp8(a.r, b.r, ty), Lerp8(a.g, b.g, ty), Lerp8(a.b, b.b, ty),
                         Lerp8(a.a, b.a, ty)};
    }
}

}  // namespace

namespace {

// Sample of a valid texture along a walk.
void SampleWalk(const SampledTexture& tex, Walk k, int count, Color32* out) {
    // One texel (a plain colour stretched over an area): every read, point or bilinear,
    // clamped or repeated, is that texel.
    if (tex.width == 1 && tex.height == 1) {
        std::fill(out, out + count, tex.pixels[0]);
        return;
    }
    // From here on the paths go from cheap to dear, and the order counts: BilinearIsCopy and the
    // cache know nothing of point filtering, so that has to be dealt with first.
    if (tex.filter == FilterMode::Point) {
        SamplePoint(tex, tex.pixels, k, count, out);
        return;
    }
    int64_t copyX;
    int copyRow;
    if (BilinearIsCopy(tex, k, copyX, copyRow)) {
        CopyClamped(tex.pixels + static_cast<size_t>(copyRow) * tex.width, tex.width, copyX, count,
                    out);
        return;
    }
    if (Cacheable(tex, k, count)) {
        SampleCached(tex, k, count, out);
        return;
    }
    // k is this function's own copy, and each FillTapsFor moves it forward, so a run of 600 pixels
    // goes as 256, 256 and 88 without a jump.
    Taps taps;
    for (int done = 0; done < count; done += kChunk) {
        const int n = std::min(kChunk, count - done);
        FillTapsFor(tex, k, n, taps);
        BilinearRun(tex.pixels, taps, n, out + done);
    }
}

}  // namespace

// An empty run writes nothing. An invalid texture reads as opaque white, so a later Modulate
// leaves just the tint.
void SpanSampler::Sample(const SampledTexture& tex, float u, float v, float du, float dv, int count,
                         Color32* out) {
    if (count <= 0) return;
    if (!tex.Valid()) {
        std::fill(out, out + count, Color32{255, 255, 255, 255});
        return;
    }
    SampleWalk(tex, StartWalk(tex, u, v, du, dv), count, out);
}

namespace {

// Where the walk's texels start in the texture when it only copies them, else -1.
int64_t CopiedRunAt(const SampledTexture& tex, const Walk& k, int count) {
    // The callers read count texels straight from memory, so a run that would need clamping or
    // wrapping is refused. With width 64, a run from column 60 may have 4 pixels but not 5.
    // Because row and x are both in range on success, the result is never negative and -1 cannot
    // be mistaken for an offset.
    if (k.dy != 0 || k.dx != 65536) return -1;
    int64_t x = k.x >> 16;
    int row;
    if (tex.filter == FilterMode::Point)
        row = tex.wrap == WrapMode::Repeat ? Wrap(k.y >> 16, tex.height)
                                           : Clamp(k.y >> 16, tex.height);
    else if (!BilinearIsCopy(tex, k, x, row))
        return -1;
    if (x < 0 || x + count > tex.width) return -1;
    return static_cast<int64_t>(row) * tex.width + x;
}

// The alpha plane's bytes in place when the walk only copies them.
const uint8_t* AlphaRunOf(const SampledTexture& tex, const Walk& k, int count) {
    // The plane must exist: callers check tex.alpha before they come here.
    const int64_t at = CopiedRunAt(tex, k, count);
    return at < 0 ? nullptr : tex.alpha + at;
}

// Texel for pixel off the texel centres (a glyph at a fractional position) along one row:
// every pixel mixes the same four neighbours with the same weights, so the taps reduce to two
// row pointers. Clamped taps (the first and last pixel of a glyph's padded box, the rows above
// and below it) are worked out apart, so that a whole glyph run takes this way. False, having
// written nothing, for a repeating texture whose taps would wrap.
bool SampleAlphaShifted(const SampledTexture& tex, const Walk& k, int count, uint8_t* out) {
    // Expects a bilinear walk with dx = 65536 and dy = 0, which SampleAlphaWalk checks. Both
    // weights are then the same for the whole run, and pixel i mixes columns x0 + i and x0 + i + 1
    // of two rows.
    const int w = tex.width, h = tex.height;
    const int64_t x0 = k.x >> 16, y0 = k.y >> 16;
    // The last pixel's right tap is column x0 + count, hence < w and not <= w; the second row y0 +
    // 1 has to exist in the same way.
    const bool inside = x0 >= 0 && x0 + count < w && y0 >= 0 && y0 + 1 < h;
    if (!inside && tex.wrap == WrapMode::Repeat) return false;
    const uint8_t* plane = tex.alpha;
    const uint8_t* row0 = plane + static_cast<size_t>(Clamp(y0, h)) * w;
    const uint8_t* row1 = plane + static_cast<size_t>(Clamp(y0 + 1, h)) * w;
    const uint32_t tx = Weight(k.x), ty = Weight(k.y);
    // Clamps both columns for each pixel. It is used at the ends of the run, where a tap may fall
    // outside the row.
    auto one = [&](int i) {
        const int a = Clamp(x0 + i, w), b = Clamp(x0 + i + 1, w);
        const uint32_t top = (row0[a] * (256 - tx) + row0[b] * tx + 128) >> 8;
        const uint32_t bottom = (row1[a] * (256 - tx) + row1[b] * tx + 128) >> 8;
        out[i] = static_cast<uint8_t>((top * (256 - ty) + bottom * ty + 128) >> 8);
    };
    // Pixels [first, last) have both taps inside the row.
    const int first = static_cast<int>(std::clamp<int64_t>(-x0, 0, count));
    // With w = 16, x0 = -1 and count = 18, first is 1 and last is 16. Pixel 0 clamps to column 0
    // twice, pixels 1 to 15 read columns 0 to 15 freely, and pixels 16 and 17 clamp to column 15.
    const int last = static_cast<int>(std::clamp<int64_t>(w - 1 - x0, first, count));
    for (int i = 0; i < first; ++i) one(i);
    for (int i = last; i < count; ++i) one(i);
    const int n = last - first;
    // The whole run lay at the clamped ends and is already written.
    if (n <= 0) return true;
    const uint8_t* r0 = row0 + (x0 + first);
    const uint8_t* r1 = row1 + (x0 + first);
    uint8_t* o = out + first;
    int i = 0;
#if defined(JOY_X86)
    // Eight pixels a step in 16-bit lanes: a * (256 - t) + b * t + 128 stays below 65536.
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
    const __m128i wx = _mm_set1_epi16(static_cast<short>(tx)),
                  iwx = _mm_set1_epi16(static_cast<short>(256 - tx));
    const __m128i wy = _mm_set1_epi16(static_cast<short>(ty)),
                  iwy = _mm_set1_epi16(static_cast<short>(256 - ty));
    // Loads eight bytes and widens them to 16-bit lanes, leaving room for the products with
    // weights up to 256.
    auto load8 = [&](const uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    auto lerp = [&](__m128i a, __m128i b, __m128i wt, __m128i iwt) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iwt), _mm_mullo_epi16(b, wt)), round),
            8);
    };
    // Reads nine bytes of each row, at to at + 8. For the final group at n - 8 that ends at column
    // x0 + last, which is at most w - 1, so the reads stay inside the row.
    auto group = [&](int at) {
        const __m128i top = lerp(load8(r0 + at), load8(r0 + at + 1), wx, iwx);
        const __m128i bottom = lerp(load8(r1 + at), load8(r1 + at + 1), wx, iwx);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + at),
                         _mm_packus_epi16(lerp(top, bottom, wy, iwy), zero));
    };
    for (; i + 8 <= n; i += 8) group(i);
    // A ragged end (most glyph rows have one) as one more group that overlaps the last:
    // it writes the same values again.
    if (i < n && n >= 8) {
        // For n = 13 the loop did pixels 0 to 7, and this group does 5 to 12. Runs shorter than
        // eight cannot step back like this and use the scalar loop.
        group(n - 8);
        i = n;
    }
#endif
    for (; i < n; ++i) {
        const uint32_t top = (r0[i] * (256 - tx) + r0[i + 1] * tx + 128) >> 8;
        const uint32_t bottom = (r1[i] * (256 - tx) + r1[i + 1] * tx + 128) >> 8;
        o[i] = static_cast<uint8_t>((top * (256 - ty) + bottom * ty + 128) >> 8);
    }
    return true;
}

// The one-byte counterpart of SampleWalk, without the row cache. It needs a valid texture with an
// alpha plane.
void SampleAlphaWalk(const SampledTexture& tex, Walk k, int count, uint8_t* out) {
    const uint8_t* plane = tex.alpha;
    if (tex.filter == FilterMode::Point) {
        SamplePoint(tex, plane, k, count, out);
        return;
    }
    int64_t copyX;
    int copyRow;
    if (BilinearIsCopy(tex, k, copyX, copyRow)) {
        CopyClamped(plane + static_cast<size_t>(copyRow) * tex.width, tex.width, copyX, count, out);
        return;
    }
    // Only a repeating walk whose taps would wrap is turned down here. As nothing has been written
    // in that case, the general loop below can start from the first pixel.
    if (k.dy == 0 && k.dx == 65536 && SampleAlphaShifted(tex, k, count, out)) return;
    Taps t;
    for (int done = 0; done < count; done += kChunk) {
        const int n = std::min(kChunk, count - done);
        FillTapsFor(tex, k, n, t);
        uint8_t* o = out + done;
        for (int i = 0; i < n; ++i)
            o[i] = Lerp8(Lerp8(plane[t.o00[i]], plane[t.o01[i]], t.tx[i]),
                         Lerp8(plane[t.o10[i]], plane[t.o11[i]], t.tx[i]), t.ty[i]);
    }
}

}  // namespace

// Without a valid texture or alpha plane the coverage is 255 everywhere, so a shape drawn with it
// comes out solid.
void SpanSampler::SampleAlpha(const SampledTexture& tex, float u, float v, float du, float dv,
                              int count, uint8_t* out) {
    if (count <= 0) return;
    if (!tex.Valid() || !tex.alpha) {
        std::fill(out, out + count, uint8_t{255});
        return;
    }
    SampleAlphaWalk(tex, StartWalk(tex, u, v, du, dv), count, out);
}

// Null means there is no run to read in place, whether the walk scales, clamps, wraps or has no
// alpha plane; the texels then have to be sampled. Otherwise the pointer leads into the texture,
// holds count bytes and must not be written through.
const uint8_t* SpanSampler::AlphaRun(const SampledTexture& tex, float u, float v, float du,
                                     float dv, int count) {
    if (count <= 0 || !tex.Valid() || !tex.alpha) return nullptr;
    return AlphaRunOf(tex, StartWalk(tex, u, v, du, dv), count);
}

// The colour counterpart of AlphaRun, with the same meaning of null and the same limits on the
// pointer.
const Color32* SpanSampler::InPlaceRun(const SampledTexture& tex, float u, float v, float du,
                                       float dv, int count) {
    if (count <= 0 || !tex.Valid()) return nullptr;
    const int64_t at = CopiedRunAt(tex, StartWalk(tex, u, v, du, dv), count);
    return at < 0 ? nullptr : tex.pixels + at;
}

// Fills rows[0] to rows[n - 1], one for each pixel row from y0 on, with a pointer into the texture
// or null where that row has to be sampled. rows needs space for n pointers.
void SpanSampler::InPlaceRows(const SampledTexture& tex, const SpanBlock& block, int y0, int n,
                              const Color32** rows) {
    const float du = block.step[attr::kUV0], dv = block.step[attr::kUV0 + 1];
    if (!tex.Valid() || block.count <= 0) {
        std::fill(rows, rows + n, nullptr);
        return;
    }
    // If u does not change from row to row, the start column and both steps are shared and only
    // the start row needs working out again.
    const bool sameWalk = block.rowStep[attr::kUV0] == 0;
    Walk k = StartWalk(tex, block.Value(attr::kUV0, y0), block.Value(attr::kUV0 + 1, y0), du, dv);
    for (int i = 0; i < n; ++i) {
        const int y = y0 + i;
        if (i > 0) {
            // Each start row is computed from its own v and not by adding steps, so it equals what
            // StartWalk gives for that row alone and no error builds up down the block.
            if (sameWalk)
                k.y = WalkY(tex, block.Value(attr::kUV0 + 1, y));
            else
                k = StartWalk(tex, block.Value(attr::kUV0, y), block.Value(attr::kUV0 + 1, y), du,
                              dv);
        }
        const int64_t at = CopiedRunAt(tex, k, block.count);
        rows[i] = at < 0 ? nullptr : tex.pixels + at;
    }
}

// Returns either the texture's own pixels or scratch, so the result may only be read, and scratch
// must have room for count pixels in case it is used. The walk is built once and serves both the
// test and the sampling.
const Color32* SpanSampler::SampleView(const SampledTexture& tex, float u, float v, float du,
                                       float dv, int count, Color32* scratch) {
    if (count <= 0 || !tex.Valid()) {
        // Sample settles both cases: it fills white for an invalid texture and writes nothing for
        // an empty run.
        Sample(tex, u, v, du, dv, count, scratch);
        return scratch;
    }
    const Walk k = StartWalk(tex, u, v, du, dv);
    const int64_t at = CopiedRunAt(tex, k, count);
    if (at >= 0) return tex.pixels + at;
    SampleWalk(tex, k, count, scratch);
    return scratch;
}

namespace {

// Blends straight from the alpha plane where the walk allows it, and otherwise samples into a
// stack buffer first. count must not exceed Span::kMaxSpan; BlendAlpha splits longer runs before
// calling.
void BlendAlphaWalk(const SampledTexture& tex, const Walk& k, int count, Color32 color,
                    Color32* dst) {
    if (const uint8_t* run = AlphaRunOf(tex, k, count)) {
        SpanSampler::BlendCoverage(dst, run, count, color);
        return;
    }
    alignas(16) uint8_t coverage[Span::kMaxSpan];
    SampleAlphaWalk(tex, k, count, coverage);
    SpanSampler::BlendCoverage(dst, coverage, count, color);
}

// BlendAlphaWalk of row y with the clip's say between the read and the blend.
void BlendAlphaWalkClipped(const SampledTexture& tex, const Walk& k, int count, Color32 color,
                           Color32* dst, SpanSampler::CoverageClip clip, const void* context,
                           int y) {
    alignas(16) uint8_t coverage[Span::kMaxSpan];
    // The clip is given the coverage as read plus the stack buffer. read may point into the
    // texture or be that same buffer, and the pointer the clip returns is what gets blended.
    const uint8_t* read = AlphaRunOf(tex, k, count);
    if (!read) {
        SampleAlphaWalk(tex, k, count, coverage);
        read = coverage;
    }
    SpanSampler::BlendCoverage(dst, clip(context, y, read, coverage, count), count, color);
}

}  // namespace

void SpanSampler::BlendAlphaBlock(const SampledTexture& tex, const SpanBlock& block,
                                  Color32 color) {
    // Null for the clip selects the unclipped branches of the overload below.
    BlendAlphaBlock(tex, block, color, nullptr, nullptr);
}

void SpanSampler::BlendAlphaBlock(const SampledTexture& tex, const SpanBlock& block, Color32 color,
                                  CoverageClip clip, const void* context) {
    if (color.a == 0 || block.count <= 0) return;
    const int u = attr::kUV0, v = attr::kUV0 + 1;
    // The shared walk needs a u that is equal on all rows and a v that is constant along each. A
    // sheared or rotated block, or one without an alpha plane, goes row by row with a full walk
    // for each.
    if (!tex.Valid() || !tex.alpha || block.rowStep[u] != 0 || block.step[v] != 0) {
        for (int y = block.y0; y <= block.y1; ++y) {
            if (!clip) {
                BlendAlpha(tex, block.Value(u, y), block.Value(v, y), block.step[u], block.step[v],
                           block.count, color, block.Row(y));
                continue;
            }
            // Unlike BlendAlpha, the clipped way does not split a row, so block.count must fit
            // this buffer.
            alignas(16) uint8_t coverage[Span::kMaxSpan];
            SampleAlpha(tex, block.Value(u, y), block.Value(v, y), block.step[u], block.step[v],
                        block.count, coverage);
            BlendCoverage(block.Row(y), clip(context, y, coverage, coverage, block.count),
                          block.count, color);
        }
        return;
    }
    // u is the same on every row and v the same along each: the walk across is worked out
    // once, only its start row per row.
    // The start rows are worked out ahead in a batch: one by one, between the blends, their
    // chain of conversions would stall every row.
    Walk k =
        StartWalk(tex, block.Value(u, block.y0), block.Value(v, block.y0), block.step[u], 0.0f);
    constexpr int kBatch = 64;
    int64_t rowStart[kBatch];
    for (int y0 = block.y0; y0 <= block.y1; y0 += kBatch) {
        const int n = std::min(kBatch, block.y1 - y0 + 1);
        // The first row is computed again although k already has it, which keeps the loop uniform.
        // A block of 150 rows goes in batches of 64, 64 and 22.
        for (int i = 0; i < n; ++i) rowStart[i] = WalkY(tex, block.Value(v, y0 + i));
        for (int i = 0; i < n; ++i) {
            // x, dx and dy stay as they were for the whole block; the callees take k by const
            // reference and so cannot move it.
            k.y = rowStart[i];
            if (clip)
                BlendAlphaWalkClipped(tex, k, block.count, color, block.Row(y0 + i), clip, context,
                                      y0 + i);
            else
                BlendAlphaWalk(tex, k, block.count, color, block.Row(y0 + i));
        }
    }
}

// Blends one colour through the texture's alpha, in runs of at most Span::kMaxSpan pixels so that
// the coverage buffer is large enough for any count.
void SpanSampler::BlendAlpha(const SampledTexture& tex, float u, float v, float du, float dv,
                             int count, Color32 color, Color32* dst) {
    if (count <= 0 || color.a == 0) return;
    alignas(16) uint8_t coverage[Span::kMaxSpan];
    const bool valid = tex.Valid() && tex.alpha;
    const Walk start = valid ? StartWalk(tex, u, v, du, dv) : Walk{};
    for (int done = 0; done < count; done += Span::kMaxSpan) {
        const int n = std::min(Span::kMaxSpan, count - done);
        if (!valid) {
            // The same full coverage that SampleAlpha gives without an alpha plane, so the run is
            // blended as a plain colour.
            std::fill(coverage, coverage + n, uint8_t{255});
            BlendCoverage(dst + done, coverage, n, color);
            continue;
        }
        // Later runs step on from the first, as one SampleAlpha of the whole count would.
        Walk k = start;
        // The steps are integers, so start + step * done is exactly where a single long walk would
        // be, and no seam shows between runs.
        k.x += k.dx * done;
        k.y += k.dy * done;
        BlendAlphaWalk(tex, k, n, color, dst + done);
    }
}

// Wraps or clamps both coordinates and weighs the taps for each pixel on its own. It shares
// StartWalk, Weight and Lerp8 with the fast paths, so a difference between the two points to their
// shortcuts and not to the basic arithmetic.
void SpanSampler::SampleReference(const SampledTexture& tex, float u, float v, float du, float dv,
                                  int count, Color32* out) {
    if (!tex.Valid()) {
        for (int i = 0; i < count; ++i) out[i] = Color32{255, 255, 255, 255};
        return;
    }
    const int w = tex.width, h = tex.height;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    const Walk k = StartWalk(tex, u, v, du, dv);
    const Color32* px = tex.pixels;
    int64_t x = k.x, y = k.y;
    for (int i = 0; i < count; ++i, x += k.dx, y += k.dy) {
        const int64_t xi = x >> 16, yi = y >> 16;
        if (tex.filter == FilterMode::Point) {
            out[i] =
                px[static_cast<size_t>(WrapIndex(yi, h, repeat)) * w + WrapIndex(xi, w, repeat)];
            continue;
        }
        const uint32_t tx = Weight(x), ty = Weight(y);
        const int x0 = WrapIndex(xi, w, repeat), x1 = WrapIndex(xi + 1, w, repeat);
        const Color32* r0 = px + static_cast<size_t>(WrapIndex(yi, h, repeat)) * w;
        const Color32* r1 = px + static_cast<size_t>(WrapIndex(yi + 1, h, repeat)) * w;
        const Color32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
        out[i] = Color32{Lerp8(Lerp8(a.r, b.r, tx), Lerp8(c.r, d.r, tx), ty),
                         Lerp8(Lerp8(a.g, b.g, tx), Lerp8(c.g, d.g, tx), ty),
                         Lerp8(Lerp8(a.b, b.b, tx), Lerp8(c.b, d.b, tx), ty),
                         Lerp8(Lerp8(a.a, b.a, tx), Lerp8(c.a, d.a, tx), ty)};
    }
}

namespace {

// Values outside 0 to 1 are clamped before scaling, and halves round up: 0.5 gives 127.5 and so
// 128.
uint32_t ToByte(float f) {
    return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

inline Color32 MultiplyPixel(Color32 p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Color32{static_cast<uint8_t>(Div255(p.r * r)), static_cast<uint8_t>(Div255(p.g * g)),
                   static_cast<uint8_t>(Div255(p.b * b)), static_cast<uint8_t>(Div255(p.a * a))};
}

// Computes pixel i's colour from the start plus i steps and does not add up steps, so rounding
// errors do not build up along the run. color must not be null here.
void ModulateVarying(Color32* px, int count, Color tint, const float* color,
                     const float* colorStep) {
    for (int i = 0; i < count; ++i) {
        const Color c = Color{color[0] + colorStep[0] * i, color[1] + colorStep[1] * i,
                              color[2] + colorStep[2] * i, color[3] + colorStep[3] * i} *
                        tint;
        px[i] = MultiplyPixel(px[i], ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }
}

// Reduces vertex colour times tint to four bytes when it is the same along the run. A null color
// means the tint alone, and colorStep is not read then. On false, rgba is left unset.
bool ConstantColor(const float* color, const float* colorStep, Color tint, uint32_t rgba[4]) {
    if (color && (colorStep[0] != 0 || colorStep[1] != 0 || colorStep[2] != 0 || colorStep[3] != 0))
        return false;
    const Color c = color ? Color{color[0], color[1], color[2], color[3]} * tint : tint;
    rgba[0] = ToByte(c.r), rgba[1] = ToByte(c.g), rgba[2] = ToByte(c.b), rgba[3] = ToByte(c.a);
    return true;
}

}  // namespace

// True when Modulate would leave the pixels unchanged, which lets callers use texels in place. The
// test for steps has to match the one in ConstantColor.
bool SpanSampler::ModulateKeeps(Color tint, const float* color, const float* colorStep) {
    if (color && (colorStep[0] != 0 || colorStep[1] != 0 || colorStep[2] != 0 || colorStep[3] != 0))
        return false;
    const Color c = color ? Color{color[0], color[1], color[2], color[3]} * tint : tint;
    // What ConstantColor's rounding makes 255, without the rounding.
    auto full = [](float f) { return f * 255.0f >= 254.5f; };
    return full(c.r) && full(c.g) && full(c.b) && full(c.a);
}

void SpanSampler::Modulate(Color32* px, int count, Color tint, const float* color,
                           const float* colorStep) {
    uint32_t c[4];
    if (!ConstantColor(color, colorStep, tint, c)) {
        ModulateVarying(px, count, tint, color, colorStep);
        return;
    }
    // Multiplying by 255 and dividing by 255 gives each byte back, so there is nothing to do.
    if (c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255) return;
    int i = 0;
#if defined(JOY_X86)
    const __m128i zero = _mm_setzero_si128();
    // Lanes are listed from the highest down, so c[0] ends up under the first byte of each of the
    // two pixels.
    const __m128i m =
        _mm_set_epi16(static_cast<short>(c[3]), static_cast<short>(c[2]), static_cast<short>(c[1]),
                      static_cast<short>(c[0]), static_cast<short>(c[3]), static_cast<short>(c[2]),
                      static_cast<short>(c[1]), static_cast<short>(c[0]));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), m));
        const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), m));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) px[i] = MultiplyPixel(px[i], c[0], c[1], c[2], c[3]);
}

// With a vertex colour it takes the per-pixel route even for a constant one, so the constant
// shortcut in Modulate has something independent to be compared with.
void SpanSampler::ModulateReference(Color32* px, int count, Color tint, const float* color,
                                    const float* colorStep) {
    if (color) {
        ModulateVarying(px, count, tint, color, colorStep);
        return;
    }
    for (int i = 0; i < count; ++i)
        px[i] =
            MultiplyPixel(px[i], ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
}

namespace {

// Blends by alpha a, with r, g and b not premultiplied. The new alpha is a plus what the source
// lets through: 128 over 128 gives 128 + 64 = 192. The second term is at most 255 - a, so the sum
// fits a byte.
inline void BlendPixel(Color32& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t ia = 255 - a;
    d.r = static_cast<uint8_t>(Div255(r * a + d.r * ia));
    d.g = static_cast<uint8_t>(Div255(g * a + d.g * ia));
    d.b = static_cast<uint8_t>(Div255(b * a + d.b * ia));
    d.a = static_cast<uint8_t>(a + Div255(d.a * ia));
}

#if defined(JOY_X86)
// Eight pixels a step for processors that have 256-bit lanes (checked at run time).
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    // The 16-lane form of Div255x8. The target attribute lets this function use AVX2 without
    // building everything else for it, so it may run only behind kHaveAvx2.
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// BlendTwo for four pixels. AVX2 shuffles, unpacks and packs work within each 128-bit half, so the
// callers' unpack and pack cancel out and the pixels come back in order.
__attribute__((target("avx2"))) inline __m256i BlendFour(__m256i s16, __m256i d16) {
    __m256i a = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i am = _mm256_blendv_epi8(a, _mm256_set1_epi16(255), alphaLane);
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s16, am), _mm256_mullo_epi16(d16, ia)));
}

// Returns how many pixels it did (a multiple of 8).
__attribute__((target("avx2"))) int BlendSpanAvx2(Color32* dst, const Color32* src, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(s, alphaMask);
        // Tested before the target is loaded, so empty stretches of a picture cost one read of the
        // source and no write.
        if (_mm256_testz_si256(a, a)) continue;                              // all transparent
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask)) == -1) {  // all opaque
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = BlendFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = BlendFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // Up to seven pixels are left; BlendSpan goes on from this index.
    return i;
}

__attribute__((target("avx2"))) int BlendSolidAvx2(Color32* dst, int count, Color32 c) {
    const short a = c.a;
    // The source term is the same for every pixel, so it is multiplied out once. A product above
    // 32767 turns negative as a short, 51000 becoming -14536, but the bits are the same and the
    // later lane arithmetic treats them as unsigned.
    const short pr = static_cast<short>(c.r * a), pg = static_cast<short>(c.g * a),
                pb = static_cast<short>(c.b * a), pa = static_cast<short>(255 * a);
    const __m256i p =
        _mm256_set_epi16(pa, pb, pg, pr, pa, pb, pg, pr, pa, pb, pg, pr, pa, pb, pg, pr);
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo =
            Div255x16(_mm256_add_epi16(p, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia)));
        const __m256i hi =
            Div255x16(_mm256_add_epi16(p, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// Asked once at start-up and then only read. Until it is set it is false, and the blends simply
// use the 128-bit loops.
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

// In Opaque mode the source replaces the target, alpha included, and the two must not overlap
// because memcpy is used. Otherwise it blends by source alpha, with shortcuts for groups that are
// wholly transparent or wholly opaque.
void BlendSpan(Color32* dst, const Color32* src, int count, BlendMode mode) {
    if (count <= 0) return;
    if (mode == BlendMode::Opaque) {
        std::memcpy(dst, src, sizeof(Color32) * static_cast<size_t>(count));
        return;
    }
    int i = 0;
#if defined(JOY_X86)
    // With AVX2 the loop below has at most one group of four left, and the scalar loop at most
    // three pixels: 15 pixels go as 8, 4 and 3.
    if (kHaveAvx2) i = BlendSpanAvx2(dst, src, count);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const Color32 s = src[i];
        if (s.a == 0) continue;
        // An opaque pixel can be stored whole, since the blend would weigh the old one by 0.
        if (s.a == 255)
            dst[i] = s;
        else
            BlendPixel(dst[i], s.r, s.g, s.b, s.a);
    }
}

// Blends every pixel, with no skipping of transparent ones and no copying of opaque ones, for
// comparison with BlendSpan.
void BlendSpanReference(Color32* dst, const Color32* src, int count, BlendMode mode) {
    for (int i = 0; i < count; ++i) {
        if (mode == BlendMode::Opaque)
            dst[i] = src[i];
        else
            BlendPixel(dst[i], src[i].r, src[i].g, src[i].b, src[i].a);
    }
}

// Blends one colour, not premultiplied, over count pixels. Alpha 0 changes nothing and alpha 255
// is a plain fill, so the loops below deal with alphas from 1 to 254.
void SpanSampler::BlendSolid(Color32* dst, int count, Color32 c) {
    if (count <= 0 || c.a == 0) return;
    if (c.a == 255) {
        std::fill(dst, dst + count, c);
        return;
    }
    int i = 0;
#if defined(JOY_X86)
    if (kHaveAvx2) i = BlendSolidAvx2(dst, count, c);
    // d' = (c * a + d * (255 - a)) / 255 in rgb, (255 a + d.a * (255 - a)) / 255 in alpha.
    const short a = c.a;
    // r = 200 at alpha 128 gives pr = 25600. Over a target of 100 the lane adds 100 * 127 and
    // divides 38300 by 255, which is 150. pa uses 255 in place of a colour, so the alpha lane
    // follows the same formula.
    const short pr = static_cast<short>(c.r * a), pg = static_cast<short>(c.g * a),
                pb = static_cast<short>(c.b * a), pa = static_cast<short>(255 * a);
    const __m128i p = _mm_set_epi16(pa, pb, pg, pr, pa, pb, pg, pr);
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo =
            Div255x8(_mm_add_epi16(p, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        const __m128i hi =
            Div255x8(_mm_add_epi16(p, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) BlendPixel(dst[i], c.r, c.g, c.b, c.a);
}

void SpanSampler::BlendSolidReference(Color32* dst, int count, Color32 c) {
    for (int i = 0; i < count; ++i) BlendPixel(dst[i], c.r, c.g, c.b, c.a);
}

// Blends colour c with its alpha scaled by one coverage byte per pixel. The vector loop looks at
// four coverage bytes as one word, which makes the empty and full cases a single comparison each.
void SpanSampler::BlendCoverage(Color32* dst, const uint8_t* coverage, int count, Color32 c) {
    if (count <= 0 || c.a == 0) return;
    int i = 0;
#if defined(JOY_X86)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi16(c.a);
    // 255 in the alpha lane makes the common formula give 255 * m + d.a * (255 - m) there, the
    // proper alpha result, while the other lanes mix the colour.
    const __m128i colour = _mm_set_epi16(255, c.b, c.g, c.r, 255, c.b, c.g, c.r);
    uint32_t solid;
    const Color32 opaque{c.r, c.g, c.b, 255};
    std::memcpy(&solid, &opaque, 4);
    for (; i + 4 <= count; i += 4) {
        uint32_t m4;
        std::memcpy(&m4, coverage + i, 4);
        if (m4 == 0) continue;  // between and around the glyphs
        // Full coverage is not enough: with c.a below 255 the target still shows through and has
        // to be blended.
        if (m4 == 0xFFFFFFFFu && c.a == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_set1_epi32(static_cast<int>(solid)));
            continue;
        }
        __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(m4)),
                                      zero);  // 4 coverages, 16-bit
        // The effective alpha of each pixel: coverage 128 with colour alpha 128 gives 16384 / 255,
        // rounded to 64. The unpacking after it spreads each value over its pixel's four lanes, as
        // Spread4 does.
        m = Div255x8(_mm_mullo_epi16(m, alpha));
        m = _mm_unpacklo_epi16(m, m);
        const __m128i mLo = _mm_unpacklo_epi32(m, m), mHi = _mm_unpackhi_epi32(m, m);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i lo = Div255x8(
            _mm_add_epi16(_mm_mullo_epi16(colour, mLo),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, mLo))));
        const __m128i hi = Div255x8(
            _mm_add_epi16(_mm_mullo_epi16(colour, mHi),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, mHi))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t m = Div255(coverage[i] * c.a);
        // A faint coverage can round to 0, for example 1 * 100 / 255; the pixel then stays as it
        // is.
        if (m) BlendPixel(dst[i], c.r, c.g, c.b, m);
    }
}

// Blends every pixel, even at zero coverage, where the old value is weighed by 255 and so comes
// back unchanged.
void SpanSampler::BlendCoverageReference(Color32* dst, const uint8_t* coverage, int count,
                                         Color32 c) {
    for (int i = 0; i < count; ++i) BlendPixel(dst[i], c.r, c.g, c.b, Div255(coverage[i] * c.a));
}

}  // namespace engine

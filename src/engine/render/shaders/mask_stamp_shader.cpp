/*
 * Stamps a tinted mask onto the target: the texture's alpha bytes say how strongly one colour
 * covers the pixels of a span. Prepare resolves the texture and folds tint and opacity into the
 * draw's scratch; ShadeSpan then makes a premultiplied 8-bit colour, has GatherMask fetch the mask
 * bytes, and passes both to BlendMaskRun. Gathering and blending use wider vector code where the
 * processor offers it and finish with scalar loops; the blending widths share one rounding
 * formula, so they give the same bytes. ShadeSpanReference does the work in floating point, pixel
 * by pixel.
 */
#include "engine/render/shaders/mask_stamp_shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/material.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JOY_X86 1
#endif

namespace engine {

namespace {

struct StampConstants {
    float tint[4];  // straight colour, alpha already times the opacity
};

int OpacityID() {
    static const int id = ShaderProperty::ToID("_Opacity");
    return id;
}

// Turns a texel position into 16.16 fixed point, rounding down. The clamp keeps the product below
// 6.6e13, well inside int64_t. The cast alone rounds towards zero: -0.00001 texels becomes about
// -0.66, is cast to 0, then lowered to -1, so that >> 16 yields texel -1 instead of 0.
inline int64_t ToFixed(double texel) {
    const double f = std::clamp(texel, -1.0e9, 1.0e9) * 65536.0;
    const int64_t i = static_cast<int64_t>(f);
    return i - (static_cast<double>(i) > f);  // floor without a library call
}

// Rounds to the nearest step instead of down, because the error adds up along the span: at most
// 1/131072 texel a step, so under 0.002 texel over 255 steps.
inline int64_t RoundFixed(double step) {
    const double f = std::clamp(step, -1.0e9, 1.0e9) * 65536.0;
    return static_cast<int64_t>(f < 0 ? f - 0.5 : f + 0.5);
}

inline int Wrap(int64_t i, int size, bool repeat) {
    if (repeat) {
        const int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    }
    return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
}

#if defined(JOY_X86)
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");

// Eight samples a step along a slanted line that stays inside the texture and off its last
// row (each gather reads four bytes from the sample on). Returns how many it wrote.
__attribute__((target("avx2"))) int GatherSlantedAvx2(const uint8_t* plane, int w, int64_t x,
                                                      int64_t y, int64_t dx, int64_t dy, int n,
                                                      uint8_t* mask) {
    // Positions are held as 32-bit 16.16 values, and lane k starts k steps along the line. The
    // caller's limits make this fit: a width and height below 32768 keep positions under 2^31, and
    // steps below 2^27 keep eight of them under 2^30.
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i xv =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(x)),
                         _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dx))));
    __m256i yv =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(y)),
                         _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dy))));
    const __m256i stepX = _mm256_set1_epi32(static_cast<int>(dx * 8)),
                  stepY = _mm256_set1_epi32(static_cast<int>(dy * 8));
    const __m256i width = _mm256_set1_epi32(w), lowByte = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Row times width plus column is the byte offset; scale 1 makes the gather count in bytes.
        // A gather loads four bytes per lane, so the mask keeps only the wanted one, the lowest.
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(yv, 16), width),
                                               _mm256_srai_epi32(xv, 16));
        __m256i g = _mm256_and_si256(
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(plane), index, 1), lowByte);
        g = _mm256_packus_epi16(_mm256_packus_epi32(g, g),
                                g);  // bytes 0-3 of each half: the samples
        const uint32_t lo = static_cast<uint32_t>(_mm256_extract_epi32(g, 0));
        const uint32_t hi = static_cast<uint32_t>(_mm256_extract_epi32(g, 4));
        std::memcpy(mask + i, &lo, 4);
        std::memcpy(mask + i + 4, &hi, 4);
        xv = _mm256_add_epi32(xv, stepX);
        yv = _mm256_add_epi32(yv, stepY);
    }
    return i;
}
#endif

// Narrows [first, last] to the samples i (of n) whose v + i * step lies in [0, limit).
inline void InsideRange(int64_t v, int64_t step, int64_t limit, int n, int& first, int& last) {
    // A constant coordinate is inside either for all samples or for none; last = first - 1 is how
    // an empty range is reported.
    if (step == 0) {
        if (v < 0 || v >= limit) last = first - 1;
        return;
    }
    const bool down = step < 0;
    // Walked from the other end a falling line rises: j = n - 1 - i.
    const int64_t start = down ? v + step * (n - 1) : v, s = down ? -step : step;
    if (start >= limit) {
        last = first - 1;
        return;
    }
    // lo rounds up to the first step that reaches 0, hi rounds down to the last one below limit.
    // For v = 5, step = -2, n = 4, limit = 4 the values are 5, 3, 1, -1: start is -1, s is 2, lo
    // is 1, hi is 2, and mirroring back gives samples 1 to 2.
    const int64_t lo = start >= 0 ? 0 : (-start + s - 1) / s;
    const int64_t hi = std::min<int64_t>((limit - 1 - start) / s, n - 1);
    const int from = static_cast<int>(down ? n - 1 - hi : lo),
              to = static_cast<int>(down ? n - 1 - lo : hi);
    // Intersecting with the incoming range lets the x and y tests be chained, and a range once
    // empty stays empty.
    first = std::max(first, from);
    last = std::min(last, to);
}

// Mask bytes under the span's pixel centres (point sampling, stepped in 16.16): written to
// `mask`, or, where they are a run of one mask row, that row itself.
const uint8_t* GatherMask(const SampledTexture& tex, const Span& span, uint8_t* mask) {
    const int w = tex.width, h = tex.height;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    const float* uv = span.value + attr::kUV0;
    const float* duv = span.step + attr::kUV0;
    int64_t x = ToFixed((static_cast<double>(uv[0]) * tex.scale.x + tex.offset.x) * w);
    int64_t y = ToFixed((static_cast<double>(uv[1]) * tex.scale.y + tex.offset.y) * h);
    const int64_t dx = RoundFixed(static_cast<double>(duv[0]) * tex.scale.x * w);
    const int64_t dy = RoundFixed(static_cast<double>(duv[1]) * tex.scale.y * h);
    const uint8_t* plane = tex.alpha;
    const int n = span.count;
    if (dy == 0 && !repeat) {
        const uint8_t* row = plane + static_cast<size_t>(Wrap(y >> 16, h, false)) * w;
        // Steps between half a texel and two texels move by whole texels; when the first and
        // last texel are n - 1 apart every step moved by exactly one: a plain copy of the row.
        const int64_t first = x >> 16, last = (x + dx * (n - 1)) >> 16;
        // A step under one texel moves by 0 or 1, a longer one by 1 or 2, so a total of n - 1
        // leaves exactly 1 each time. Starting at 2.5 texels with dx = 65536 and n = 4, first is
        // 2, last is 5, and row + 2 is returned without copying.
        if (dx > 32768 && dx < 131072 && last - first == n - 1 && first >= 0 && last < w)
            return row + first;
        for (int i = 0; i < n; ++i, x += dx) mask[i] = row[std::clamp<int64_t>(x >> 16, 0, w - 1)];
        return mask;
    }
    if (!repeat) {
        // The samples lie on a line: those in [first, last] fall inside the texture and off
        // its last row, so they need no clamping (and may be gathered eight at a time); the
        // others, at a span's ends, are clamped to the edge one by one.
        int first = 0, last = n - 1;
        InsideRange(x, dx, int64_t{w} << 16, n, first, last);
        // The limit is h - 1 rows because the four-byte gather reads up to three bytes past its
        // sample; from the second-last row those fall in the row below when w is at least 4.
        InsideRange(y, dy, int64_t{h - 1} << 16, n, first, last);
        auto clamped = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int64_t xi = std::clamp<int64_t>((x + dx * i) >> 16, 0, w - 1);
                const int64_t yi = std::clamp<int64_t>((y + dy * i) >> 16, 0, h - 1);
                mask[i] = plane[yi * w + xi];
            }
        };
        if (first > last) {
            clamped(0, n);
            return mask;
        }
        clamped(0, first);
        int i = first;
        int64_t xi = x + dx * first, yi = y + dy * first;
#if defined(JOY_X86)
        constexpr int64_t kLaneLimit = int64_t{1} << 27;
        if (kHaveAvx2 && last - first >= 15 && w >= 4 && w < 32768 && h < 32768 &&
            dx > -kLaneLimit && dx < kLaneLimit && dy > -kLaneLimit && dy < kLaneLimit) {
            const int done =
                GatherSlantedAvx2(plane, w, xi, yi, dx, dy, last - first + 1, mask + first);
            // done is a multiple of 8; moving i and both positions by it lets the scalar loop take
            // up the remaining samples.
            i += done;
            xi += dx * done;
            yi += dy * done;
        }
#endif
        for (; i <= last; ++i, xi += dx, yi += dy) mask[i] = plane[(yi >> 16) * w + (xi >> 16)];
        clamped(last + 1, n);
        return mask;
    }
    // Repeating masks wrap both coordinates at every sample, whatever the slope; the shortcuts
    // above apply only to clamped ones.
    for (int i = 0; i < n; ++i, x += dx, y += dy)
        mask[i] = plane[static_cast<size_t>(Wrap(y >> 16, h, true)) * w + Wrap(x >> 16, w, true)];
    return mask;
}

// One premultiplied colour for the span: tint x the vertex colour at the span start.
void PremultipliedColor(const StampConstants& k, const Span& span, uint16_t out[4]) {
    // Colour channels are clamped to 1 before being multiplied by a, so none exceeds p[3]; the
    // blend relies on that to stay within 255. White at a = 0.5 gives 0.5 * 255 + 0.5 = 128 in all
    // four.
    const float* c = span.value + attr::kColor;
    const float a = std::clamp(k.tint[3] * c[3], 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        out[i] =
            static_cast<uint16_t>(std::clamp(k.tint[i] * c[i], 0.0f, 1.0f) * a * 255.0f + 0.5f);
    out[3] = static_cast<uint16_t>(a * 255.0f + 0.5f);
}

// Source-over with premultiplied colour: the scaled source plus the target times what is left of
// 255. With p = {128, 0, 0, 128}, m = 255 and a target of {0, 0, 255, 255}, ia is 127 and the
// result is {128, 0, 127, 255}. Since sr, sg and sb never exceed sa, the sums never pass 255.
inline void BlendPixelScalar(Color32& d, const uint16_t p[4], uint32_t m) {
    const uint32_t sr = Div255(p[0] * m), sg = Div255(p[1] * m), sb = Div255(p[2] * m),
                   sa = Div255(p[3] * m);
    const uint32_t ia = 255 - sa;
    d.r = static_cast<uint8_t>(sr + Div255(d.r * ia));
    d.g = static_cast<uint8_t>(sg + Div255(d.g * ia));
    d.b = static_cast<uint8_t>(sb + Div255(d.b * ia));
    d.a = static_cast<uint8_t>(sa + Div255(d.a * ia));
}

#if defined(JOY_X86)
// The eight-lane form of Div255. A product of two bytes is at most 65025, and the sums peak at
// 65025 + 128 + 254 = 65407, so unsigned 16-bit lanes never overflow.
inline __m128i Div255x8(__m128i x) {
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes: dst' = s + dst * (255 - s.a) / 255 with s = p * m / 255.
inline __m128i BlendTwo(__m128i d16, __m128i m16, __m128i p16) {
    const __m128i s = Div255x8(_mm_mullo_epi16(p16, m16));
    __m128i sa = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    sa = _mm_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d16, ia)));
}
#endif

#if defined(JOY_X86)
// Eight pixels a step in 256-bit lanes, for processors that have them (checked at run time).
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendFour(__m256i d16, __m256i m16, __m256i p16) {
    const __m256i s = Div255x16(_mm256_mullo_epi16(p16, m16));
    __m256i sa = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    sa = _mm256_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), sa);
    return _mm256_add_epi16(s, Div255x16(_mm256_mullo_epi16(d16, ia)));
}

__attribute__((target("avx2"))) int BlendMaskRunAvx2(Color32* dst, const uint8_t* mask, int n,
                                                     const uint16_t p[4]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i p16 = _mm256_set_epi16(
        static_cast<short>(p[3]), static_cast<short>(p[2]), static_cast<short>(p[1]),
        static_cast<short>(p[0]), static_cast<short>(p[3]), static_cast<short>(p[2]),
        static_cast<short>(p[1]), static_cast<short>(p[0]), static_cast<short>(p[3]),
        static_cast<short>(p[2]), static_cast<short>(p[1]), static_cast<short>(p[0]),
        static_cast<short>(p[3]), static_cast<short>(p[2]), static_cast<short>(p[1]),
        static_cast<short>(p[0]));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t m8;
        std::memcpy(&m8, mask + i, 8);
        // A zero mask would give s = 0 and ia = 255, which returns the target unchanged, so
        // skipping the write alters nothing.
        if (m8 == 0) continue;
        __m128i mm = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i));
        mm = _mm_unpacklo_epi8(mm, mm);  // m0 m0 m1 m1 .. m7 m7
        // The mask bytes are split so that m0-m3 sit in the low half and m4-m7 in the high half,
        // as the pixels do. Unpack and packus both work within 128-bit lanes, so lo and hi go back
        // together in the original order.
        const __m256i mq = _mm256_set_m128i(_mm_unpackhi_epi16(mm, mm),
                                            _mm_unpacklo_epi16(mm, mm));  // m0 x4 .. m7 x4
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo =
            BlendFour(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(mq, zero), p16);
        const __m256i hi =
            BlendFour(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(mq, zero), p16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// Sixteen pixels a step in 512-bit lanes, where the processor has them.
__attribute__((target("avx512f,avx512bw"))) inline __m512i Div255x32(__m512i x) {
    const __m512i t = _mm512_add_epi16(x, _mm512_set1_epi16(128));
    return _mm512_srli_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx512f,avx512bw"))) inline __m512i BlendEight(__m512i d16, __m512i m16,
                                                                      __m512i p16) {
    const __m512i s = Div255x32(_mm512_mullo_epi16(p16, m16));
    __m512i sa = _mm512_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    sa = _mm512_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
    const __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), sa);
    return _mm512_add_epi16(s, Div255x32(_mm512_mullo_epi16(d16, ia)));
}

__attribute__((target("avx512f,avx512bw"))) int BlendMaskRunAvx512(Color32* dst,
                                                                   const uint8_t* mask, int n,
                                                                   const uint16_t p[4]) {
    const __m512i zero = _mm512_setzero_si512();
    const uint64_t packed =
        uint64_t{p[0]} | uint64_t{p[1]} << 16 | uint64_t{p[2]} << 32 | uint64_t{p[3]} << 48;
    const __m512i p16 = _mm512_set1_epi64(static_cast<long long>(packed));
    // Each pixel's mask byte, sitting low in its 32-bit lane, copied to all four bytes.
    // (A constant and the masked widening: the plain broadcast and widening make g++ 12 warn
    // about their undefined inputs.)
    const __m512i spread = _mm512_set4_epi32(0x0C0C0C0C, 0x08080808, 0x04040404, 0x00000000);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        if (_mm_testz_si128(m, m)) continue;
        // The widening puts byte k of m into 32-bit lane k, and the shuffle repeats it four times,
        // giving the byte layout that dst has: one mask value per channel.
        const __m512i mq = _mm512_shuffle_epi8(_mm512_maskz_cvtepu8_epi32(0xFFFF, m), spread);
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i lo =
            BlendEight(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(mq, zero), p16);
        const __m512i hi =
            BlendEight(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(mq, zero), p16);
        _mm512_storeu_si512(dst + i, _mm512_packus_epi16(lo, hi));
    }
    return i;
}

const bool kHaveAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif

void BlendMaskRun(Color32* dst, const uint8_t* mask, int n, const uint16_t p[4]) {
    int i = 0;
#if defined(JOY_X86)
    // Runs from widest to narrowest, with i counting the pixels done: for n = 31 with everything
    // available, 16, then 8, then 4, and the last 3 one by one. A processor without a width simply
    // leaves more to the next.
    if (kHaveAvx512) i = BlendMaskRunAvx512(dst, mask, n, p);
    if (kHaveAvx2) i += BlendMaskRunAvx2(dst + i, mask + i, n - i, p);
    const __m128i zero = _mm_setzero_si128();
    const __m128i p16 =
        _mm_set_epi16(static_cast<short>(p[3]), static_cast<short>(p[2]), static_cast<short>(p[1]),
                      static_cast<short>(p[0]), static_cast<short>(p[3]), static_cast<short>(p[2]),
                      static_cast<short>(p[1]), static_cast<short>(p[0]));
    for (; i + 4 <= n; i += 4) {  // SSE2 is part of every x86-64
        uint32_t m4;
        std::memcpy(&m4, mask + i, 4);
        if (m4 == 0) continue;  // the soft rim of a dab is mostly empty
        __m128i mm = _mm_cvtsi32_si128(static_cast<int>(m4));
        mm = _mm_unpacklo_epi8(mm, mm);
        mm = _mm_unpacklo_epi16(mm, mm);  // m0 x4, m1 x4, m2 x4, m3 x4
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(mm, zero), p16);
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(mm, zero), p16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        if (mask[i]) BlendPixelScalar(dst[i], p, mask[i]);
}

}  // namespace

MaskStampShader::MaskStampShader()
    : Shader("MaskStamp", BlendMode::Alpha, kNeedColor | kNeedUV0,
             {{"_MainTex", PropertyKind::Texture},
              {"_Color", PropertyKind::Color, {1, 1, 1, 1}},
              {"_Opacity", PropertyKind::Float, {1, 0, 0, 0}}}) {}

bool MaskStampShader::Prepare(const Material& material, DrawState& state) const {
    BindTexture(material, Material::MainTexID(), state, 0, true);
    const Color c = material.MainColor();
    const float opacity = std::clamp(material.GetFloat(OpacityID()), 0.0f, 1.0f);
    StampConstants& k = state.Scratch<StampConstants>();
    k = StampConstants{{c.r, c.g, c.b, c.a * opacity}};
    // The span methods count on this check: they index the mask without testing for a missing
    // texture or a zero size.
    return state.textures[0].Valid() && k.tint[3] > 0;
}

void MaskStampShader::ShadeSpan(const DrawState& state, const Span& span) const {
    uint16_t p[4];
    PremultipliedColor(state.Scratch<StampConstants>(), span, p);
    // An alpha below about 0.0019 rounds to 0, and the colour channels, being no larger, are 0
    // with it.
    if (p[3] == 0) return;
    // Sized for the longest span the rasteriser may hand over. GatherMask returns either this
    // buffer or a pointer into the texture's alpha plane, so the result is for reading only.
    alignas(16) uint8_t scratch[Span::kMaxSpan];
    BlendMaskRun(span.dst, GatherMask(state.textures[0], span, scratch), span.count, p);
}

// Works every position out from the span start, without accumulating steps, and rounds once per
// channel at the end. ShadeSpan rounds at several stages and keeps the first pixel's vertex
// colour, so the bytes need not match exactly.
void MaskStampShader::ShadeSpanReference(const DrawState& state, const Span& span) const {
    const SampledTexture& tex = state.textures[0];
    const StampConstants& k = state.Scratch<StampConstants>();
    for (int i = 0; i < span.count; ++i) {
        const float u = span.value[attr::kUV0] + span.step[attr::kUV0] * i;
        const float v = span.value[attr::kUV0 + 1] + span.step[attr::kUV0 + 1] * i;
        const bool repeat = tex.wrap == WrapMode::Repeat;
        const int tx = Wrap(static_cast<int64_t>(std::floor(
                                (static_cast<double>(u) * tex.scale.x + tex.offset.x) * tex.width)),
                            tex.width, repeat);
        const int ty = Wrap(
            static_cast<int64_t>(
                std::floor((static_cast<double>(v) * tex.scale.y + tex.offset.y) * tex.height)),
            tex.height, repeat);
        const float m = tex.alpha[static_cast<size_t>(ty) * tex.width + tx] / 255.0f;
        const float* c = span.value + attr::kColor;
        const float a =
            std::clamp(k.tint[3] * (c[3] + span.step[attr::kColor + 3] * i), 0.0f, 1.0f) * m;
        Color32& d = span.dst[i];
        auto mix = [a](float s, uint8_t dv) {
            return static_cast<uint8_t>(
                std::lround(std::clamp(s, 0.0f, 1.0f) * a * 255.0f + dv * (1.0f - a)));
        };
        d.r = mix(k.tint[0] * (c[0] + span.step[attr::kColor] * i), d.r);
        d.g = mix(k.tint[1] * (c[1] + span.step[attr::kColor + 1] * i), d.g);
        d.b = mix(k.tint[2] * (c[2] + span.step[attr::kColor + 2] * i), d.b);
        d.a = static_cast<uint8_t>(std::lround(a * 255.0f + d.a * (1.0f - a)));
    }
}

}  // namespace engine

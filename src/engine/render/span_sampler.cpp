#include "engine/render/span_sampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

inline int WrapIndex(int64_t i, int size, bool repeat) {
    if (repeat) {
        int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    }
    return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
}

// Texel-space start in 16.16; repeating coordinates are first brought near zero so that large
// offsets keep their fraction.
inline int64_t ToFixed(double texel, int size, bool repeat) {
    if (repeat) texel -= std::floor(texel / size) * size;
    texel = std::clamp(texel, -1.0e9, 1.0e9);
    return static_cast<int64_t>(std::floor(texel * 65536.0));
}

inline uint8_t Lerp8(uint32_t a, uint32_t b, uint32_t t) {  // t in 0..256
    return static_cast<uint8_t>((a * (256 - t) + b * t + 128) >> 8);
}

}  // namespace

void SpanSampler::Sample(const SampledTexture& tex, float u, float v, float du, float dv, int count, Color32* out) {
    if (!tex.Valid()) {
        for (int i = 0; i < count; ++i) out[i] = Color32{255, 255, 255, 255};
        return;
    }
    const int w = tex.width, h = tex.height;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    const double su = static_cast<double>(u) * tex.scale.x + tex.offset.x;
    const double sv = static_cast<double>(v) * tex.scale.y + tex.offset.y;
    const double sdu = static_cast<double>(du) * tex.scale.x;
    const double sdv = static_cast<double>(dv) * tex.scale.y;
    const Color32* px = tex.pixels;
    if (tex.filter == FilterMode::Point) {
        int64_t x = ToFixed(su * w, w, repeat), y = ToFixed(sv * h, h, repeat);
        const int64_t dx = static_cast<int64_t>(std::llround(sdu * w * 65536.0));
        const int64_t dy = static_cast<int64_t>(std::llround(sdv * h * 65536.0));
        if (dy == 0) {
            const Color32* row = px + static_cast<size_t>(WrapIndex(y >> 16, h, repeat)) * w;
            for (int i = 0; i < count; ++i, x += dx) out[i] = row[WrapIndex(x >> 16, w, repeat)];
            return;
        }
        for (int i = 0; i < count; ++i, x += dx, y += dy)
            out[i] = px[static_cast<size_t>(WrapIndex(y >> 16, h, repeat)) * w + WrapIndex(x >> 16, w, repeat)];
        return;
    }
    int64_t x = ToFixed(su * w - 0.5, w, repeat), y = ToFixed(sv * h - 0.5, h, repeat);
    const int64_t dx = static_cast<int64_t>(std::llround(sdu * w * 65536.0));
    const int64_t dy = static_cast<int64_t>(std::llround(sdv * h * 65536.0));
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
        const int64_t xi = x >> 16, yi = y >> 16;
        const uint32_t tx = static_cast<uint32_t>((x & 0xFFFF) + 128) >> 8;
        const uint32_t ty = static_cast<uint32_t>((y & 0xFFFF) + 128) >> 8;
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

void SpanSampler::Modulate(Color32* px, int count, Color tint, const float* color, const float* colorStep) {
    auto toByte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    const bool constant = !color || (colorStep[0] == 0 && colorStep[1] == 0 && colorStep[2] == 0 && colorStep[3] == 0);
    if (constant) {
        const Color c = color ? Color{color[0], color[1], color[2], color[3]} * tint : tint;
        const uint32_t r = toByte(c.r), g = toByte(c.g), b = toByte(c.b), a = toByte(c.a);
        if (r == 255 && g == 255 && b == 255 && a == 255) return;
        for (int i = 0; i < count; ++i) {
            Color32& p = px[i];
            p = Color32{static_cast<uint8_t>(Div255(p.r * r)), static_cast<uint8_t>(Div255(p.g * g)),
                        static_cast<uint8_t>(Div255(p.b * b)), static_cast<uint8_t>(Div255(p.a * a))};
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Color c = Color{color[0] + colorStep[0] * i, color[1] + colorStep[1] * i, color[2] + colorStep[2] * i,
                              color[3] + colorStep[3] * i} *
                        tint;
        Color32& p = px[i];
        p = Color32{static_cast<uint8_t>(Div255(p.r * toByte(c.r))), static_cast<uint8_t>(Div255(p.g * toByte(c.g))),
                    static_cast<uint8_t>(Div255(p.b * toByte(c.b))), static_cast<uint8_t>(Div255(p.a * toByte(c.a)))};
    }
}

}  // namespace engine

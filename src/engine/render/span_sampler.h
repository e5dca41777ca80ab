#pragma once
// Texture reads along a span for the built-in shaders: coordinates stepped in 16.16 fixed
// point, point or bilinear, clamp or repeat, written to a run of straight-alpha pixels.
#include <cstdint>

#include "engine/render/shader.h"

namespace engine {

class SpanSampler {
public:
    // Samples `count` pixels starting at uv (u, v) and moving (du, dv) per pixel, in the
    // texture's 0..1 space before its scale and offset are applied.
    static void Sample(const SampledTexture& texture, float u, float v, float du, float dv, int count, Color32* out);
    // Multiplies a run of pixels by tint x the interpolated vertex colour (colour values and
    // steps at attr::kColor of span.value / span.step; pass null for white).
    static void Modulate(Color32* pixels, int count, Color tint, const float* color, const float* colorStep);
};

}  // namespace engine

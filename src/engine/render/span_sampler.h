#pragma once
// Texture reads and blends along a span for the built-in shaders: coordinates stepped in 16.16
// fixed point, point or bilinear, clamp or repeat, written to a run of straight-alpha pixels.
//
// The sampling and blending loops are specialised outside the pixel loop (filter, wrap, rows
// that keep one texture row, 1:1 copies) and run several pixels a step in 16-bit lanes (SSE2,
// which every x86-64 has, with AVX2 where the processor has it); elsewhere they run as plain
// loops. The *Reference functions are the straightforward per-pixel versions with the same
// integer arithmetic: the fast ones must match them exactly, and the tests hold them to that.
#include <cstdint>

#include "engine/render/shader.h"

namespace engine {

class SpanSampler {
  public:
    // Samples `count` pixels starting at uv (u, v) and moving (du, dv) per pixel, in the
    // texture's 0..1 space before its scale and offset are applied. Any count >= 0.
    static void Sample(const SampledTexture& texture, float u, float v, float du, float dv,
                       int count, Color32* out);
    static void SampleReference(const SampledTexture& texture, float u, float v, float du, float dv,
                                int count, Color32* out);
    // The same read on the texture's alpha plane alone (texture.alpha must be set): one byte
    // per pixel, as the alpha channel of Sample would come out.
    static void SampleAlpha(const SampledTexture& texture, float u, float v, float du, float dv,
                            int count, uint8_t* out);
    // The alpha plane's own bytes when SampleAlpha would only copy them: texel for pixel along
    // one texture row (unflipped, on texel centres when bilinear), wholly inside the texture.
    // Null otherwise (or without an alpha plane).
    static const uint8_t* AlphaRun(const SampledTexture& texture, float u, float v, float du,
                                   float dv, int count);
    // The texture's own pixels when Sample would only copy them (texel for pixel along one
    // row, wholly inside the texture); null otherwise.
    static const Color32* InPlaceRun(const SampledTexture& texture, float u, float v, float du,
                                     float dv, int count);
    // InPlaceRun for the rows y0..y0 + n - 1 of a block (uv: attr::kUV0), into rows[0..n): the
    // walk along a row is worked out once when it is the same on every row.
    static void InPlaceRows(const SampledTexture& texture, const SpanBlock& block, int y0, int n,
                            const Color32** rows);
    // What Sample would write: the texture's own row in place when Sample would only copy
    // it (texel for pixel along one row, wholly inside the texture), else scratch, sampled.
    static const Color32* SampleView(const SampledTexture& texture, float u, float v, float du,
                                     float dv, int count, Color32* scratch);
    // BlendCoverage of what SampleAlpha reads: a glyph run in one colour. Where the read is
    // only a copy, the atlas row is blended in place. Any count >= 0.
    static void BlendAlpha(const SampledTexture& texture, float u, float v, float du, float dv,
                           int count, Color32 color, Color32* dst);
    // BlendAlpha over every row of a block (uv: attr::kUV0), the same as row by row.
    static void BlendAlphaBlock(const SampledTexture& texture, const SpanBlock& block,
                                Color32 color);
    // The same with a last say per row before the blend: clip(context, y, read, scratch, count)
    // returns row y's coverage to blend, from read (what SampleAlpha reads there, which may be
    // scratch itself), as a shader would lower it between its SampleAlpha and BlendCoverage of
    // the row's span: read itself when it keeps all of it, else scratch holding the result.
    using CoverageClip = const uint8_t* (*)(const void* context, int y, const uint8_t* read,
                                            uint8_t* scratch, int count);
    static void BlendAlphaBlock(const SampledTexture& texture, const SpanBlock& block,
                                Color32 color, CoverageClip clip, const void* context);

    // Multiplies a run of pixels by tint x the interpolated vertex colour (colour values and
    // steps at attr::kColor of span.value / span.step; pass null for white).
    static void Modulate(Color32* pixels, int count, Color tint, const float* color,
                         const float* colorStep);
    // Whether Modulate with these arguments leaves every pixel as it is (white throughout).
    static bool ModulateKeeps(Color tint, const float* color, const float* colorStep);
    static void ModulateReference(Color32* pixels, int count, Color tint, const float* color,
                                  const float* colorStep);

    // Alpha blend of one straight colour over a run (rgb = c * a + d * (1 - a), alpha =
    // a + d.a * (1 - a)), the colour's alpha 1..255.
    static void BlendSolid(Color32* dst, int count, Color32 color);
    static void BlendSolidReference(Color32* dst, int count, Color32 color);
    // Alpha blend of colour (r, g, b) with alpha coverage[i] * color.a / 255 at each pixel: a
    // glyph run in one colour.
    static void BlendCoverage(Color32* dst, const uint8_t* coverage, int count, Color32 color);
    static void BlendCoverageReference(Color32* dst, const uint8_t* coverage, int count,
                                       Color32 color);
};

// Scratch pixels for one span, left uninitialised: Color32's zero-initialisation of a whole
// array would cost as much as shading a short span.
struct SpanPixels {
    alignas(16) unsigned char bytes[sizeof(Color32) * Span::kMaxSpan];
    Color32* data() { return reinterpret_cast<Color32*>(bytes); }
};

// The per-pixel version of BlendSpan; the SIMD one must match it exactly.
void BlendSpanReference(Color32* dst, const Color32* src, int count, BlendMode mode);

}  // namespace engine

// The tuned span loops (sampling, modulation, blending) against their per-pixel versions:
// they share the integer arithmetic, so the results must be identical, whatever the span's
// length (shorter than a SIMD group, odd tails), start, step and the texture's edges.
#include "engine/render/span_sampler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace engine;

// The same size and seed give the same pixels on every run, so a failure can be reproduced. One
// 32-bit draw fills all four channels, so alpha is noise as well.
Image NoiseImage(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h);
    for (Color32& p : img.pixels) {
        const uint32_t v = rng();
        p = Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return img;
}

// Keeps the pixel order, one byte per pixel, so index i in the plane belongs to pixel i of the
// image.
std::vector<uint8_t> AlphaOf(const Image& img) {
    std::vector<uint8_t> a;
    for (const Color32& p : img.pixels) a.push_back(p.a);
    return a;
}

// A straight path through a texture: the start, then the step from one output pixel to the next.
// Texel centres lie at .5, so a start of 0.5 with a step of 1 hits each centre exactly.
struct Walk {
    const char* name;
    float u, v, du, dv;  // in texels of the texture (converted below)
};

// Runs each combination of size, filter, wrap, walk and length through the fast entry points and
// holds them all to one SampleReference result, so the colour, alpha, in-place and blending paths
// are also checked against each other.
TEST(SpanSampler, FastSamplingMatchesReferenceForEveryFilterWrapAndStep) {
    // In the 1 x 1 texture every neighbour lies past an edge; the others have odd, unequal sides,
    // so mixing up width and height shows.
    const int sizes[][2] = {{1, 1}, {3, 5}, {17, 9}};
    const Walk walks[] = {
        {"one to one on texel centres", 0.5f, 2.5f, 1, 0},
        {"one to one off centre", 0.3f, 1.7f, 1, 0},
        {"one to one off centre inside the texture", 2.3f, 3.7f, 1, 0},
        {"one to one on centres inside the texture", 1.5f, 2.5f, 1, 0},
        {"one to one from the left of the texture", -3.5f, 0.5f, 1, 0},
        {"one to one off centre from just left of the texture", -0.3f, 1.2f, 1, 0},
        {"one to one off centre below the first row", 1.2f, 0.2f, 1, 0},
        {"one to one off centre above the last row", -0.4f, 4.8f, 1, 0},
        {"magnified", -0.8f, 1.2f, 0.37f, 0},
        {"minified", 0.1f, 3.3f, 2.6f, 0},
        {"flipped", 12.4f, 0.9f, -0.7f, 0},
        {"rotated", -1.5f, 6.0f, 0.6f, -0.45f},
        {"far outside", 40.2f, -30.7f, 0.9f, 0.1f},
    };
    // Lengths 1 and 3 never fill a group of four, 4 and 8 fill groups exactly, and 5, 9 and 31
    // leave a tail.
    const int counts[] = {1, 3, 4, 5, 8, 9, 31, 256, 300};
    for (const auto& size : sizes) {
        const Image img = NoiseImage(size[0], size[1], 11);
        const std::vector<uint8_t> alpha = AlphaOf(img);
        for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
            for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
                for (const Walk& walk : walks)
                    for (int count : counts) {
                        SampledTexture tex;
                        // The texture description holds plain pointers into img and alpha, which
                        // must outlive each call made with it.
                        tex.pixels = img.pixels.data();
                        tex.alpha = alpha.data();
                        tex.width = img.width;
                        tex.height = img.height;
                        tex.filter = filter;
                        tex.wrap = wrap;
                        tex.scale = {1.5f, 1};  // scale and offset take part in the walk
                        tex.offset = {-0.25f, 0};
                        const float w = float(img.width), h = float(img.height);
                        // Undoes the scale and offset set above, so the sampler arrives back at
                        // the intended texel. For width 3 and walk.u 0.5: (0.1667 + 0.25) / 1.5 =
                        // 0.2778, and 0.2778 * 1.5 - 0.25 = 0.1667, which is texel 0.5 again.
                        const float u = (walk.u / w + 0.25f) / 1.5f, v = walk.v / h;
                        // A step is a difference between two positions, so the offset cancels out
                        // and just the scale is divided away.
                        const float du = walk.du / w / 1.5f, dv = walk.dv / h;
                        std::vector<Color32> fast(count), ref(count);
                        std::vector<uint8_t> fastAlpha(count);
                        SpanSampler::Sample(tex, u, v, du, dv, count, fast.data());
                        SpanSampler::SampleReference(tex, u, v, du, dv, count, ref.data());
                        SpanSampler::SampleAlpha(tex, u, v, du, dv, count, fastAlpha.data());
                        for (int i = 0; i < count; ++i) {
                            ASSERT_EQ(fast[i], ref[i])
                                << walk.name << ", " << img.width << " x " << img.height
                                << (filter == FilterMode::Point ? " point" : " bilinear")
                                << (wrap == WrapMode::Clamp ? " clamp" : " repeat") << ", count "
                                << count << ", pixel " << i;
                            // The alpha sampler has to give the alpha channel of the full colour
                            // sample, including its rounding.
                            ASSERT_EQ(fastAlpha[i], ref[i].a)
                                << walk.name << ", count " << count << ", pixel " << i;
                        }
                        // Glyph runs: the atlas read in place where it is only a copy, and the
                        // blend of the read otherwise.
                        if (const uint8_t* run = SpanSampler::AlphaRun(tex, u, v, du, dv, count)) {
                            // AlphaRun returns null when it cannot offer the run in place. Such
                            // walks skip this check and are still covered by SampleAlpha above and
                            // BlendAlpha below.
                            for (int i = 0; i < count; ++i)
                                ASSERT_EQ(run[i], ref[i].a) << walk.name << ", pixel " << i;
                        }
                        // Pixels read in place where they are only a copy, sampled otherwise.
                        std::vector<Color32> scratch(count);
                        // The result may point into the texture or into scratch, so it has to be
                        // read through the returned pointer, and scratch must stay alive as long
                        // as that pointer is used.
                        const Color32* view =
                            SpanSampler::SampleView(tex, u, v, du, dv, count, scratch.data());
                        for (int i = 0; i < count; ++i)
                            ASSERT_EQ(view[i], ref[i]) << walk.name << ", pixel " << i;
                        const Color32 colour{200, 90, 30, 170};
                        std::vector<Color32> blended(count, Color32{10, 120, 240, 200}),
                            expected = blended;
                        std::vector<uint8_t> coverage(count);
                        for (int i = 0; i < count; ++i) coverage[i] = ref[i].a;
                        // Sampling and blending in one call must equal the two steps done apart:
                        // the reference alpha becomes the coverage, which is then blended over the
                        // same background.
                        SpanSampler::BlendAlpha(tex, u, v, du, dv, count, colour, blended.data());
                        SpanSampler::BlendCoverageReference(expected.data(), coverage.data(), count,
                                                            colour);
                        ASSERT_EQ(blended, expected) << walk.name << ", count " << count;
                    }
    }
}

// Axis-aligned bilinear runs of a known texture keep their resampled rows for later rows
// and draws; what comes out must stay exactly the direct result, and a new version of the
// pixels (Texture::Apply) must be read afresh.
TEST(SpanSampler, KeptRowsGiveTheDirectResultAndFollowNewPixels) {
    Image img = NoiseImage(9, 6, 21);
    for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
        for (int version = 1; version <= 3; ++version) {
            if (version > 1)
                img.pixels =
                    NoiseImage(9, 6, 21 + version).pixels;  // new pixels in the same storage
            SampledTexture tex;
            tex.pixels = img.pixels.data();
            tex.width = img.width;
            tex.height = img.height;
            tex.wrap = wrap;
            // The id stays the same while the version rises with each new set of pixels, so a row
            // kept from an earlier version would show up as wrong colours.
            tex.textureId = 77;
            tex.version = static_cast<uint64_t>(version);
            for (int pass = 0; pass < 2; ++pass)  // the second pass reads the kept rows
                for (int count : {32, 37, 200, 256})
                    for (int row = 0; row < 40; ++row) {
                        // With 6 texel rows, each step in v moves 0.24 of a row, so several rows
                        // in succession fall between the same two texel rows. From -0.3 to 1.26
                        // the walk crosses both the bottom and the top edge, where clamp and
                        // repeat differ. The v step passed below is 0, which keeps the runs
                        // axis-aligned.
                        const float v = -0.3f + row * 0.04f, u = 0.013f, du = 0.0041f;
                        std::vector<Color32> fast(count), ref(count);
                        SpanSampler::Sample(tex, u, v, du, 0, count, fast.data());
                        SpanSampler::SampleReference(tex, u, v, du, 0, count, ref.data());
                        ASSERT_EQ(fast, ref)
                            << "version " << version << ", count " << count << ", row " << row
                            << (wrap == WrapMode::Clamp ? " clamp" : " repeat");
                    }
        }
}

TEST(SpanSampler, InvalidTextureReadsWhite) {
    // Both arrays start uninitialised, so the samplers must write all five entries even though
    // there is no texture to read. Opaque white leaves a colour unchanged when multiplied with it.
    Color32 out[5];
    uint8_t alpha[5];
    SpanSampler::Sample(SampledTexture{}, 0, 0, 0.1f, 0, 5, out);
    SpanSampler::SampleAlpha(SampledTexture{}, 0, 0, 0.1f, 0, 5, alpha);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i], (Color32{255, 255, 255, 255}));
        EXPECT_EQ(alpha[i], 255);
    }
}

// Runs whose alpha mixes groups of fully transparent, fully opaque and partial pixels, so
// that the skip, store and blend branches of every group width meet at odd offsets.
std::vector<Color32> MixedAlphaRun(int n, std::mt19937& rng) {
    std::vector<Color32> run(n);
    int kind = 0;
    for (int i = 0; i < n; ++i) {
        // The kind is drawn anew every three pixels, which does not line up with groups of four:
        // pixels 0 to 2 may be transparent and 3 opaque, so one group holds both.
        if (i % 3 == 0) kind = static_cast<int>(rng() % 3);
        const uint32_t v = rng();
        // Transparent pixels keep their random colour, so storing one by mistake instead of
        // skipping it changes the result.
        const uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(v >> 24);
        run[i] = Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), a};
    }
    return run;
}

TEST(SpanBlend, FastBlendsMatchReferenceOverEveryRunLengthAndOffset) {
    std::mt19937 rng(5);
    const Color32 solids[] = {
        {200, 30, 90, 230}, {10, 250, 128, 1}, {40, 50, 60, 255}, {255, 255, 255, 128}};
    // The spans start at the offset but whole vectors are compared, so a write to the pixels
    // before the span is caught too. Offsets 1 and 3 move the start by 4 and 12 bytes.
    for (int n = 1; n <= 41; ++n)
        for (int offset : {0, 1, 3}) {
            const std::vector<Color32> base = MixedAlphaRun(n + offset, rng);
            const std::vector<Color32> src = MixedAlphaRun(n + offset, rng);
            std::vector<uint8_t> coverage(n + offset);
            // Taking coverage from the source alpha gives it the same mix of empty, full and
            // partial groups.
            for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = src[i].a;

            for (BlendMode mode : {BlendMode::Alpha, BlendMode::Opaque}) {
                std::vector<Color32> fast = base, ref = base;
                BlendSpan(fast.data() + offset, src.data() + offset, n, mode);
                BlendSpanReference(ref.data() + offset, src.data() + offset, n, mode);
                ASSERT_EQ(fast, ref) << "BlendSpan, " << n << " pixels from " << offset;
            }
            for (const Color32& c : solids) {
                std::vector<Color32> fast = base, ref = base;
                SpanSampler::BlendSolid(fast.data() + offset, n, c);
                SpanSampler::BlendSolidReference(ref.data() + offset, n, c);
                ASSERT_EQ(fast, ref)
                    << "BlendSolid, " << n << " pixels from " << offset << ", alpha " << int(c.a);

                // The solid blend has changed both buffers, so they go back to the shared
                // background first.
                fast = ref = base;
                SpanSampler::BlendCoverage(fast.data() + offset, coverage.data() + offset, n, c);
                SpanSampler::BlendCoverageReference(ref.data() + offset, coverage.data() + offset,
                                                    n, c);
                ASSERT_EQ(fast, ref) << "BlendCoverage, " << n << " pixels from " << offset
                                     << ", alpha " << int(c.a);

                // Coverage in one colour is the general blend of that colour with alpha
                // coverage x a, as the text shader's general path computes it.
                std::vector<Color32> general(n + offset);
                // For coverage 128 and colour alpha 230 this gives 128 * 230 / 255, about 115.
                // Coverage 0 gives alpha 0, and coverage 255 gives the colour's own alpha.
                for (int i = 0; i < n + offset; ++i)
                    general[i] =
                        Color32{c.r, c.g, c.b, static_cast<uint8_t>(Div255(coverage[i] * c.a))};
                // Just the reference is rebuilt; fast still holds the BlendCoverage result that
                // the comparison below needs.
                ref = base;
                BlendSpanReference(ref.data() + offset, general.data() + offset, n,
                                   BlendMode::Alpha);
                ASSERT_EQ(fast, ref) << "BlendCoverage as a general blend, " << n << " pixels";
            }
            // The flat step keeps one colour along the whole span, while the ramp changes red,
            // green and alpha and leaves blue constant. After 38 steps of -0.02 an alpha of 0.75
            // would be below zero, so the longest spans also compare how both versions treat the
            // low end.
            const float color[4] = {0.9f, 0.5f, 0.25f, 0.75f}, flat[4] = {},
                        ramp[4] = {-0.01f, 0.01f, 0.0f, -0.02f};
            for (const float* step : {flat, ramp}) {
                // Modulate works in place, so both buffers start as copies of the source pixels.
                std::vector<Color32> fast = src, ref = src;
                SpanSampler::Modulate(fast.data() + offset, n, Color{1, 0.8f, 0.6f, 0.9f}, color,
                                      step);
                SpanSampler::ModulateReference(ref.data() + offset, n, Color{1, 0.8f, 0.6f, 0.9f},
                                               color, step);
                ASSERT_EQ(fast, ref) << "Modulate, " << n << " pixels from " << offset;
            }
        }
}

// The blend itself on hand-computed pixels: round(s * a + d * (1 - a)), alpha a + d.a (1 - a).
TEST(SpanBlend, GroupsOfOneKindTakeTheirShortcutsWithTheSameResult) {
    std::vector<Color32> dst(8, Color32{100, 100, 100, 100});
    std::vector<Color32> src(8, Color32{0, 0, 0, 0});
    // The first four pixels stay transparent and the last four become opaque, so each half is a
    // uniform group.
    for (int i = 4; i < 8; ++i) src[i] = Color32{10, 20, 30, 255};
    BlendSpan(dst.data(), src.data(), 8, BlendMode::Alpha);
    EXPECT_EQ(dst[0], (Color32{100, 100, 100, 100}));  // transparent group untouched
    EXPECT_EQ(dst[7], (Color32{10, 20, 30, 255}));     // opaque group stored
    // The second blend works on the result of the first. The check uses pixel 0 because it still
    // holds 100 in each channel, whereas pixels 4 to 7 now hold the opaque colour.
    src.assign(8, Color32{255, 0, 0, 51});
    BlendSpan(dst.data(), src.data(), 8, BlendMode::Alpha);
    EXPECT_EQ(dst[0], (Color32{131, 80, 80, 131}));  // 255 * 0.2 + 100 * 0.8; 51 + 100 * 0.8
}

}  // namespace

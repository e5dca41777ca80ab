// Throughput of the CPU rasteriser against pixman as the peer to beat.
//  (a) 10,000 stamps of a 100 x 100 soft round dab, tinted, alpha-blended, at random positions
//      fully on a 1024 x 768 target, unrotated and at random rotations; pixman does the same
//      with OVER, a solid colour and an A8 mask, nearest sampling.
//  (b) a full-screen opaque 1280 x 720 blit against a 3 MiB memcpy.
// Compare ours / peer from the reported times (single thread; build Release to measure).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"

// pixman is linked only when pkg-config finds it (its include folder comes with the target).
#if __has_include(<pixman.h>)
#include <pixman.h>
#define JOY_HAVE_PIXMAN 1
#endif

namespace {

using namespace engine;

constexpr int kTargetW = 1024, kTargetH = 768, kDab = 100, kStamps = 10000;

std::vector<uint8_t> DabMask() {
    std::vector<uint8_t> m(kDab * kDab);
    const float r = kDab * 0.5f;
    for (int y = 0; y < kDab; ++y)
        for (int x = 0; x < kDab; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1 ? 0 : (1 - d * d) * (1 - d * d);
            m[y * kDab + x] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return m;
}

struct StampSet {
    std::vector<int> x, y;  // centres, whole pixels, far enough from the edges for any rotation
    std::vector<float> angle;
};

const StampSet& Stamps() {
    static const StampSet set = [] {
        StampSet s;
        std::mt19937 rng(2024);
        const int margin = 72;  // half the diagonal of the dab
        std::uniform_int_distribution<int> px(margin, kTargetW - margin), py(margin, kTargetH - margin);
        std::uniform_real_distribution<float> a(0.0f, 6.2831853f);
        for (int i = 0; i < kStamps; ++i) {
            s.x.push_back(px(rng));
            s.y.push_back(py(rng));
            s.angle.push_back(a(rng));
        }
        return s;
    }();
    return set;
}

void OursStamps(benchmark::State& state, bool rotated, Rasterizer::Path path) {
    auto target = std::make_shared<RenderTexture>(kTargetW, kTargetH);
    Image maskImage(kDab, kDab);
    const std::vector<uint8_t> mask = DabMask();
    for (size_t i = 0; i < mask.size(); ++i) maskImage.pixels[i] = Color32{255, 255, 255, mask[i]};
    auto dab = std::make_shared<Texture>(maskImage, "dab");
    dab->filterMode = FilterMode::Point;
    Material material(Shader::Find("MaskStamp"));
    material.SetMainTexture(dab);
    material.SetMainColor({0.9f, 0.4f, 0.2f, 1.0f});
    material.SetFloat("_Opacity", 0.6f);
    Mesh quad("dab quad");
    const float h = kDab * 0.5f;
    quad.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    quad.colors.assign(4, Color::White());
    quad.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    quad.MarkDynamic();
    RenderContext ctx;
    ctx.target = target;
    ctx.projection = glm::ortho(0.0f, float(kTargetW), 0.0f, float(kTargetH), -1.0f, 1.0f);
    const StampSet& s = Stamps();
    std::vector<glm::mat4> models;
    for (int i = 0; i < kStamps; ++i) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {float(s.x[i]), float(s.y[i]), 0.0f});
        if (rotated) m = glm::rotate(m, s.angle[i], {0, 0, 1});
        models.push_back(m);
    }
    Rasterizer::SetPath(path);
    for (auto _ : state) {
        target->Clear(Color::Clear());
        for (const glm::mat4& m : models) Graphics::DrawMeshNow(quad, m, material, ctx);
        benchmark::DoNotOptimize(target->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    Rasterizer::SetPath(Rasterizer::Path::Fast);
    state.SetItemsProcessed(state.iterations() * kStamps);
}

void BM_Stamps_Ours_Unrotated(benchmark::State& s) { OursStamps(s, false, Rasterizer::Path::Fast); }
void BM_Stamps_Ours_Rotated(benchmark::State& s) { OursStamps(s, true, Rasterizer::Path::Fast); }
void BM_Stamps_OursReferencePath_Rotated(benchmark::State& s) { OursStamps(s, true, Rasterizer::Path::Reference); }
BENCHMARK(BM_Stamps_Ours_Unrotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_Ours_Rotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_OursReferencePath_Rotated)->Unit(benchmark::kMillisecond)->Iterations(2);

#ifdef JOY_HAVE_PIXMAN
void PixmanStamps(benchmark::State& state, bool rotated) {
    std::vector<uint32_t> dstBits(static_cast<size_t>(kTargetW) * kTargetH);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTargetW, kTargetH, dstBits.data(), kTargetW * 4);
    const int maskStride = (kDab + 3) & ~3;
    std::vector<uint8_t> maskBits(static_cast<size_t>(maskStride) * kDab);
    const std::vector<uint8_t> mask = DabMask();
    for (int y = 0; y < kDab; ++y) std::memcpy(&maskBits[y * maskStride], &mask[y * kDab], kDab);
    pixman_image_t* maskImg = pixman_image_create_bits(PIXMAN_a8, kDab, kDab, reinterpret_cast<uint32_t*>(maskBits.data()), maskStride);
    pixman_image_set_filter(maskImg, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The same premultiplied tint (0.9, 0.4, 0.2) at 0.6 opacity.
    const pixman_color_t tint = {uint16_t(0.9 * 0.6 * 65535), uint16_t(0.4 * 0.6 * 65535), uint16_t(0.2 * 0.6 * 65535),
                                 uint16_t(0.6 * 65535)};
    pixman_image_t* src = pixman_image_create_solid_fill(&tint);
    const StampSet& s = Stamps();
    const int box = 142, half = box / 2;
    for (auto _ : state) {
        std::memset(dstBits.data(), 0, dstBits.size() * 4);
        for (int i = 0; i < kStamps; ++i) {
            if (!rotated) {
                pixman_image_composite32(PIXMAN_OP_OVER, src, maskImg, dst, 0, 0, 0, 0, s.x[i] - kDab / 2,
                                         s.y[i] - kDab / 2, kDab, kDab);
                continue;
            }
            // Destination pixel (i, j) of the box reads the mask at R^-1 (p - centre) + dab centre.
            const double c = std::cos(s.angle[i]), sn = std::sin(s.angle[i]);
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(c);
            t.matrix[0][1] = pixman_double_to_fixed(sn);
            t.matrix[0][2] = pixman_double_to_fixed(kDab / 2.0 - (c * half + sn * half));
            t.matrix[1][0] = pixman_double_to_fixed(-sn);
            t.matrix[1][1] = pixman_double_to_fixed(c);
            t.matrix[1][2] = pixman_double_to_fixed(kDab / 2.0 - (-sn * half + c * half));
            pixman_image_set_transform(maskImg, &t);
            pixman_image_composite32(PIXMAN_OP_OVER, src, maskImg, dst, 0, 0, 0, 0, s.x[i] - half, s.y[i] - half, box, box);
        }
        benchmark::DoNotOptimize(dstBits.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(maskImg);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kStamps);
}

void BM_Stamps_Pixman_Unrotated(benchmark::State& s) { PixmanStamps(s, false); }
void BM_Stamps_Pixman_Rotated(benchmark::State& s) { PixmanStamps(s, true); }
BENCHMARK(BM_Stamps_Pixman_Unrotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_Pixman_Rotated)->Unit(benchmark::kMillisecond);
#endif

void BM_Blit_Opaque_1280x720(benchmark::State& state) {
    auto src = std::make_shared<Texture>(Image(1280, 720, Color32{10, 20, 30, 255}));
    auto dst = std::make_shared<RenderTexture>(1280, 720);
    for (auto _ : state) {
        Graphics::Blit(src, dst);
        benchmark::DoNotOptimize(dst->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1280 * 720 * 4);
}
BENCHMARK(BM_Blit_Opaque_1280x720)->Unit(benchmark::kMicrosecond);

// The same copy drawn through the opaque texture shader (what a camera does with a sprite the
// size of the screen).
void BM_Blit_Opaque_1280x720_ThroughShader(benchmark::State& state) {
    auto src = std::make_shared<Texture>(Image(1280, 720, Color32{10, 20, 30, 255}));
    src->filterMode = FilterMode::Point;
    auto dst = std::make_shared<RenderTexture>(1280, 720);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    for (auto _ : state) {
        Graphics::Blit(src, dst, material);
        benchmark::DoNotOptimize(dst->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1280 * 720 * 4);
}
BENCHMARK(BM_Blit_Opaque_1280x720_ThroughShader)->Unit(benchmark::kMicrosecond);

void BM_Memcpy_3MiB(benchmark::State& state) {
    const size_t n = 3u << 20;
    std::vector<uint8_t> a(n, 1), b(n);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_Memcpy_3MiB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

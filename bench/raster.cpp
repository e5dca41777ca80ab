// Throughput of the CPU rasteriser against pixman as the peer to beat, at equal work.
//  (a) 10,000 stamps of a 100 x 100 soft round dab, tinted, alpha-blended, at random positions
//      fully on a 1024 x 768 target, unrotated and at random rotations; pixman does the same
//      with OVER, a solid colour and an A8 mask, nearest sampling. Rotated, two pairs do equal
//      work: pixman composites exactly the pixels our rasteriser covers for the rotated square
//      (a clip region of one box per row, which costs pixman a set-up per row); and both sides
//      fill the whole 142 x 142 box that holds the dab at any angle (2.02 times the pixels),
//      ours as an axis-aligned quad whose mask coordinates are rotated.
//  (b) a full-screen opaque 1280 x 720 copy against a memcpy of the same 3.69 MB, the same
//      image drawn through the opaque texture shader, and as a sprite at its own size, opaque
//      and with transparent parts (what a camera pays for a sprite the size of the screen).
// Before timing, every pair is checked to give the same picture: the same covered pixels and
// every channel within kTolerance; a run whose outputs disagree fails instead of reporting.
// Compare ours / peer from the reported times (single thread; build Release to measure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_run.h"
#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"
#include "engine/render/span_sampler.h"

// pixman is linked only when pkg-config finds it (its include folder comes with the target).
#if __has_include(<pixman.h>)
#include <pixman.h>
#define JOY_HAVE_PIXMAN 1
#endif

namespace {

using namespace engine;

constexpr int kTargetW = 1024, kTargetH = 768, kDab = 100, kStamps = 10000;
constexpr int kBlitW = 1280, kBlitH = 720;
constexpr size_t kBlitBytes = size_t{kBlitW} * kBlitH * 4;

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
        std::uniform_int_distribution<int> px(margin, kTargetW - margin),
            py(margin, kTargetH - margin);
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

// Our side: the dab as a tinted mask drawn on a quad by the MaskStamp shader.
struct OurStamper {
    std::shared_ptr<RenderTexture> target;
    std::shared_ptr<Texture> dab;
    Material material{Shader::Find("MaskStamp")};
    Mesh quad{"dab quad"};
    RenderContext ctx;

    OurStamper(int w, int h, const std::vector<uint8_t>& mask)
        : target(std::make_shared<RenderTexture>(w, h)) {
        Image maskImage(kDab, kDab);
        for (size_t i = 0; i < mask.size(); ++i)
            maskImage.pixels[i] = Color32{255, 255, 255, mask[i]};
        dab = std::make_shared<Texture>(maskImage, "dab");
        dab->filterMode = FilterMode::Point;
        material.SetMainTexture(dab);
        material.SetMainColor({0.9f, 0.4f, 0.2f, 1.0f});
        material.SetFloat("_Opacity", 0.6f);
        const float half = kDab * 0.5f;
        quad.vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
        quad.colors.assign(4, Color::White());
        quad.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        quad.MarkDynamic();
        ctx.target = target;
        ctx.projection = glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
    }
    static glm::mat4 Model(float x, float y, float angle, bool rotated) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, y, 0.0f});
        return rotated ? glm::rotate(m, angle, {0, 0, 1}) : m;
    }
    void Draw(const glm::mat4& model) { Graphics::DrawMeshNow(quad, model, material, ctx); }
};

std::vector<glm::mat4> Models(bool rotated) {
    const StampSet& s = Stamps();
    std::vector<glm::mat4> models;
    for (int i = 0; i < kStamps; ++i)
        models.push_back(OurStamper::Model(float(s.x[i]), float(s.y[i]), s.angle[i], rotated));
    return models;
}

// One pass of every stamp: the picture both sides must agree on.
std::vector<Color32> OurPicture(bool rotated) {
    OurStamper ours(kTargetW, kTargetH, DabMask());
    ours.target->Clear(Color::Clear());
    for (const glm::mat4& m : Models(rotated)) ours.Draw(m);
    return ours.target->GetImage().pixels;
}

// The rows our rasteriser covers for each stamp (pixel boxes relative to the stamp's centre),
// found by drawing each one with a fully opaque mask: the peer is given exactly these pixels.
struct Footprint {
    int x0, x1, y;  // [x0, x1) on row y
};
const std::vector<std::vector<Footprint>>& Footprints(bool rotated) {
    static const auto build = [](bool rot) {
        constexpr int kBox = 160, kCentre = kBox / 2;
        OurStamper probe(kBox, kBox, std::vector<uint8_t>(kDab * kDab, 255));
        const StampSet& s = Stamps();
        std::vector<std::vector<Footprint>> all(kStamps);
        for (int i = 0; i < kStamps; ++i) {
            probe.target->Clear(Color::Clear());
            probe.Draw(OurStamper::Model(kCentre, kCentre, s.angle[i], rot));
            const std::vector<Color32>& px = probe.target->GetImage().pixels;
            for (int y = 0; y < kBox; ++y) {
                int x0 = -1, x1 = -1;
                for (int x = 0; x < kBox; ++x)
                    if (px[static_cast<size_t>(y) * kBox + x].a) {
                        if (x0 < 0) x0 = x;
                        x1 = x + 1;
                    }
                if (x0 >= 0) all[i].push_back({x0 - kCentre, x1 - kCentre, y - kCentre});
            }
        }
        return all;
    };
    static const auto unrotated = build(false);
    static const auto rotatedSet = build(true);
    return rotated ? rotatedSet : unrotated;
}

double PixelsPerPass(bool rotated) {
    double n = 0;
    for (const auto& rows : Footprints(rotated))
        for (const Footprint& f : rows) n += f.x1 - f.x0;
    return n;
}

// The bounding-box pair: each rotated stamp drawn as the axis-aligned 142 x 142 box that
// holds it at any angle, with the mask's coordinates rotated instead of the corners (the edge
// texels of the dab are empty, so clamping reads empty outside it, as pixman's does).
constexpr int kBox = 142;

std::vector<std::unique_ptr<Mesh>> BoxQuads() {
    const StampSet& s = Stamps();
    std::vector<std::unique_ptr<Mesh>> quads;
    const float h = kBox * 0.5f;
    for (int i = 0; i < kStamps; ++i) {
        auto q = std::make_unique<Mesh>("box quad");
        q->vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        q->colors.assign(4, Color::White());
        const float c = std::cos(s.angle[i]), sn = std::sin(s.angle[i]);
        for (const glm::vec3& v : q->vertices)
            q->uv[0].push_back({(c * v.x + sn * v.y + kDab * 0.5f) / kDab,
                                (-sn * v.x + c * v.y + kDab * 0.5f) / kDab});
        q->indices = {0, 1, 2, 0, 2, 3};
        quads.push_back(std::move(q));
    }
    return quads;
}

std::vector<Color32> OurBoxPicture() {
    OurStamper ours(kTargetW, kTargetH, DabMask());
    const auto quads = BoxQuads();
    const StampSet& s = Stamps();
    ours.target->Clear(Color::Clear());
    for (int i = 0; i < kStamps; ++i)
        Graphics::DrawMeshNow(*quads[i], OurStamper::Model(float(s.x[i]), float(s.y[i]), 0, false),
                              ours.material, ours.ctx);
    return ours.target->GetImage().pixels;
}

void OursStamps(benchmark::State& state, bool rotated, Rasterizer::Path path);
void OursBoxStamps(benchmark::State& state);

void BM_Stamps_Ours_Unrotated(benchmark::State& s) {
    const BenchState run;
    OursStamps(s, false, Rasterizer::Path::Fast);
}
void BM_Stamps_Ours_Rotated(benchmark::State& s) {
    const BenchState run;
    OursStamps(s, true, Rasterizer::Path::Fast);
}
void BM_Stamps_OursReferencePath_Rotated(benchmark::State& s) {
    const BenchState run;
    OursStamps(s, true, Rasterizer::Path::Reference);
}
void BM_Stamps_Ours_Rotated_WholeBoundingBox(benchmark::State& s) {
    const BenchState run;
    OursBoxStamps(s);
}
BENCHMARK(BM_Stamps_Ours_Unrotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_Ours_Rotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_OursReferencePath_Rotated)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Stamps_Ours_Rotated_WholeBoundingBox)->Unit(benchmark::kMillisecond);

#ifdef JOY_HAVE_PIXMAN
// How far the two pictures may differ after all 10,000 stamps. The blends round alike, so
// every channel agrees within kTolerance; but where a rotated stamp's sample point falls within
// a rounding step of a texel edge (our snapped corners, pixman's 16.16 matrix) the two sides
// pick neighbouring texels: at most one covered pixel in kTieShare may then differ by up to
// kTieTolerance, or be covered on one side only.
constexpr int kTolerance = 2, kTieTolerance = 8;
constexpr size_t kTieShare = 10000;

enum class PixmanArea { Footprint, BoundingBox };

struct PixmanStamper {
    std::vector<uint32_t> dstBits;
    std::vector<uint8_t> maskBits;
    pixman_image_t *dst = nullptr, *maskImg = nullptr, *src = nullptr;
    std::vector<pixman_region32_t> regions;  // per stamp, in target pixels (Footprint only)
    bool rotated;
    PixmanArea area;

    PixmanStamper(bool rot, PixmanArea a) : rotated(rot), area(a) {
        dstBits.assign(static_cast<size_t>(kTargetW) * kTargetH, 0);
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTargetW, kTargetH, dstBits.data(),
                                       kTargetW * 4);
        const int maskStride = (kDab + 3) & ~3;
        maskBits.assign(static_cast<size_t>(maskStride) * kDab, 0);
        const std::vector<uint8_t> mask = DabMask();
        for (int y = 0; y < kDab; ++y)
            std::memcpy(&maskBits[y * maskStride], &mask[y * kDab], kDab);
        maskImg = pixman_image_create_bits(
            PIXMAN_a8, kDab, kDab, reinterpret_cast<uint32_t*>(maskBits.data()), maskStride);
        pixman_image_set_filter(maskImg, PIXMAN_FILTER_NEAREST, nullptr, 0);
        // The same premultiplied tint, (0.9, 0.4, 0.2) at 0.6 opacity, in the 8-bit steps ours
        // rounds it to (pixman keeps the top byte of each 16-bit channel).
        auto channel = [](double v) {
            return uint16_t(std::lround(std::floor(v * 0.6 * 255 + 0.5)) * 257);
        };
        const pixman_color_t tint = {channel(0.9), channel(0.4), channel(0.2), channel(1.0)};
        src = pixman_image_create_solid_fill(&tint);
        if (rotated && area == PixmanArea::Footprint) {
            const StampSet& s = Stamps();
            const auto& prints = Footprints(true);
            regions.resize(kStamps);
            std::vector<pixman_box32_t> boxes;
            for (int i = 0; i < kStamps; ++i) {
                boxes.clear();
                for (const Footprint& f : prints[i])
                    boxes.push_back({s.x[i] + f.x0, s.y[i] + f.y, s.x[i] + f.x1, s.y[i] + f.y + 1});
                pixman_region32_init_rects(&regions[i], boxes.data(),
                                           static_cast<int>(boxes.size()));
            }
        }
    }
    ~PixmanStamper() {
        for (auto& r : regions) pixman_region32_fini(&r);
        pixman_image_unref(src);
        pixman_image_unref(maskImg);
        pixman_image_unref(dst);
    }
    PixmanStamper(const PixmanStamper&) = delete;
    PixmanStamper& operator=(const PixmanStamper&) = delete;

    void Pass() {
        std::memset(dstBits.data(), 0, dstBits.size() * 4);
        const StampSet& s = Stamps();
        for (int i = 0; i < kStamps; ++i) {
            if (!rotated) {
                pixman_image_composite32(PIXMAN_OP_OVER, src, maskImg, dst, 0, 0, 0, 0,
                                         s.x[i] - kDab / 2, s.y[i] - kDab / 2, kDab, kDab);
                continue;
            }
            const int box = kBox, half = box / 2;  // holds the dab at any angle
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
            if (area == PixmanArea::Footprint) pixman_image_set_clip_region32(dst, &regions[i]);
            pixman_image_composite32(PIXMAN_OP_OVER, src, maskImg, dst, 0, 0, 0, 0, s.x[i] - half,
                                     s.y[i] - half, box, box);
        }
        if (area == PixmanArea::Footprint) pixman_image_set_clip_region32(dst, nullptr);
        pixman_image_set_transform(maskImg, nullptr);
    }
    double PixelsPerPass() const {
        if (!rotated || area == PixmanArea::Footprint) return ::PixelsPerPass(rotated);
        return double(kStamps) * kBox * kBox;
    }
};

// Empty when both pictures agree; otherwise what differs.
std::string Disagreement(bool rotated, PixmanArea area) {
    const std::vector<Color32> ours =
        area == PixmanArea::BoundingBox ? OurBoxPicture() : OurPicture(rotated);
    PixmanStamper peer(rotated, area);
    peer.Pass();
    size_t oursCovered = 0, peerCovered = 0, worse = 0, coveredOnOneSide = 0;
    int maxDiff = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const Color32 o = ours[i];
        const uint32_t p = peer.dstBits[i];
        const int pa = int(p >> 24), pr = int(p >> 16 & 255), pg = int(p >> 8 & 255),
                  pb = int(p & 255);
        oursCovered += o.a != 0;
        peerCovered += pa != 0;
        coveredOnOneSide += (o.a != 0) != (pa != 0);
        const int d = std::max(
            {std::abs(o.r - pr), std::abs(o.g - pg), std::abs(o.b - pb), std::abs(o.a - pa)});
        maxDiff = std::max(maxDiff, d);
        worse += d > kTolerance;
    }
    const size_t ties = rotated ? oursCovered / kTieShare : 0;
    if (coveredOnOneSide + worse <= ties && maxDiff <= (ties ? kTieTolerance : kTolerance))
        return {};
    return "outputs differ: covered pixels " + std::to_string(oursCovered) + " vs " +
           std::to_string(peerCovered) + " (" + std::to_string(coveredOnOneSide) +
           " on one side only), " + std::to_string(worse) + " pixels beyond " +
           std::to_string(kTolerance) + " (largest " + std::to_string(maxDiff) + "), " +
           std::to_string(ties) + " allowed";
}

// Checked once per case for the whole program.
const std::string& CheckedDisagreement(bool rotated, PixmanArea area) {
    static const std::string cases[3] = {Disagreement(false, PixmanArea::Footprint),
                                         Disagreement(true, PixmanArea::Footprint),
                                         Disagreement(true, PixmanArea::BoundingBox)};
    return !rotated ? cases[0] : area == PixmanArea::Footprint ? cases[1] : cases[2];
}

void PixmanStamps(benchmark::State& state, bool rotated, PixmanArea area) {
    if (const std::string& why = CheckedDisagreement(rotated, area); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    PixmanStamper peer(rotated, area);
    for (auto _ : state) {
        peer.Pass();
        benchmark::DoNotOptimize(peer.dstBits.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStamps);
    state.counters["px_per_stamp"] = peer.PixelsPerPass() / kStamps;
}

void BM_Stamps_Pixman_Unrotated(benchmark::State& s) {
    const BenchState run;
    PixmanStamps(s, false, PixmanArea::Footprint);
}
void BM_Stamps_Pixman_Rotated(benchmark::State& s) {
    const BenchState run;
    PixmanStamps(s, true, PixmanArea::Footprint);
}
void BM_Stamps_Pixman_Rotated_WholeBoundingBox(benchmark::State& s) {
    const BenchState run;
    PixmanStamps(s, true, PixmanArea::BoundingBox);
}
BENCHMARK(BM_Stamps_Pixman_Unrotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_Pixman_Rotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps_Pixman_Rotated_WholeBoundingBox)->Unit(benchmark::kMillisecond);
#endif

void OursBoxStamps(benchmark::State& state) {
#ifdef JOY_HAVE_PIXMAN
    if (const std::string& why = CheckedDisagreement(true, PixmanArea::BoundingBox); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
#endif
    OurStamper ours(kTargetW, kTargetH, DabMask());
    const auto quads = BoxQuads();
    const StampSet& s = Stamps();
    std::vector<glm::mat4> models;
    for (int i = 0; i < kStamps; ++i)
        models.push_back(OurStamper::Model(float(s.x[i]), float(s.y[i]), 0, false));
    for (auto _ : state) {
        ours.target->Clear(Color::Clear());
        for (int i = 0; i < kStamps; ++i)
            Graphics::DrawMeshNow(*quads[i], models[i], ours.material, ours.ctx);
        benchmark::DoNotOptimize(ours.target->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStamps);
    state.counters["px_per_stamp"] = double(kBox) * kBox;
}

void OursStamps(benchmark::State& state, bool rotated, Rasterizer::Path path) {
#ifdef JOY_HAVE_PIXMAN
    if (const std::string& why = CheckedDisagreement(rotated, PixmanArea::Footprint);
        !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
#endif
    OurStamper ours(kTargetW, kTargetH, DabMask());
    const std::vector<glm::mat4> models = Models(rotated);
    Rasterizer::SetPath(path);
    for (auto _ : state) {
        ours.target->Clear(Color::Clear());
        for (const glm::mat4& m : models) ours.Draw(m);
        benchmark::DoNotOptimize(ours.target->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    Rasterizer::SetPath(Rasterizer::Path::Fast);
    state.SetItemsProcessed(state.iterations() * kStamps);
    state.counters["px_per_stamp"] = PixelsPerPass(rotated) / kStamps;
}

// A full-screen picture with every channel varying, so that no copy can take a shortcut.
Image BlitSource() {
    Image img(kBlitW, kBlitH);
    for (int y = 0; y < kBlitH; ++y)
        for (int x = 0; x < kBlitW; ++x)
            img.pixels[static_cast<size_t>(y) * kBlitW + x] =
                Color32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
    return img;
}

// Largest channel difference between the source and what arrived.
int BlitDifference(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                          std::abs(p.a - q.a)});
    }
    return worst;
}

void BlitCase(benchmark::State& state, bool throughShader) {
    auto src = std::make_shared<Texture>(BlitSource());
    src->filterMode = FilterMode::Point;
    auto dst = std::make_shared<RenderTexture>(kBlitW, kBlitH);
    std::shared_ptr<Material> material;
    if (throughShader) material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    Graphics::Blit(src, dst, material);
    // The same picture as a plain copy: every pixel, every channel within rounding.
    if (const int d = BlitDifference(src->GetImage(), dst->GetImage()); d > 1) {
        state.SkipWithError(("the blit differs from its source by " + std::to_string(d)).c_str());
        return;
    }
    for (auto _ : state) {
        Graphics::Blit(src, dst, material);
        benchmark::DoNotOptimize(dst->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBlitBytes));
}
void BM_Blit_Opaque_1280x720(benchmark::State& state) {
    const BenchState run;
    BlitCase(state, false);
}
void BM_Blit_Opaque_1280x720_ThroughShader(benchmark::State& state) {
    const BenchState run;
    BlitCase(state, true);
}
BENCHMARK(BM_Blit_Opaque_1280x720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit_Opaque_1280x720_ThroughShader)->Unit(benchmark::kMicrosecond);

// A sprite at its own size drawn the way cameras draw one (the "Sprite" shader, a quad on
// whole pixels, untinted): an opaque picture and one with transparent parts (every other
// 64-pixel column band clear, the rest half transparent in places). Checked against the
// picture itself (opaque) and a plain per-pixel blend of it (not opaque) before timing.
void SpriteCase(benchmark::State& state, bool opaque) {
    const BenchState run;
    Image picture = BlitSource();
    if (!opaque)
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x) {
                Color32& p = picture.pixels[static_cast<size_t>(y) * kBlitW + x];
                p.a = (x / 64) % 2 ? 0 : (y % 3 == 0 ? 128 : 255);
            }
    auto src = std::make_shared<Texture>(picture);
    auto dst = std::make_shared<RenderTexture>(kBlitW, kBlitH);
    Material material(Shader::Find("Sprite"));
    material.SetMainTexture(src);
    Mesh quad("sprite quad");
    quad.vertices = {
        {0, 0, 0}, {float(kBlitW), 0, 0}, {float(kBlitW), float(kBlitH), 0}, {0, float(kBlitH), 0}};
    quad.colors.assign(4, Color::White());
    quad.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    RenderContext ctx;
    ctx.target = dst;
    ctx.projection = glm::ortho(0.0f, float(kBlitW), 0.0f, float(kBlitH), -1.0f, 1.0f);
    const Color32 under{40, 80, 120, 255};
    auto draw = [&] {
        dst->MutableImage().Fill(under);
        Graphics::DrawMeshNow(quad, glm::mat4(1.0f), material, ctx);
    };
    draw();
    Image expected = picture;
    for (Color32& p : expected.pixels) {
        Color32 d = under;
        BlendSpanReference(&d, &p, 1, BlendMode::Alpha);
        p = d;
    }
    if (const int d = BlitDifference(expected, dst->GetImage()); d > 0) {
        state.SkipWithError(
            ("the sprite differs from its picture by " + std::to_string(d)).c_str());
        return;
    }
    for (auto _ : state) {
        Graphics::DrawMeshNow(quad, glm::mat4(1.0f), material, ctx);
        benchmark::DoNotOptimize(dst->GetImage().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBlitBytes));
}
void BM_Sprite_1280x720_OwnSize_Opaque(benchmark::State& state) {
    SpriteCase(state, true);
}
void BM_Sprite_1280x720_OwnSize_Transparent(benchmark::State& state) {
    SpriteCase(state, false);
}
BENCHMARK(BM_Sprite_1280x720_OwnSize_Opaque)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sprite_1280x720_OwnSize_Transparent)->Unit(benchmark::kMicrosecond);

// The peer of the blits: memcpy of the same bytes.
void BM_Memcpy_1280x720x4(benchmark::State& state) {
    const Image source = BlitSource();
    std::vector<Color32> copy(source.pixels.size());
    std::memcpy(copy.data(), source.pixels.data(), kBlitBytes);
    if (copy != source.pixels) {
        state.SkipWithError("memcpy lost pixels");
        return;
    }
    for (auto _ : state) {
        std::memcpy(copy.data(), source.pixels.data(), kBlitBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBlitBytes));
}
BENCHMARK(BM_Memcpy_1280x720x4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

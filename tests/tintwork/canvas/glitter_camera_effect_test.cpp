// The canvas sparkle: the mask lies on the painted pixels only, the mix adds it and leaves the
// rest exactly as it was, and the effect's materials and temporary target come and go.
#include "tintwork/canvas/glitter_camera_effect.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/scene2d/camera.h"
#include "support/engine_fixture.h"
#include "tintwork/canvas/glitter_shaders.h"

using namespace engine;
using Tintwork::Canvas::GlitterCameraEffect;
using Tintwork::Canvas::GlitterMaskValue;

namespace {

constexpr Color32 kPaper{255, 255, 255, 255}, kInk{20, 20, 20, 255}, kPaint{230, 40, 60, 255};

// A 32 x 16 page: paper, a line of ink, and the right half painted.
std::shared_ptr<RenderTexture> Page() {
    auto page = std::make_shared<RenderTexture>(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            page->MutableImage().At(x, y) = x >= 16 ? kPaint : (y == 8 ? kInk : kPaper);
    page->Apply();
    return page;
}

class GlitterTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartEngine();
        Tintwork::Canvas::RegisterGlitterShaders();
    }
};

TEST_F(GlitterTest, MaskSparklesOnPaintOnlyAndChangesWithTime) {
    auto page = Page();
    auto glitter = std::make_shared<Material>(Shader::Find("Tintwork/Glitter"));
    glitter->SetFloat("_Density", 0.3f);
    auto mask = std::make_shared<RenderTexture>(32, 16, 0, RenderTextureFormat::R8);
    int changed = 0, lit = 0;
    std::vector<Color32> before;
    for (float time : {0.0f, 0.37f}) {
        glitter->SetFloat("_Time", time);
        Graphics::Blit(page, mask, glitter);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const Color32 m = mask->GetImage().At(x, y);
                const Color32 p = page->GetImage().At(x, y);
                // The pass writes the pure function of pixel and time, so frames repeat exactly.
                ASSERT_EQ(m.r, GlitterMaskValue(x, y, time, p.r, p.g, p.b, 0.3f, 0.8f))
                    << x << "," << y;
                if (x < 16) {
                    ASSERT_EQ(m.r, 0) << "paper or ink sparkles at " << x << "," << y;
                }
                if (m.r > 32) ++lit;
            }
        if (!before.empty()) {
            for (size_t i = 0; i < before.size(); ++i)
                changed += before[i] != mask->GetImage().pixels[i];
        }
        before = mask->GetImage().pixels;
    }
    EXPECT_GT(lit, 10);      // the painted half twinkles ...
    EXPECT_GT(changed, 10);  // ... and the points move on with time
}

TEST_F(GlitterTest, MixAddsTheMaskAndLeavesUnmaskedPixelsAsTheyWere) {
    auto page = Page();
    auto mask = std::make_shared<RenderTexture>(16, 8, 0, RenderTextureFormat::R8);
    mask->filterMode = FilterMode::Point;
    mask->Clear(Color{0, 0, 0, 1});
    mask->MutableImage().At(12, 2) = {200, 200, 200, 255};  // over the pixels 24..25 x 4..5
    mask->Apply();
    auto mix = std::make_shared<Material>(Shader::Find("Tintwork/MixGlitters"));
    mix->SetTexture("_GlitterMaskTex", mask);
    auto out = std::make_shared<RenderTexture>(32, 16);
    Graphics::Blit(page, out, mix);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color32 o = out->GetImage().At(x, y);
            const Color32 p = page->GetImage().At(x, y);
            if (x / 2 == 12 && y / 2 == 2) {
                EXPECT_EQ(o, (Color32{255, static_cast<uint8_t>(p.g + 200), 255,
                                      255}));  // added and clamped
            } else {
                ASSERT_EQ(o, p) << x << "," << y;
            }
        }
}

class GlitterEffectTest : public GlitterTest {
  protected:
    GlitterCameraEffect* Effect(bool withMix) {
        GameObject* object = Scene().CreateGameObject("Canvas Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
        camera->backgroundColor = Color{0.9f, 0.2f, 0.2f, 1};
        auto* effect = object->AddComponent<GlitterCameraEffect>();
        effect->glitterPostprocessShader = Shader::Find("Tintwork/Glitter");
        if (withMix) effect->mixGlittersPostprocessShader = Shader::Find("Tintwork/MixGlitters");
        Step();  // Start
        return effect;
    }
};

TEST_F(GlitterEffectTest, MissingShaderDisablesTheEffect) {
    for (bool withMix : {false, true}) {
        GlitterCameraEffect* effect = Effect(withMix);
        EXPECT_EQ(effect->enabled(), withMix);
        EXPECT_EQ(effect->HasMaterials(), withMix);
    }
}

TEST_F(GlitterEffectTest, RendersThroughBothPassesReturnsItsTargetAndDropsMaterialsWhenDisabled) {
    GlitterCameraEffect* effect = Effect(true);
    effect->downSample = 1;
    Camera* camera = effect->GetComponent<Camera>();
    const std::shared_ptr<Material> glitter = effect->GlitterMaterial();
    EXPECT_EQ(glitter, effect->GlitterMaterial());  // made once
    int brighter = 0;
    for (int frame = 0; frame < 3; ++frame) {
        camera->Render();
        Step();
        // The mask target (32 x 16, single channel) went back to the pool every frame: the
        // pool holds it and the camera's image, and never grows.
        EXPECT_EQ(effect->MixMaterial()->GetTexture("_GlitterMaskTex"), nullptr);
        EXPECT_EQ(RenderTexture::PooledFreeCount(), 2);
        auto again = RenderTexture::GetTemporary(32, 16, 0, RenderTextureFormat::R8);
        EXPECT_EQ(RenderTexture::PooledFreeCount(), 1);
        RenderTexture::ReleaseTemporary(again);
        const Color32 bg = camera->backgroundColor.ToColor32();
        for (const Color32& p : camera->targetTexture->GetImage().pixels) {
            ASSERT_GE(p.g, bg.g);
            brighter += p.g > bg.g;
        }
    }
    EXPECT_GT(brighter, 0);
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->HasMaterials());
    EXPECT_TRUE(camera->ImageEffects().empty());
    // A tiny camera image still gets a one-pixel mask rather than none.
    effect->downSample = 8;
    effect->SetEnabled(true);
    camera->Render();
    EXPECT_TRUE(effect->HasMaterials());
}

}  // namespace

// Post-processes on a camera's image: the camera draws into a temporary holding its target's
// pixels, each effect turns its source into its destination, the last one the camera's target.
#include "engine/scene2d/image_effect.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/scene2d/camera.h"
#include "scene2d_fixture.h"

using namespace engine;

namespace {

// Adds `add` to red and remembers what it was given.
class AddRed : public ImageEffect {
  public:
    int add = 10;
    int calls = 0;
    Color32 seenAtCentre{};
    std::shared_ptr<RenderTexture> lastSource;
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        ++calls;
        lastSource = source;
        seenAtCentre = source->GetImage().At(source->Width() / 2, source->Height() / 2);
        Image& out = destination->MutableImage();
        out.pixels = source->GetImage().pixels;
        for (Color32& p : out.pixels) p.r = static_cast<uint8_t>(std::min(255, p.r + add));
        destination->Apply();
    }
};

class ImageEffectTest : public enginetest::EngineFixture {
  protected:
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(8, 4);
    void SetUp() override {
        EngineFixture::SetUp();
        build = [this](engine::Scene& s) {
            GameObject* object = s.CreateGameObject("Camera");
            camera = object->AddComponent<Camera>();
            camera->targetTexture = target;
            camera->backgroundColor = Color{0.2f, 0.4f, 0.6f, 1};
            camera->rect = {0, 0, 0.5f, 1};  // the left half only
        };
        StartEngine();
        target->Clear(Color{0, 0, 0, 1});
    }
};

TEST_F(ImageEffectTest, EffectsChainFromTheRenderedImageIntoTheTargetAndLeaveTheRestAlone) {
    const Color32 background = camera->backgroundColor.ToColor32();
    // Without an effect: straight into the target, nothing borrowed from the pool.
    camera->Render();
    EXPECT_EQ(target->GetImage().At(1, 1), background);
    EXPECT_EQ(target->GetImage().At(6, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 0);

    auto* first = camera->gameObject()->AddComponent<AddRed>();
    auto* second = camera->gameObject()->AddComponent<AddRed>();
    second->add = 1;
    target->Clear(Color{0, 0, 0, 1});
    camera->Render();
    // The first effect saw the camera's frame, not the target's old pixels ...
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(first->lastSource->GetImage().At(1, 1), background);
    EXPECT_NE(first->lastSource, target);
    // ... the second saw the first's output, and the target holds both; outside the camera's
    // viewport the target's pixels went through the effects unchanged otherwise.
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(target->GetImage().At(1, 1).r, background.r + 11);
    EXPECT_EQ(target->GetImage().At(1, 1).g, background.g);
    EXPECT_EQ(target->GetImage().At(6, 1), (Color32{11, 0, 0, 255}));
    // Every temporary went back to the pool.
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 2);

    // A disabled effect is skipped; with none left the camera draws straight again.
    first->SetEnabled(false);
    camera->Render();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 2);
    Destroy(second);
    Step();
    target->Clear(Color{0, 0, 0, 1});
    camera->Render();
    EXPECT_EQ(target->GetImage().At(1, 1), background);
    EXPECT_TRUE(camera->ImageEffects().empty());
}

}  // namespace

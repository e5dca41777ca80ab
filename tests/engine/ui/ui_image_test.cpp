// A whole picture shown smaller than its texture is drawn from the area-averaged copy, as
// sprites are, on a screen canvas; a partly filled one samples its texture as before. A raw
// image that keeps its texture's aspect is fitted and centred in its rectangle.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace {

// Left half a 1-texel checkerboard (grey when averaged, black or white when sampled), right
// half red, so that both the averaging and the picture's orientation show.
std::shared_ptr<engine::Texture> HalfChecker(int size) {
    engine::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.At(x, y) = x >= size / 2   ? engine::Color32{255, 0, 0, 255}
                           : ((x + y) % 2) ? engine::Color32{255, 255, 255, 255}
                                           : engine::Color32{0, 0, 0, 255};
    auto t = std::make_shared<engine::Texture>(std::move(img), "halfchecker");
    t->filterMode = engine::FilterMode::Point;
    return t;
}

class UIImageShrinkTest : public uitest::UIFixture {
  protected:
    void SetUp() override { engine::SpriteScaleCache::Clear(); }
    void TearDown() override {
        engine::SpriteScaleCache::Clear();
        UIFixture::TearDown();
    }
};

TEST_F(UIImageShrinkTest, AWholePictureShownSmallerIsDrawnFromTheAveragedCopy) {
    engine::UIImage* image = nullptr;
    build = [&](engine::Scene&) {};
    StartUI();
    // 128 texels over 64 pixels, from (100, 100).
    image = AddImage("Picture", 100, 100, 64, 64);
    image->sprite = engine::Sprite::Create(HalfChecker(128), {0.5f, 0.5f}, 1.0f);
    Step(2);  // the first draw of a size samples directly
    EXPECT_GT(engine::SpriteScaleCache::Bytes(), 0u);
    EXPECT_NEAR(Pixel(110, 130).r, 128, 2) << "the left half averages to grey";
    EXPECT_NEAR(Pixel(110, 130).g, 128, 2);
    EXPECT_EQ(Pixel(150, 130), (engine::Color32{255, 0, 0, 255}))
        << "the right half stays on the right";
    EXPECT_EQ(Pixel(100, 100).g, Pixel(110, 130).g) << "the copy starts at the rectangle's corner";
    EXPECT_EQ(Pixel(99, 130), Pixel(5, 5)) << "nothing is drawn left of the rectangle";
    EXPECT_EQ(Pixel(164, 130), Pixel(5, 5));

    image->color = engine::Color(1, 1, 1, 0.5f);  // the image's colour still reaches the copy
    Step();
    EXPECT_EQ(Pixel(150, 130).r, 128);

    engine::SpriteScaleCache::Clear();
    image->type = engine::UIImage::Type::Filled;
    image->fillMethod = engine::UIImage::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Step(2);
    EXPECT_EQ(engine::SpriteScaleCache::Bytes(), 0u) << "a part of the picture samples its texture";
    EXPECT_TRUE(Pixel(110, 130).g == 0 || Pixel(110, 130).g == 255);
}

using RawImageTest = uitest::UIFixture;

TEST_F(RawImageTest, KeepingTheAspectFitsEachTextureCentredInTheRectangle) {
    build = [&](engine::Scene&) {};
    StartUI();
    // A 200 x 100 rectangle at (100, 100) on a blue card.
    AddImage("Card", 100, 100, 200, 100, nullptr, engine::Color(0, 0, 1, 1));
    engine::RectTransform* rt = engine::CreateUIObject("Picture", Root());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({100, 100});
    rt->SetSizeDelta({200, 100});
    auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
    raw->preserveAspect = true;
    const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};

    struct Case {
        int w, h;                    // the texture
        glm::ivec2 inside, outside;  // screen pixels in and beside the fitted picture
    };
    const Case cases[] = {
        {30, 60, {200, 150}, {160, 150}},  // portrait: 50 x 100, from x 175 to 225
        {80, 20, {150, 140}, {150, 115}},  // wide: 200 x 50, from y 125 to 175
        {60, 30, {102, 102}, {99, 150}},   // the rectangle's own shape fills it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        raw->texture = std::make_shared<engine::Texture>(engine::Image(c.w, c.h, red), "picture");
        Step();
        EXPECT_EQ(Pixel(c.inside.x, c.inside.y), red);
        EXPECT_NE(Pixel(c.outside.x, c.outside.y), red);
    }
    EXPECT_EQ(Pixel(250, 150), red);
    raw->texture = std::make_shared<engine::Texture>(engine::Image(30, 60, red), "picture");
    Step();
    EXPECT_EQ(Pixel(250, 150), blue) << "beside a portrait picture the card shows";
    raw->preserveAspect = false;
    Step();
    EXPECT_EQ(Pixel(250, 150), red) << "without it the texture is stretched over the rectangle";
}

}  // namespace

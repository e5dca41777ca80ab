#include "engine/scene2d/sprite_scale_cache.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_renderer.h"
#include "scene2d_fixture.h"

using namespace engine;

namespace {

// A 1-texel checkerboard: any point or bilinear sample at half size picks black or white,
// an average over each 2 x 2 area gives grey.
std::shared_ptr<Texture> Checkerboard(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.At(x, y) = ((x + y) % 2) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    auto t = std::make_shared<Texture>(std::move(img), "checker");
    t->filterMode = FilterMode::Point;
    return t;
}

using SpriteScaleCacheTest = enginetest::Scene2DFixture;

TEST_F(SpriteScaleCacheTest, SteadyShrunkSpriteIsDrawnFromAnAveragedCopy) {
    std::shared_ptr<Texture> texture = Checkerboard(128);
    SpriteRenderer* renderer = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* cam = s.CreateGameObject("cam");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 100;  // 200 x 200 pixels: 1 unit a pixel
        GameObject* go = s.CreateGameObject("board");
        renderer = go->AddComponent<SpriteRenderer>();
        // 128 texels shown over 64 pixels, centred.
        renderer->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 2.0f);
    };
    StartEngine(200, 200);
    Step();  // the first draw of a size samples directly
    EXPECT_EQ(SpriteScaleCache::Bytes(), 0u);
    Step();
    EXPECT_GT(SpriteScaleCache::Bytes(), 0u) << "a size seen twice in a row is drawn from a copy";
    for (int x : {70, 100, 129}) {
        Color32 p = Pixel(x, 100);
        EXPECT_NEAR(p.r, 128, 2) << "the copy averages each 2 x 2 area at x = " << x;
        EXPECT_EQ(p.a, 255);
    }
    // The copy covers exactly the sprite: 64 pixels from 68 to 131, nothing outside.
    EXPECT_NEAR(Pixel(68, 100).r, 128, 2);
    EXPECT_NEAR(Pixel(131, 100).r, 128, 2);
    EXPECT_EQ(Pixel(67, 100), Pixel(5, 5)) << "left of the sprite is the camera's clear colour";
    EXPECT_EQ(Pixel(132, 100), Pixel(5, 5));

    // New pixels make a new copy.
    for (Color32& c : texture->MutableImage().pixels) c = {255, 0, 0, 255};
    texture->Apply();
    Step();
    EXPECT_EQ(Pixel(100, 100).r, 255);
    EXPECT_EQ(Pixel(100, 100).g, 0);

    // A rotated sprite is not drawn from a copy (the copy would be wrong); it still draws.
    renderer->transform()->SetLocalEulerAngles({0, 0, 30});
    SpriteScaleCache::Clear();
    Step(2);
    EXPECT_EQ(SpriteScaleCache::Bytes(), 0u);
    EXPECT_EQ(Pixel(100, 100).r, 255);
}

// A mirrored sprite drawn from the copy is mirrored about its pivot like one drawn directly.
TEST_F(SpriteScaleCacheTest, AMirroredSpriteStaysMirroredInTheCopy) {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            img.At(x, y) = x >= 64         ? Color32{255, 0, 0, 255}
                           : ((x + y) % 2) ? Color32{255, 255, 255, 255}
                                           : Color32{0, 0, 0, 255};
    auto texture = std::make_shared<Texture>(std::move(img), "half");
    texture->filterMode = FilterMode::Point;
    build = [&](engine::Scene& s) {
        GameObject* cam = s.CreateGameObject("cam");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 100;
        auto* renderer = s.CreateGameObject("board")->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(texture, {0.25f, 0.5f}, 2.0f);  // pivot a quarter in
        renderer->flipX = true;
    };
    StartEngine(200, 200);
    Step(2);
    ASSERT_GT(SpriteScaleCache::Bytes(), 0u);
    // Unmirrored it would cover x 84..147 (red on the right); mirrored about x 100 it covers
    // 53..116 with the red half on the left.
    EXPECT_EQ(Pixel(60, 100), (Color32{255, 0, 0, 255}));
    EXPECT_NEAR(Pixel(110, 100).r, 128, 2);
    EXPECT_EQ(Pixel(120, 100), Pixel(5, 5));
}

TEST_F(SpriteScaleCacheTest, CopiesOfATextureThatIsGoneAreDropped) {
    auto first = Sprite::Create(Checkerboard(64), {0.5f, 0.5f}, 1.0f);
    ASSERT_NE(SpriteScaleCache::Get(*first, 32, 32), nullptr);
    const size_t one = SpriteScaleCache::Bytes();
    first.reset();  // the sprite held the only reference to its texture
    StartEngine(64, 64);
    Step();  // the next frame's first look-up sweeps
    auto second = Sprite::Create(Checkerboard(64), {0.5f, 0.5f}, 1.0f);
    ASSERT_NE(SpriteScaleCache::Get(*second, 32, 32), nullptr);
    EXPECT_EQ(SpriteScaleCache::Bytes(), one) << "only the living texture's copy is kept";
}

// A size that has passed (the end of a slow zoom) lets its copy go; one still shown keeps it.
TEST_F(SpriteScaleCacheTest, CopiesOfSizesNoLongerShownAreDropped) {
    SpriteRenderer* renderer = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* cam = s.CreateGameObject("cam");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 100;
        renderer = s.CreateGameObject("board")->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(Checkerboard(128), {0.5f, 0.5f}, 2.0f);
    };
    StartEngine(200, 200);
    Step(2);
    const size_t atFirstSize = SpriteScaleCache::Bytes();
    ASSERT_GT(atFirstSize, 0u);
    renderer->transform()->SetLocalScale({1.5f, 1.5f, 1});  // 96 pixels: another copy
    Step(2);
    EXPECT_GT(SpriteScaleCache::Bytes(), atFirstSize);
    Step(150);
    EXPECT_LT(SpriteScaleCache::Bytes(), atFirstSize * 3)
        << "the 64-pixel copy is gone, the 96-pixel one stays";
    EXPECT_GT(SpriteScaleCache::Bytes(), 0u);
}

}  // namespace

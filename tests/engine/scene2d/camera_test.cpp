/*
 * Checks the camera's coordinate conversions by numbers and its drawing by the pixels that come
 * out. One fixture makes cameras and one-colour sprites, and a second one adds a camera framed so
 * that a world unit is one pixel, which lets the tests name pixels by world position. Objects are
 * made in the build callback, so the pointers it fills are usable only after StartEngine. The
 * drawing tests change the camera or a sprite, then step or call Render, and only then read
 * pixels, since a change shows only in what is drawn after it.
 */
#include "engine/scene2d/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "engine/scene2d/scene2d_fixture.h"
#include "engine/scene2d/sprite_renderer.h"

using namespace engine;
using enginetest::FlatTexture;

namespace {

class CameraTest : public enginetest::Scene2DFixture {
  protected:
    // At the default position, a point 10 units in front of the camera lies at z = 0, where the
    // sprites stand unless a test says otherwise.
    Camera* MakeCamera(engine::Scene& s, const char* name = "cam", glm::vec3 pos = {0, 0, -10}) {
        GameObject* go = s.CreateGameObject(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<Camera>();
    }
    SpriteRenderer* MakeSprite(engine::Scene& s, Color32 c, glm::vec3 pos, float sizeUnits,
                               int order = 0) {
        GameObject* go = s.CreateGameObject("sprite");
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        // The last argument is pixels per unit, chosen so that the 4-pixel texture comes out
        // sizeUnits wide: for a size of 10 it is 0.4, and 4 / 0.4 = 10.
        r->sprite = Sprite::Create(FlatTexture(4, 4, c), {0.5f, 0.5f}, 4.0f / sizeUnits);
        r->sortingOrder = order;
        return r;
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, PageFramedByHalfItsHeightMapsCornersToCornersAndBack) {
    Camera* cam = nullptr;
    build = [&](engine::Scene& s) { cam = MakeCamera(s, "cam", {100, 50, -10}); };
    StartEngine();
    // With a target texture the camera measures the screen by it, so the numbers below do not
    // depend on the size of the frame.
    cam->targetTexture = std::make_shared<RenderTexture>(1024, 768);
    // Half of the 768 pixels of height, so one world unit is one pixel and the half width is 512.
    cam->orthographicSize = 384;
    // The third screen coordinate is the distance from the camera: 10 in front of z = -10 is world
    // z = 0.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {100 - 512, 50 - 384, 0});
    ExpectNear(cam->ScreenToWorldPoint({1024, 768, 10}), {100 + 512, 50 + 384, 0});
    ExpectNear(cam->ScreenToWorldPoint({512, 384, 10}), {100, 50, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 1024.0f / 768.0f);

    struct Case {
        Rect viewport;
        float rollDegrees;
        glm::vec3 screen;
    };
    // The cases mix part viewports, rolled cameras and depths other than 10, so a conversion that
    // handles just one of these in one direction fails the trip back.
    const Case cases[] = {
        {{0, 0, 1, 1}, 0, {0, 0, 10}},
        {{0, 0, 1, 1}, 0, {1023.5f, 0.25f, 3}},
        {{0.25f, 0.1f, 0.5f, 0.8f}, 0, {300, 200, 10}},
        {{0, 0, 1, 1}, 30, {17, 700, 10}},
        {{0.5f, 0, 0.5f, 1}, -90, {900, 10, 1}},
    };
    for (const Case& c : cases) {
        cam->rect = c.viewport;
        cam->transform()->SetEulerAngles({0, 0, c.rollDegrees});
        glm::vec3 world = cam->ScreenToWorldPoint(c.screen);
        ExpectNear(cam->WorldToScreenPoint(world), c.screen);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
    }
}

TEST_F(CameraTest, PixelRectFollowsTheViewportAndTheAspectFollowsItUnlessFixed) {
    Camera* cam = nullptr;
    build = [&](engine::Scene& s) { cam = MakeCamera(s); };
    StartEngine(1280, 720);
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelRect(), Rect(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // Setting the pixel rectangle rewrites rect as fractions of the 1280 x 720 frame, and the
    // aspect follows: 300 / 200 = 1.5.
    cam->SetPixelRect({10, 20, 300, 200});
    EXPECT_NEAR(cam->rect.x, 10.0f / 1280, 1e-6);
    EXPECT_EQ(cam->pixelWidth(), 300);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // A fixed aspect no longer follows the viewport, which stays at 300 x 200, until ResetAspect
    // lets it follow again.
    cam->SetAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The camera stands at x = 0, so the right edge of its view is at half the height times the
    // aspect.
    EXPECT_NEAR(cam->ViewportToWorldPoint({1, 0.5f, 0}).x, cam->orthographicSize * 2, 1e-4);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // A viewport hanging off the target is cut to it.
    cam->rect = {0.75f, -0.5f, 0.5f, 1};
    // Across, 960 + 640 reaches past 1280 and leaves 320. Upwards, the viewport runs from -360 to
    // 360 and keeps the 360 from 0 on.
    EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 320, 360));
}

TEST_F(CameraTest, MainIsTheFirstTaggedEnabledCameraElseTheFirst) {
    Camera *a = nullptr, *b = nullptr, *c = nullptr;
    build = [&](engine::Scene& s) {
        a = MakeCamera(s, "a");
        b = MakeCamera(s, "b");
        c = MakeCamera(s, "c");
        // The untagged camera a is made first and two later ones are tagged, so the tag has to
        // beat the order of making, and that order has to decide between b and c.
        b->gameObject()->tag = "MainCamera";
        c->gameObject()->tag = "MainCamera";
    };
    StartEngine();
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    // Switching off the object counts like disabling the camera. With neither tagged camera left,
    // main falls back to a.
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    b->SetEnabled(true);
    EXPECT_EQ(Camera::main(), b);
    // The list leaves out c, whose object is inactive, and keeps b behind a although b was enabled
    // again later.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));
}

// One pixel per world unit: a 64 x 48 frame and an orthographic size of 24.
class CameraDrawTest : public CameraTest {
  protected:
    Camera* cam = nullptr;
    void StartSmall() { StartEngine(64, 48); }
    // For use inside a build callback, followed by StartSmall: the size of 24 fits one unit to one
    // pixel only in a frame 48 pixels high.
    void AddCamera(engine::Scene& s) {
        cam = MakeCamera(s);
        cam->orthographicSize = 24;
        cam->backgroundColor = Color(0, 0, 1, 1);
    }
    // World point to frame pixel for the camera at the origin.
    Color32 At(float wx, float wy) const {
        // The world origin is at pixel (32, 24), so points from -32 to 31 across and from -24 to
        // 23 upwards fall inside the frame.
        return Pixel(static_cast<int>(32 + wx), static_cast<int>(24 + wy));
    }
};

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kBlack{0, 0, 0, 255};

TEST_F(CameraDrawTest, SpritesDrawInSortingLayerThenOrderThenDistanceOrder) {
    SpriteRenderer *front = nullptr, *back = nullptr;
    SpriteRenderer *nearOne = nullptr, *farOne = nullptr, *onTop = nullptr;
    build = [&](engine::Scene& s) {
        // The layers are listed from back to front, and the sprites below refer to them by name.
        SortingLayer::Define({"Background", "Default", "Foreground"});
        AddCamera(s);
        // Higher sortingOrder wins although it was created first.
        front = MakeSprite(s, kRed, {-16, 0, 0}, 10, 2);
        back = MakeSprite(s, kGreen, {-16, 0, 0}, 10, 1);
        // Same order: the nearer one (smaller z) is drawn last.
        nearOne = MakeSprite(s, kRed, {16, 0, -1}, 10);
        // The camera is at z = -10, so the distances are 9 and 15. The far sprite is made last, so
        // drawing in order of making would leave green on top.
        farOne = MakeSprite(s, kGreen, {16, 0, 5}, 10);
        // The later sorting layer beats any order.
        onTop = MakeSprite(s, kGreen, {0, 16, 0}, 6, -100);
        // The order of -100 against 100 would put this sprite underneath if the layer did not
        // count first.
        onTop->SetSortingLayerName("Foreground");
        MakeSprite(s, kRed, {0, 16, 0}, 6, 100)->SetSortingLayerName("Background");
    };
    StartSmall();
    Step();
    EXPECT_EQ(At(-16, 0), kRed);
    EXPECT_EQ(At(16, 0), kRed);
    EXPECT_EQ(At(0, 16), kGreen);
    EXPECT_EQ(At(0, -16), kBlue) << "the clear colour shows where nothing is drawn";
    (void)front, (void)back, (void)nearOne, (void)farOne;
}

TEST_F(CameraDrawTest, CullingMaskViewportAndFlipDecideWhatIsDrawnWhere) {
    SpriteRenderer* hidden = nullptr;
    SpriteRenderer* half = nullptr;
    build = [&](engine::Scene& s) {
        AddCamera(s);
        hidden = MakeSprite(s, kRed, {-16, 0, 0}, 8);
        hidden->gameObject()->layer = 5;
        // Left half red, right half green, pivot at the left edge: flipX mirrors it to the left.
        auto tex = FlatTexture(4, 2, kRed);
        // Columns 2 and 3 of both rows turn green.
        tex->SetPixel(2, 0, kGreen), tex->SetPixel(3, 0, kGreen), tex->SetPixel(2, 1, kGreen),
            tex->SetPixel(3, 1, kGreen);
        GameObject* go = s.CreateGameObject("half");
        go->transform()->SetPosition({10, 0, 0});
        half = go->AddComponent<SpriteRenderer>();
        // From the pivot at x = 10 the sprite covers 10 to 18: red up to 14, then green. Flipped
        // about the pivot it covers 2 to 10, with green from 2 to 6 and red next to the pivot.
        half->sprite = Sprite::Create(tex, {0, 0.5f}, 0.5f);  // 8 x 4 units
    };
    StartSmall();
    // Everything but layer 5, the layer of the hidden sprite. Setting all bits further down brings
    // it back.
    cam->cullingMask = ~(1u << 5);
    Step();
    EXPECT_EQ(At(-16, 0), kBlue);
    EXPECT_EQ(At(11, 0), kRed);
    EXPECT_EQ(At(17, 0), kGreen);
    half->flipX = true;
    cam->cullingMask = ~0u;
    Step();
    EXPECT_EQ(At(-16, 0), kRed);
    EXPECT_EQ(At(9, 0), kRed);
    EXPECT_EQ(At(3, 0), kGreen);
    EXPECT_EQ(At(11, 0), kBlue);

    // A camera on the right half clears and draws only there; the rest of the frame is black.
    cam->rect = {0.5f, 0, 0.5f, 1};
    Step();
    EXPECT_EQ(Pixel(5, 5), kBlack);
    EXPECT_EQ(Pixel(60, 5), kBlue);
}

TEST_F(CameraDrawTest, RenderOnceDrawsIntoTheTargetAndCommandListsRunLast) {
    build = [&](engine::Scene& s) {
        AddCamera(s);
        MakeSprite(s, kRed, {0, 0, 0}, 100);
    };
    StartSmall();
    auto target = std::make_shared<RenderTexture>(16, 12);
    cam->targetTexture = target;
    // A disabled camera is left out of the frame, but a direct call of Render still draws it.
    cam->SetEnabled(false);

    // A command list that paints the whole target green runs after the sprite.
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    auto green = std::make_shared<Material>(Shader::Find("UI/Image"));
    green->SetMainColor(Color::Green());
    auto list = std::make_shared<CommandBuffer>("paint");
    // With identity matrices the corners at -1 and 1 are the edges of clip space, so the quad
    // covers the whole target wherever the camera is.
    list->SetViewProjectionMatrices(glm::mat4(1), glm::mat4(1));
    list->DrawMesh(quad, glm::mat4(1), green);

    cam->Render();
    EXPECT_EQ(target->GetImage().At(8, 6), kRed);
    cam->AddCommandBuffer(list);
    // Adding the same list twice keeps one entry, so the single removal below is enough to be rid
    // of it.
    cam->AddCommandBuffer(list);
    EXPECT_EQ(cam->GetCommandBuffers().size(), 1u);
    cam->Render();
    EXPECT_EQ(target->GetImage().At(8, 6), kGreen);
    EXPECT_EQ(cam->targetTexture, target);
    cam->RemoveCommandBuffer(list);
    cam->Render();
    EXPECT_EQ(target->GetImage().At(8, 6), kRed);
    // Disabled, it is not rendered by the frame: the frame shows no camera at all.
    Step();
    EXPECT_EQ(Pixel(32, 24), kBlack);
}

}  // namespace

#include "engine/platform/window_module.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A layer of the frame that paints rectangles it is given, in a colour, and says so as damage.
class PaintedLayer : public FrameLayer {
  public:
    std::vector<std::pair<RectInt, Color32>> pending;
    void PrepareLayer(const std::shared_ptr<RenderTexture>&, DamageRegion& damage,
                      std::vector<RectInt>&) override {
        for (const auto& p : pending) damage.Add(p.first);
    }
    void DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt& rect,
                   const std::vector<RectInt>&) override {
        for (const auto& [r, colour] : pending) {
            const RectInt paint = r.Intersect(rect);
            for (int y = paint.y; y < paint.yMax(); ++y)
                for (int x = paint.x; x < paint.xMax(); ++x)
                    frame->MutableImage().At(x, y) = colour;
        }
    }
    void DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) override {
        DrawLayer(frame, {0, 0, frame->Width(), frame->Height()}, {});
    }
};

// A real (not headless) run on SDL's dummy video driver: it needs no display and, unlike the
// offscreen driver, loads no GL libraries (whose allocations the leak checker reports).
class WindowModuleTest : public enginetest::EngineFixture {
  protected:
    WindowModule* window = nullptr;
    RenderModule* render = nullptr;
    std::shared_ptr<PaintedLayer> painted = std::make_shared<PaintedLayer>();

    // One frame that paints `rects` (nothing: an unchanged frame).
    void Frame(std::vector<std::pair<RectInt, Color32>> rects = {}) {
        painted->pending = std::move(rects);
        app->Frame(1.0 / 60);
        painted->pending.clear();
    }

    void MakeApp(bool fullscreen) {
        SceneManager::Register(1002, "WindowTest", [](engine::Scene&) {});
        AppConfig config;
        config.startScene = "WindowTest";
        config.width = 320;
        config.height = 200;
        config.fullscreen = fullscreen;
        app = NewApplication(config);
        auto r = std::make_unique<RenderModule>();
        auto w = std::make_unique<WindowModule>(*app, *r);
        render = r.get();
        window = w.get();
        app->AddModule(std::move(r));
        app->AddModule(std::move(w));
        render->AddOverlay(painted);
    }
    bool StartWindowed(bool fullscreen = false) {
        MakeApp(fullscreen);
        return app->Start();
    }
};

TEST_F(WindowModuleTest, OpensAResizableWindowWhoseSizeChangesResizeTheFrame) {
    enginetest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(StartWindowed());
    ASSERT_TRUE(window->IsOpen());
    EXPECT_STREQ(SDL_GetWindowTitle(window->Window()), "Joyburrow");
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_RESIZABLE);
    app->Frame(1.0 / 60);
    EXPECT_EQ(render->FrameImage().width, 320);
    EXPECT_EQ(render->FrameImage().height, 200);

    PlatformEvent resize;
    resize.type = PlatformEvent::Type::WindowSizeChanged;
    resize.windowId = SDL_GetWindowID(window->Window());
    resize.width = 400;
    resize.height = 300;
    app->DispatchEvent(resize);
    EXPECT_EQ(render->FrameImage().width, 400);
    EXPECT_EQ(render->FrameImage().height, 300);
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 300);
    EXPECT_FALSE(app->QuitRequested());
}

// The frame reaches the window's surface top row first with its colours intact, and a frame
// equal to the one on screen is not copied again until the frame changes or the window is
// exposed.
// The loop slows down only after half a second of unchanged frames and speeds up on the
// first frame that differs.
TEST(FramePacer, SlowsDownOnlyAfterAStillHalfSecondAndWakesOnAChange) {
    using std::chrono::milliseconds;
    constexpr int kStill = FramePacer::kStillAfterFrames;
    const struct {
        const char* name;
        int changedFirst, unchangedAfter;  // frames
        bool still;
    } cases[] = {
        {"a moving screen", 100, 0, false},
        {"one frame short of still", 1, kStill - 1, false},
        {"still", 1, kStill, true},
        {"long still", 1, 10 * kStill, true},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        for (int i = 0; i < c.changedFirst; ++i) pacer.Presented(true);
        for (int i = 0; i < c.unchangedAfter; ++i) pacer.Presented(false);
        EXPECT_EQ(pacer.Still(), c.still) << c.name;
        EXPECT_EQ(pacer.Period(milliseconds(16)),
                  milliseconds(c.still ? 16 * FramePacer::kStillPeriods : 16))
            << c.name;
        pacer.Presented(true);
        EXPECT_FALSE(pacer.Still()) << c.name << ": a changed frame brings the full rate back";
        EXPECT_EQ(pacer.Period(milliseconds(16)), milliseconds(16)) << c.name;
    }
}

// The window feeds the pacer: frames it did not copy again count as still, a copied one wakes it.
TEST_F(WindowModuleTest, AnUnchangedFrameSlowsTheLoopAndAChangedOneWakesIt) {
    enginetest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(StartWindowed());
    Frame();
    for (int i = 0; i < FramePacer::kStillAfterFrames; ++i) {
        EXPECT_FALSE(window->Still()) << i;
        Frame();
    }
    EXPECT_TRUE(window->Still());
    EXPECT_EQ(window->PresentedFrames(), 1);
    Frame({{{3, 3, 1, 1}, Color32{255, 0, 0, 255}}});
    EXPECT_FALSE(window->Still());
    EXPECT_EQ(window->PresentedFrames(), 2);
}

// The frame upright in the window; afterwards only what the frame renderer drew again is
// copied: a pixel changed behind its back stays as it was on screen until the window must
// show everything again (an expose).
TEST_F(WindowModuleTest, ShowsTheFrameUprightAndCopiesOnlyWhatWasDrawnAgain) {
    enginetest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(StartWindowed());
    const Color32 red{200, 10, 30, 255}, blue{5, 60, 220, 255}, green{10, 200, 40, 255};
    Frame({{{0, 0, 320, 100}, red}, {{0, 100, 320, 100}, blue}});
    ASSERT_EQ(window->PresentedFrames(), 1);
    SDL_Surface* surface = SDL_GetWindowSurface(window->Window());
    ASSERT_NE(surface, nullptr);
    auto pixelAt = [&](int x, int y) {
        Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                    y * surface->pitch +
                                                    x * surface->format->BytesPerPixel);
        Color32 c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(pixelAt(5, 0), blue) << "the frame's top row is the window's first";
    EXPECT_EQ(pixelAt(300, 199), red);

    Frame();
    EXPECT_EQ(window->PresentedFrames(), 1) << "an unchanged frame is not copied again";
    Image& frame = const_cast<Image&>(render->FrameImage());
    frame.At(200, 50) = green;  // not drawn by the frame renderer: not copied
    Frame({{{10, 10, 4, 3}, blue}});
    EXPECT_EQ(window->PresentedFrames(), 2);
    EXPECT_EQ(pixelAt(10, 189), blue);
    EXPECT_EQ(pixelAt(13, 187), blue);
    EXPECT_EQ(pixelAt(14, 189), red) << "beside the drawn rectangle";
    EXPECT_EQ(pixelAt(200, 149), red) << "only the drawn rectangle is copied";
    PlatformEvent exposed;
    exposed.type = PlatformEvent::Type::WindowExposed;
    exposed.windowId = SDL_GetWindowID(window->Window());
    app->DispatchEvent(exposed);
    window->Present();
    EXPECT_EQ(window->PresentedFrames(), 3) << "an exposed window is drawn again";
    EXPECT_EQ(pixelAt(200, 149), green);
}

TEST_F(WindowModuleTest, FullScreenFollowsTheConfigAndTheScreenSwitch) {
    enginetest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(StartWindowed(true));
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(Screen::IsFullScreen());
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full screen bit as well, so the check after
    // the switch passes only when both bits are clear.
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(WindowModuleTest, AWindowThatCannotOpenQuitsWithCodeOne) {
    enginetest::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    // Capturing starts before the application is built, so the error from opening the window is
    // caught. MakeApp is used alone because Run does the starting here and returns the exit code.
    LogCapture log;
    MakeApp(false);
    EXPECT_EQ(app->Run(), 1);
    EXPECT_FALSE(window->IsOpen());
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 looks for the text at the very start only, which makes it a prefix
    // test. What follows the bracket is left open.
    EXPECT_EQ(errors.front().rfind("Window: could not open (", 0), 0u) << errors.front();
}

}  // namespace

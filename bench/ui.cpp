// UI costs per frame for a screen of 200 elements (100 buttons, each an image with a label,
// in a 1920 x 1080 layout shown at 1280 x 720): pointer dispatch with two fingers dragging
// (raycasts through every graphic and the events), drawing every graphic onto the frame,
// and both together. Meshes and label layouts are built in the first frame and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"

namespace {

// Measures pointer dispatch and overlay drawing on one fixed screen of buttons, separately and
// then together. Each benchmark builds its own Screen200, whose constructor assembles a headless
// app, presses two fingers and runs one full frame, so first-time work falls outside the timing.
// The timed loops then call the event system and the canvas drawing directly instead of running
// app frames, which keeps the other modules out of the figures. A benchmark must check ok before
// it uses the screen.
std::string FontPath() {
    for (std::string p : {std::string(JOY_DATA_DIR_DEFAULT) + "/fonts/Comfortaa-Bold.ttf",
                          std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")}) {
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

struct Screen200 {
    std::unique_ptr<engine::Application> app;
    // Both raw pointers are borrowed: they point into what app holds and must not be used after it
    // is reset. events stays null until the scene builder has run.
    engine::RenderModule* render = nullptr;
    engine::EventSystem* events = nullptr;
    bool ok = false;

    Screen200() {
        engine::Log::SetEchoEnabled(false);
        std::shared_ptr<engine::Font> font;
        if (std::string path = FontPath(); !path.empty())
            font = std::make_shared<engine::Font>(path);
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "UIBench";
        app = std::make_unique<engine::Application>(config);
        // This only registers the builder; events is filled in when the scene is built. The font
        // is captured by value, so the builder holds its own share of it, while this is a plain
        // pointer to the screen under construction.
        engine::SceneManager::Register(900, "UIBench", [this, font](engine::Scene& s) {
            events = s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
            engine::RectTransform* root = engine::CreateUIObject("Canvas");
            root->gameObject()->AddComponent<engine::Canvas>();
            root->gameObject()->AddComponent<engine::CanvasScaler>();
            root->gameObject()->AddComponent<engine::GraphicRaycaster>();
            for (int i = 0; i < 100; ++i) {
                engine::RectTransform* b =
                    engine::CreateUIObject("Button" + std::to_string(i), root);
                // Anchors and pivot all sit at the (0, 0) corner, so the anchored position below
                // is the distance between the canvas corner and the button's own corner.
                b->SetAnchors({0, 0}, {0, 0});
                b->SetPivot({0, 0});
                // Ten columns by ten rows. Button 37 is column 7, row 3, at x = 40 + 7 * 186 =
                // 1342 and y = 40 + 3 * 104 = 352. With a size of 170 x 90 the gaps are 16 and 14,
                // and the last button ends at 1884 x 1066, inside the 1920 x 1080 layout.
                b->SetAnchoredPosition({40.0f + (i % 10) * 186.0f, 40.0f + (i / 10) * 104.0f});
                b->SetSizeDelta({170, 90});
                b->gameObject()->AddComponent<engine::UIImage>()->color =
                    engine::Color(0.9f, 0.6f, 0.2f, 0.9f);
                b->gameObject()->AddComponent<engine::Button>();
                engine::RectTransform* t = engine::CreateUIObject("Text", b);
                // Anchors at opposite corners with a zero size delta make the text rectangle
                // follow the button's size.
                t->SetAnchors({0, 0}, {1, 1});
                t->SetSizeDelta({0, 0});
                auto* label = t->gameObject()->AddComponent<engine::Label>();
                label->font = font;
                label->text = "Item " + std::to_string(i);
                label->fontSize = 32;
                label->alignment = engine::TextAlign::Center;
                label->verticalAlignment = engine::TextVerticalAlign::Middle;
                // The text covers the whole button, so it is taken out of raycasts and the image
                // below it is the target.
                label->raycastTarget = false;
            }
        });
        app->AddModule(std::make_unique<engine::InputModule>());
        auto r = std::make_unique<engine::RenderModule>();
        render = r.get();
        app->AddModule(std::move(r));
        app->AddModule(std::make_unique<engine::UIModule>(*render));
        // The chain stops at the first failure, so the app is not started without a valid font.
        ok = font && font->IsValid() && app->Start();
        // Two fingers down on two buttons; they drag back and forth every frame.
        engine::Input::InjectTouch(1, {100, 60}, engine::TouchPhase::Began);
        engine::Input::InjectTouch(2, {700, 400}, engine::TouchPhase::Began);
        // The presses go through a full frame here, before the first Moved touch is injected.
        app->Frame(1.0 / 60.0);
    }
    ~Screen200() {
        app->Finish();
        app.reset();
    }

    int frame = 0;
    void MoveFingers() {
        // Frame 0 gives -15 and frame 1 gives +15, so the first finger swings between x = 85 and
        // 115. At the 1.5 scale from 1280 to 1920 that is 127.5 to 172.5, within column 0 (40 to
        // 210); the second finger covers 1027.5 to 1072.5, within column 5 (970 to 1140). The
        // fingers therefore keep moving without leaving their columns.
        float dx = (frame++ % 2) ? 15.0f : -15.0f;
        engine::Input::InjectTouch(1, {100 + dx, 60}, engine::TouchPhase::Moved);
        engine::Input::InjectTouch(2, {700 + dx, 400}, engine::TouchPhase::Moved);
        // No app frame runs in the timed loops, so the input frame is advanced by hand, after both
        // touches are injected and before the caller processes events.
        engine::Input::NewFrame();
    }
};

void BM_PointerDispatch(benchmark::State& state) {
    Screen200 s;
    if (!s.ok) return state.SkipWithError("font or scene missing");
    for (auto _ : state) {
        s.MoveFingers();
        s.events->Process();
    }
}
BENCHMARK(BM_PointerDispatch)->Unit(benchmark::kMicrosecond);

void BM_DrawUI(benchmark::State& state) {
    Screen200 s;
    if (!s.ok) return state.SkipWithError("font or scene missing");
    // Only the overlays are redrawn, onto the render module's current frame; no app frame runs
    // between iterations.
    for (auto _ : state) engine::Canvas::DrawOverlays(s.render->Frame());
}
BENCHMARK(BM_DrawUI)->Unit(benchmark::kMicrosecond);

void BM_DispatchAndDraw(benchmark::State& state) {
    Screen200 s;
    if (!s.ok) return state.SkipWithError("font or scene missing");
    for (auto _ : state) {
        // Touches, events, drawing: in this order, whatever the events change on the buttons is
        // there to be drawn in the same iteration.
        s.MoveFingers();
        s.events->Process();
        engine::Canvas::DrawOverlays(s.render->Frame());
    }
}
BENCHMARK(BM_DispatchAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

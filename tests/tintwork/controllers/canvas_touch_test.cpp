// Fingers on the canvas through the input module and the event system, as the device sends
// them: the user interface ignores touches while a finger draws, a resting finger keeps its
// stroke, and a drag into another camera's view ends its stroke there.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/controllers/canvas_stroke_target.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/controllers/tintwork_input_module.h"
#include "tintwork/support/canvas_fixture.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/utils/tintwork_raycaster.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Controllers::PhysicsTargetInputController;

namespace {

// The brush: counts its runs and keeps where each stroke ended.
class CountRuns : public Tintwork::Tools::FilterWithNextNode {
  public:
    int runs = 0;
    std::vector<glm::vec2> ends;
    const char* MenuPath() const override { return "Test/CountRuns"; }
    bool FilterBody(Tintwork::Tools::BrushContext& context) override {
        ++runs;
        if (context.IsLastPointInLine && !context.BasePoints().empty())
            ends.push_back(context.BasePoints().back().Position);
        return true;
    }
};

// A 1024 x 768 page seen by the canvas camera on the left three quarters of the 1280 x 720
// screen; a second camera over the same page without line settings (a preview) on the right
// quarter;
// a tool bar of the user interface (one button over the page's lower left corner), there
// before the canvas wakes.
class CanvasTouch : public tintworktest::CanvasFixture {
  protected:
    engine::Camera* camera = nullptr;
    PhysicsTargetInputController* input = nullptr;
    std::unique_ptr<Tintwork::Controllers::CanvasStrokeTarget> target;
    std::shared_ptr<Tintwork::Tools::Brush> brush = std::make_shared<Tintwork::Tools::Brush>();
    CountRuns* counter = nullptr;
    engine::GameObject* toolbar = nullptr;
    int clicks = 0;

    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
    }
    void SetUp() override {
        CanvasFixture::SetUp();
        counter = brush->Add<CountRuns>();
        brush->startFilter = counter;
        configure = [this](Tintwork::Controllers::CanvasController& canvas) {
            engine::Scene& s = *canvas.gameObject()->scene();
            toolbar = AddButtonLayer("Toolbar");
            camera = AddCamera(s, "CanvasCamera", {0, 0, 0.75f, 1}, {0, 0, -500});
            target = std::make_unique<Tintwork::Controllers::CanvasStrokeTarget>(&canvas);
            camera->gameObject()->AddComponent<Tintwork::Tools::LineConfig>()->brush = brush;
            input = camera->gameObject()->AddComponent<PhysicsTargetInputController>();
            input->canvas = target.get();
            AddCamera(s, "PreviewCamera", {0.75f, 0, 0.25f, 1}, {0, 0, -500});
            engine::GameObject* events = s.CreateGameObject("EventSystem");
            events->AddComponent<Tintwork::Controllers::TintworkInputModule>();
            events->AddComponent<engine::EventSystem>();
        };
        StartCanvas(std::make_shared<BlankPageConfig>(PagePath("sheets/touch", 1), 1024, 768));
        Step();
    }
    engine::Camera* AddCamera(engine::Scene& s, const char* name, engine::Rect rect,
                              glm::vec3 position) {
        engine::GameObject* object = s.CreateGameObject(name);
        object->transform()->SetPosition(position);
        auto* c = object->AddComponent<engine::Camera>();
        c->rect = rect;
        c->orthographicSize = 400;
        object->AddComponent<Tintwork::Utils::TintworkRaycaster>()->canvasController = canvas;
        return c;
    }
    // A screen-space layer of the user interface with one button at ButtonPoint().
    engine::GameObject* AddButtonLayer(const char* name) {
        engine::GameObject* layer = engine::CreateGameObject(name);
        layer->ReplaceTransform<engine::RectTransform>();
        layer->AddComponent<engine::Canvas>();
        layer->AddComponent<engine::CanvasScaler>();
        layer->AddComponent<engine::GraphicRaycaster>();
        engine::RectTransform* rt = engine::CreateUIObject("Button", layer->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({300, 100});
        rt->SetSizeDelta({200, 200});
        rt->gameObject()->AddComponent<engine::UIImage>();
        rt->gameObject()->AddComponent<engine::Button>()->onClick.Add([this] { ++clicks; });
        return layer;
    }
    // The button's middle: (400, 200) of the 1920 x 1080 layout on the 1280 x 720 screen.
    static glm::vec2 ButtonPoint() { return {400.0f * 720 / 1080, 200.0f * 720 / 1080}; }
    glm::vec2 Screen(glm::vec2 world) const {
        return glm::vec2(camera->WorldToScreenPoint({world, 0}));
    }

    void Down(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Began); }
    void Move(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Moved); }
    void Up(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Ended); }
    void TapButton(int id) {
        Down(id, ButtonPoint());
        Step();
        Up(id, ButtonPoint());
        Step();
    }
    // A finger down at the world point and dragged 40 screen pixels right over four frames.
    glm::vec2 StartDrag(int id, glm::vec2 world) {
        glm::vec2 p = Screen(world);
        Down(id, p);
        Step();
        for (int i = 0; i < 4; ++i) {
            p.x += 10;
            Move(id, p);
            Step();
        }
        return p;
    }
    std::vector<bool> UIRaycastersOn() const {
        std::vector<engine::GraphicRaycaster*> found;
        engine::SceneManager::GetActiveScene()->FindObjectsOfType(found);
        std::vector<bool> on;
        for (engine::GraphicRaycaster* r : found) on.push_back(r->enabled());
        return on;
    }
};

TEST_F(CanvasTouch, UserInterfaceIgnoresTouchesFromTheFirstStrokeToTheLastFingerLifted) {
    AddButtonLayer("Palette");  // made after the canvas woke
    Step();
    TapButton(3);
    ASSERT_EQ(clicks, 1);
    const glm::vec2 a = StartDrag(0, {-200, 100});
    const glm::vec2 b = StartDrag(1, {-200, -100});
    ASSERT_EQ(input->ContextByLineId.size(), 2u);
    EXPECT_EQ(UIRaycastersOn(), (std::vector<bool>{false, false}));
    AddButtonLayer("Popup");  // appears during the strokes
    Step();
    EXPECT_EQ(UIRaycastersOn(), (std::vector<bool>{false, false, false}));
    TapButton(3);
    EXPECT_EQ(clicks, 1);
    Up(0, a);
    Step();
    EXPECT_EQ(UIRaycastersOn(),
              (std::vector<bool>{false, false, false}));  // one finger still draws
    TapButton(3);
    EXPECT_EQ(clicks, 1);
    Up(1, b);
    Step();
    EXPECT_EQ(UIRaycastersOn(), (std::vector<bool>{true, true, true}));
    TapButton(3);
    EXPECT_EQ(clicks, 2);  // the topmost button
    EXPECT_EQ(input->strokesEnded, 2);
}

TEST_F(CanvasTouch, UserInterfaceSwitchedOffBeforeAStrokeStaysOff) {
    engine::GameObject* layer = toolbar;
    layer->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);  // the tool bar is put away
    Step();
    Up(0, StartDrag(0, {0, 0}));
    Step();
    EXPECT_EQ(input->strokesEnded, 1);
    EXPECT_EQ(UIRaycastersOn(), std::vector<bool>{false});
    // Destroyed during a stroke: nothing is left to switch back on.
    layer->GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);
    const glm::vec2 p = StartDrag(0, {0, 0});
    engine::Destroy(layer);
    Step();
    Up(0, p);
    Step();
    EXPECT_EQ(input->strokesEnded, 2);
}

TEST_F(CanvasTouch, AFingerRestingStillKeepsItsStrokeAndItsUpdates) {
    const glm::vec2 p = StartDrag(0, {0, 0});
    ASSERT_EQ(input->ContextByLineId.size(), 1u);
    const Tintwork::Tools::BrushContext* stroke = input->ContextByLineId.begin()->second.get();
    const int before = counter->runs;
    Step(30);                               // half a second without moving
    EXPECT_EQ(counter->runs, before + 30);  // one update a frame
    ASSERT_EQ(input->ContextByLineId.size(), 1u);
    EXPECT_EQ(input->ContextByLineId.begin()->second.get(), stroke);
    EXPECT_EQ(input->strokesEnded, 0);
    Up(0, p);
    Step();
    EXPECT_EQ(input->strokesEnded, 1);
    EXPECT_EQ(canvas->UndoManager()->EntryCount(), 2);  // the page's first entry and the stroke
}

TEST_F(CanvasTouch, ADragIntoAnotherCamerasViewEndsTheStrokeWhereItWasLastSeen) {
    glm::vec2 p = StartDrag(0, {100, 0});
    const float edge = camera->pixelRect().x + camera->pixelRect().width;
    while (p.x < edge - 1) {  // up to the last pixel of the canvas camera's view
        p.x = std::min(p.x + 40, edge - 1);
        Move(0, p);
        Step();
    }
    const glm::vec2 last = p;
    ASSERT_EQ(input->ContextByLineId.size(), 1u);
    Move(0, {edge + 20, p.y});  // into the preview camera's view
    Step();
    EXPECT_TRUE(input->ContextByLineId.empty());
    EXPECT_EQ(input->strokesEnded, 1);
    ASSERT_EQ(counter->ends.size(), 1u);
    const glm::vec2 seen = glm::vec2(camera->ScreenToWorldPoint({last, 0}));
    EXPECT_NEAR(counter->ends[0].x, seen.x, 0.01f);
    EXPECT_NEAR(counter->ends[0].y, seen.y, 0.01f);
    EXPECT_EQ(canvas->UndoManager()->EntryCount(), 2);
    for (int i = 2; i <= 6;
         ++i) {  // on through the preview, which has no line settings: no new stroke
        Move(0, {edge + 20.0f * i, p.y});
        Step();
    }
    EXPECT_TRUE(input->ContextByLineId.empty());
    Up(0, {edge + 120, p.y});
    Step();
    EXPECT_EQ(input->strokesEnded, 1);
    EXPECT_EQ(canvas->UndoManager()->EntryCount(), 2);
}

}  // namespace

#pragma once
// A headless engine with input, UI and rendering modules, an EventSystem and one screen
// overlay canvas scaled from 1920 x 1080, plus helpers to build controls and to touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "support/engine_fixture.h"

namespace uitest {

// Writes every pointer event it gets into a shared log as "<name>:<event>[<pointer>]".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    std::vector<std::string>* log = nullptr;
    bool useOn = false;  // marks every event used

    void Note(const char* what, engine::PointerEventData& e) {
        if (log)
            log->push_back(gameObject()->name + ":" + what + "[" + std::to_string(e.pointerId) +
                           "]");
        if (useOn) e.Use();
    }
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }
};

class UIFixture : public enginetest::EngineFixture {
  protected:
    engine::Canvas* canvas = nullptr;
    engine::RenderModule* render = nullptr;

    // Starts at width x height with the scene from `build` plus a canvas and an event system.
    void StartUI(int width = 1920, int height = 1080) {
        engine::AppConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.startScene = "Test";
        auto user = build;
        engine::SceneManager::Register(1000, "Test", [this, user](engine::Scene& s) {
            engine::GameObject* es = s.CreateGameObject("EventSystem");
            es->AddComponent<engine::EventSystem>();
            engine::RectTransform* rt = engine::CreateUIObject("Canvas");
            canvas = rt->gameObject()->AddComponent<engine::Canvas>();
            rt->gameObject()->AddComponent<engine::CanvasScaler>();
            rt->gameObject()->AddComponent<engine::GraphicRaycaster>();
            if (user) user(s);
        });
        app = NewApplication(config);
        app->AddModule(std::make_unique<engine::InputModule>());
        auto renderModule = std::make_unique<engine::RenderModule>();
        render = renderModule.get();
        app->AddModule(std::move(renderModule));
        app->AddModule(std::make_unique<engine::UIModule>(*render));
        ASSERT_TRUE(app->Start());
        Step();
    }

    engine::RectTransform* Root() { return canvas->rectTransform(); }

    // A coloured image at a rectangle of the 1920 x 1080 layout (anchors and pivot at the
    // lower left, so x, y is its lower left corner).
    engine::UIImage* AddImage(const std::string& name, float x, float y, float w, float h,
                              engine::Transform* parent = nullptr,
                              engine::Color color = engine::Color::White()) {
        engine::RectTransform* rt = engine::CreateUIObject(name, parent ? parent : Root());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        auto* image = rt->gameObject()->AddComponent<engine::UIImage>();
        image->color = color;
        return image;
    }

    void Down(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Began); }
    void Move(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Moved); }
    void Up(int id, glm::vec2 p) { engine::Input::InjectTouch(id, p, engine::TouchPhase::Ended); }
    void Tap(glm::vec2 p, int id = 0) {
        Down(id, p);
        Step();
        Up(id, p);
        Step();
    }
    engine::Color32 Pixel(int x, int y) { return render->FrameImage().At(x, y); }
};

}  // namespace uitest

#pragma once
// Small components that connect buttons, toggles and tap targets to the line settings, the
// canvas and its history, the scenes and the screen. Each acts when its object is tapped, or
// on the control it finds on its own object when it starts.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/toggle.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::UIControllers {

// Makes `brush` the line settings' brush when tapped and remembers its name in the preference
// store under the name of the line settings' object. When it wakes on an object with a toggle,
// the toggle shows whether this brush is the remembered one (or, with nothing remembered, the
// line settings' current brush), and a remembered brush is put back on the line settings.
class ChangeBrushOnClickController : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Ref<Tools::LineConfig> lineConfig;
    std::shared_ptr<Tools::Brush> brush;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Sets the line settings' colour (RGB and alpha, HSV recomputed) when tapped.
class ChangeColorOnClickController : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Ref<Tools::LineConfig> lineConfig;
    engine::Color color = engine::Color::White();

    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Sets the line settings' pattern texture when tapped.
class ChangeLineTextureOnClickController : public engine::Component,
                                           public engine::IPointerClickHandler {
  public:
    engine::Ref<Tools::LineConfig> lineConfig;
    std::shared_ptr<engine::Texture> texture;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// The button on its object undoes (or redoes) on the canvas's history, and is interactable
// exactly while there is something to undo (redo) on an active page.
class HistoryButtonController : public engine::Component {
  public:
    engine::Ref<Controllers::CanvasController> canvas;
    engine::Ref<engine::Button> button;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    virtual bool Available(const Controllers::CanvasController& c) const = 0;
    virtual void Act(Controllers::CanvasController& c) const = 0;
};

class UndoActiveButtonController : public HistoryButtonController {
  protected:
    bool Available(const Controllers::CanvasController& c) const override { return c.HasUndo(); }
    void Act(Controllers::CanvasController& c) const override;
};

class RedoActiveButtonController : public HistoryButtonController {
  protected:
    bool Available(const Controllers::CanvasController& c) const override { return c.HasRedo(); }
    void Act(Controllers::CanvasController& c) const override;
};

// Shows the target graphic of the toggle on its object while the toggle is off and hides it
// while it is on (a picture that gives way to the "selected" look).
class DisableToggleGraphicThenOn : public engine::Component {
  public:
    engine::Ref<engine::Toggle> toggle;

    void Start() override;
    void OnDestroy() override;
};

// The button on its object switches full screen on and off.
class FullScreenButtonController : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Button> button;
};

// Forgets the chosen page and opens the scene `sceneName` when tapped.
class OpenSceneOnClickController : public engine::Component, public engine::IPointerClickHandler {
  public:
    std::string sceneName;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Opens `pageConfig` on the canvas when tapped.
class SetActivePageconfig : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Ref<Controllers::CanvasController> tintworkCanvas;
    std::shared_ptr<Canvas::Configs::IPageConfig> pageConfig;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace Tintwork::UIControllers

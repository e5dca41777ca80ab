/*
 * Turns taps and control events into changes of the line settings, the canvas, the scene or the
 * screen. Tap targets act directly in OnPointerClick, while the button and toggle components
 * register a callback in Start under their own address as owner and remove it by that owner in
 * OnDestroy. References are tested before use, so a component with an unset link does nothing when
 * tapped.
 */
#include "tintwork/ui_controllers/click_controllers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/services/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/history/undo_manager.h"

namespace Tintwork::UIControllers {

void ChangeBrushOnClickController::Awake() {
    if (!lineConfig) engine::Log::Error("LineConfig must be provided", gameObject());
    if (!brush) engine::Log::Error("Brush could not be null here", gameObject());
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle || !lineConfig || !brush) return;
    // The key is the name of the line settings' object, so all brush buttons of one tool share one
    // entry, and tools whose objects have different names keep separate choices.
    const std::string stored = engine::PlayerPrefs::GetString(lineConfig->gameObject()->name);
    if (stored.empty()) {
        toggle->SetIsOn(brush == lineConfig->brush);
        return;
    }
    // The stored choice is matched by name, whereas the case above compares the brush objects
    // themselves. With "Pencil" stored, the button for "Marker" turns its toggle off and leaves
    // the line settings alone; only the matching button writes the brush.
    const bool chosen = brush->name == stored;
    toggle->SetIsOn(chosen);
    if (chosen) lineConfig->brush = brush;
}

void ChangeBrushOnClickController::OnPointerClick(engine::PointerEventData&) {
    if (!lineConfig || !brush) return;
    lineConfig->brush = brush;
    engine::PlayerPrefs::SetString(lineConfig->gameObject()->name, brush->name);
    engine::PlayerPrefs::Save();
}

void ChangeColorOnClickController::Start() {
    if (!lineConfig) engine::Log::Error("LineConfig must be provided", gameObject());
}

void ChangeColorOnClickController::OnPointerClick(engine::PointerEventData&) {
    if (!lineConfig) return;
    // The fields are assigned directly, not through the setters, so HSV is computed once, from the
    // complete new RGB. Without the final call it would still describe the previous colour.
    auto& c = lineConfig->color;
    c.alpha = color.a;
    c.r = color.r;
    c.g = color.g;
    c.b = color.b;
    c.UpdateHSVBaseOnRGB();
}

void ChangeLineTextureOnClickController::OnPointerClick(engine::PointerEventData&) {
    if (lineConfig) lineConfig->texture = texture;
}

void HistoryButtonController::Start() {
    if (!canvas)
        engine::Log::Error("you have to provide link to the Canvas for this component",
                           gameObject());
    button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.Add(
        [this] {
            // Tested again at click time, since the canvas or its undo manager may be absent by
            // then even though the callback was registered.
            if (canvas && canvas->UndoManager()) Act(*canvas);
        },
        this);
    // Greyed out (or not) from the first frame the button is seen.
    button->interactable = canvas && Available(*canvas);
}

void HistoryButtonController::Update() {
    // Polled every frame, so the button follows history changes from any source, such as a new
    // stroke, without being notified of them.
    if (button) button->interactable = canvas && Available(*canvas);
}

void HistoryButtonController::OnDestroy() {
    // The callback captures this component, so it must be gone before the component is, or a later
    // click would call into a destroyed object.
    if (button) button->onClick.RemoveOwner(this);
}

// Through the canvas, which saves the painting as the step leaves it.
void UndoActiveButtonController::Act(Controllers::CanvasController& c) const {
    c.Undo();
}
void RedoActiveButtonController::Act(Controllers::CanvasController& c) const {
    c.Redo();
}

void DisableToggleGraphicThenOn::Start() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    toggle->onValueChanged.Add(
        [this](bool on) {
            // The graphic's whole object is switched, with the state inverted: on = true
            // deactivates it, on = false activates it.
            if (toggle && toggle->targetGraphic)
                toggle->targetGraphic->gameObject()->SetActive(!on);
        },
        this);
}

void DisableToggleGraphicThenOn::OnDestroy() {
    if (toggle) toggle->onValueChanged.RemoveOwner(this);
}

void FullScreenButtonController::Start() {
    button = GetComponent<engine::Button>();
    // The current mode is read at each click, so the switch stays right when full screen was
    // changed elsewhere. The callback captures nothing; the owner is passed only so that OnDestroy
    // can remove it.
    if (button)
        button->onClick.Add([] { engine::Screen::SetFullScreen(!engine::Screen::IsFullScreen()); },
                            this);
}

void FullScreenButtonController::OnDestroy() {
    if (button) button->onClick.RemoveOwner(this);
}

void OpenSceneOnClickController::OnPointerClick(engine::PointerEventData&) {
    // Cleared before the load, so the opened scene doesn't find the page chosen earlier.
    Canvas::AppData::SelectedPageConfig().reset();
    engine::SceneManager::LoadScene(sceneName);
}

void SetActivePageconfig::OnPointerClick(engine::PointerEventData&) {
    if (tintworkCanvas) tintworkCanvas->SetActivePageConfig(pageConfig);
}

}  // namespace Tintwork::UIControllers

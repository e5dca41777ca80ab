/*
 * Puts together a fixed scene in code: a tagged camera, an event system, and a canvas holding a
 * button with a label. Taps on the button's image reach its click listener, which counts them and
 * publishes the total to the report.
 */
#include "engine/ui/ui_sample_scene.h"

#include <memory>

#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void BuildUISampleScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.45f);

    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    root->gameObject()->AddComponent<GraphicRaycaster>();

    RectTransform* buttonRect = CreateUIObject("PressMe", root);
    buttonRect->SetSizeDelta({480, 160});
    buttonRect->SetAnchoredPosition({0, -120});
    // Having no sprite, the image is a plain colour drawn by UISolidShader.
    buttonRect->gameObject()->AddComponent<UIImage>()->color = Color(1.0f, 0.75f, 0.2f);
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    // The count is shared with the listener, which holds its own reference, so it outlives this
    // function.
    auto clicks = std::make_shared<int>(0);
    // Publishing zero first means that a run without clicks still reports the figure; the first
    // click then publishes 1.
    Report::Publish("ui.sample.clicks", 0.0);
    button->onClick.Add(
        [clicks] { Report::Publish("ui.sample.clicks", static_cast<double>(++*clicks)); });

    RectTransform* labelRect = CreateUIObject("Text", buttonRect);
    // Anchors at opposite corners with no extra size make the label fill the button, whatever size
    // the button has.
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelRect->gameObject()->AddComponent<Label>();
    label->text = "Press me";
    label->fontSize = 64;
    label->color = Color(0.25f, 0.15f, 0.05f);
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;
    // The label covers the whole button, so it is left out of raycasts and presses on the text
    // land on the button's image.
    label->raycastTarget = false;
}

}  // namespace engine

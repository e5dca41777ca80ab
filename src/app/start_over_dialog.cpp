/*
 * Asks before a page is cleared and animates both the question and its answer. MakeStartOverDialog
 * builds the views and hooks their clicks to one StartOverDialog component, which sits on an
 * object of its own so that it keeps updating while the question is hidden. Keep and StartOver
 * both leave through Hide; StartOver then clears the canvas and sends the ball off. The dim
 * object's active flag is the state they share, and with a canvas group it stays set until the
 * fade-out has ended.
 */
#include "app/start_over_dialog.h"

#include "app/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"
#include "shell/press_feedback.h"
#include "tintwork/controllers/canvas_controller.h"

using engine::Color;
using glm::vec2;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

engine::Button* BigPicture(const std::string& name, engine::Transform* parent,
                           const std::string& art, vec2 at, std::function<void()> onClick) {
    return scenekit::MakePictureButton(name, parent, art, {0.5f, 0.5f}, at, 300,
                                       std::move(onClick));
}

}  // namespace

void StartOverDialog::Start() {
    if (dialog) dialog->SetActive(false);
    if (ball) ball->gameObject()->SetActive(false);
}

// Still true while Hide's fade runs, so an Ask during that time is ignored.
bool StartOverDialog::Asking() const {
    return dialog && dialog->activeSelf();
}

void StartOverDialog::Ask() {
    if (!dialog || Asking()) return;
    dialog->SetActive(true);
    pop.Kill();
    fade.Kill();
    if (box) {
        box->SetLocalScale({0.2f, 0.2f, 1});
        pop = engine::DOScale(box.Get(), 1.0f, kPopTime)
                  .SetEase(engine::Ease::OutBack)
                  .SetUpdate(true);
    }
    if (group) {
        group->alpha = 0;
        fade = engine::DOFade(group.Get(), 1.0f, kPopTime).SetUpdate(true);
    }
}

void StartOverDialog::Hide() {
    if (!Asking()) return;
    pop.Kill();
    fade.Kill();
    // The completion callback takes this Ref by value, not `this`, so it can test the view even if
    // the component has gone.
    engine::Ref<engine::GameObject> view = dialog;
    if (box)
        pop = engine::DOScale(box.Get(), 0.2f, kPopTime * 0.7f)
                  .SetEase(engine::Ease::InBack)
                  .SetUpdate(true);
    // The fade takes 0.3 * 0.7 = 0.21 s, as long as the box's shrinking, and only its end switches
    // the object off. Without a group there is no fade to wait for.
    if (group)
        fade =
            engine::DOFade(group.Get(), 0.0f, kPopTime * 0.7f).SetUpdate(true).OnComplete([view] {
                if (view) view->SetActive(false);
            });
    else
        dialog->SetActive(false);
    // Taken at once: no tap reaches the pictures while they go.
    if (group) group->blocksRaycasts = false;
}

void StartOverDialog::Keep() {
    Hide();
}

// Asking is not checked: a call clears the page even when no question is showing.
void StartOverDialog::StartOver() {
    Hide();
    if (canvas) canvas->ClearCanvas();
    PlaySound("SheetNew");
    engine::Report::Publish("sheetsStartedOver", engine::Report::Number("sheetsStartedOver") + 1);
    // The old painting, crumpled, flies off to the button that started it.
    if (!ball) return;
    ball->gameObject()->SetActive(true);
    ball->SetAnchoredPosition({0, 0});
    ball->SetLocalScale({1.4f, 1.4f, 1});
    // A flight still under way from an earlier start-over is stopped; its completion would
    // otherwise hide the ball in the middle of the new flight.
    fly.Kill();
    shrink.Kill();
    vec2 to{-700, 420};
    if (button && ball->Parent()) {
        // Read at each start-over, so the aim follows wherever the layout has put the button. The
        // local point is used as an anchored position, which fits while the parent's origin lies
        // at the ball's centred anchor.
        const glm::vec3 w = button->WorldPointOf({0.5f, 0.5f});
        const glm::vec3 local = ball->Parent()->InverseTransformPoint(w);
        to = vec2(local);
    }
    engine::Ref<engine::GameObject> flying(ball->gameObject());
    fly =
        engine::DOAnchorPos(ball.Get(), to, kFlyTime).SetEase(engine::Ease::InQuad).SetUpdate(true);
    shrink = engine::DOScale(ball.Get(), 0.3f, kFlyTime)
                 .SetEase(engine::Ease::InQuad)
                 .SetUpdate(true)
                 .OnComplete([flying] {
                     if (flying) flying->SetActive(false);
                 });
}

void StartOverDialog::Update() {
    // Hide turns raycasts off and they come back here, once the fade-in has ended. The test on
    // `fade` also keeps them off while a fade-out runs.
    if (group && Asking() && fade.IsActive() == false) group->blocksRaycasts = true;
    if (Asking() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Keep();
}

StartOverDialog* MakeStartOverDialog(engine::Transform* root,
                                     Tintwork::Controllers::CanvasController* canvas) {
    auto* dialog =
        root->gameObject()->scene()->CreateGameObject("StartOver")->AddComponent<StartOverDialog>();
    dialog->canvas = canvas;
    // The click handlers hold this Ref and test it, so a click after the component is gone does
    // nothing.
    engine::Ref<StartOverDialog> ref(dialog);

    engine::Button* newSheet =
        scenekit::MakeButton("NewSheet", root, "", Color::White(), {0, 0}, {0, 0}, {90, 90}, [ref] {
            if (ref) ref->Ask();
        });
    auto* image = newSheet->GetComponent<engine::UIImage>();
    image->sprite = scenekit::UIPicture("art/coloring/Button_NewSheet.png");
    image->preserveAspect = true;
    newSheet->transition = engine::Selectable::Transition::None;
    newSheet->gameObject()->AddComponent<PressFeedback>();
    dialog->button = newSheet->transform()->GetComponent<engine::RectTransform>();

    // The paper ball, over the page while it flies.
    engine::UIImage* ball =
        scenekit::MakeImage("PaperBall", root, scenekit::UIPicture("art/coloring/PaperBall.png"),
                            Color::White(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    ball->raycastTarget = false;
    dialog->ball = ball->transform()->GetComponent<engine::RectTransform>();

    // The question: a soft dim over everything (a tap on it keeps the painting) and the two
    // pictures, keeping on the left.
    engine::UIImage* dim =
        scenekit::MakeImage("StartOverDim", root, nullptr, Color{0.20f, 0.14f, 0.24f, 0.55f},
                            {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim->rectTransform()->SetAnchors({0, 0}, {1, 1});  // over the whole canvas, whatever its shape
    // With stretched anchors this size is added to the canvas's own: 40 more each way, 20 past
    // each edge.
    dim->rectTransform()->SetSizeDelta({40, 40});
    auto* dimButton = dim->gameObject()->AddComponent<engine::Button>();
    dimButton->transition = engine::Selectable::Transition::None;
    dimButton->onClick.Add([ref] {
        if (ref) ref->Keep();
    });
    dialog->dialog = dim->gameObject();
    dialog->group = dim->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* box =
        scenekit::MakeRect("StartOverBox", dim->transform(), {0.5f, 0.5f}, {0, 0}, {860, 420});
    // The card takes no raycasts, so a tap on it between the pictures falls through to the dim and
    // counts as keeping.
    scenekit::MakeImage("StartOverCard", box, nullptr, Color{1.0f, 0.96f, 0.90f, 1.0f},
                        {0.5f, 0.5f}, {0, 0}, {860, 420})
        ->raycastTarget = false;
    // The pictures are 300 wide, so centres at -200 and 200 put them at -350 to -50 and 50 to 350:
    // 100 apart, and 80 from the card's edges at 430.
    BigPicture("KeepPainting", box, "art/coloring/Choice_Keep.png", {-200, 0}, [ref] {
        if (ref) ref->Keep();
    });
    BigPicture("StartOverPainting", box, "art/coloring/Choice_StartOver.png", {200, 0}, [ref] {
        if (ref) ref->StartOver();
    });
    dialog->box = box;
    return dialog;
}

/*
 * Builds the calm night screen and the grown-up's way out of it. BuildBreakScene lays out the sky
 * under a fading CanvasGroup, hands the group, moon and stars to BreakSky for animation, then adds
 * the hold button and, on a canvas of its own, the gate. Holding the button opens the gate;
 * passing the gate lifts the limit and loads the menu. BuildBreakCover makes just a camera in the
 * same night colour, so the change to the full break begins from a matching background.
 */
#include "app/break_scene.h"

#include <cmath>
#include <string>

#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/menu_settings.h"
#include "app/play_time.h"
#include "app/scene_kit.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/audio_manager.h"
#include "shell/gate_manager.h"
#include "shell/long_click_button.h"
#include "shell/press_feedback.h"

using engine::Color;
using glm::vec2;

namespace {

// The smallest control of the break and its gate (the canvases keep it 9 mm at least).
constexpr float kBreakPressSize = 130;
const Color kCream{1.0f, 0.965f, 0.898f, 1.0f};

// The night comes in slowly and then breathes: the picture bobs, the stars twinkle.
class BreakSky : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> moon;
    std::vector<engine::Ref<engine::UIImage>> stars;

    void Start() override {
        // Read once, before Update moves the moon, so each bob is measured from a fixed place and
        // the offsets do not pile up.
        if (moon) rest = moon->anchoredPosition();
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play("GateRest");
        engine::Report::Publish("timeLimitReached", 1.0);
    }
    void Update() override {
        // Unscaled, so the fade and the movement go on even when the time scale is zero.
        t += engine::Time::unscaledDeltaTime();
        // Example: 0.6 s in, alpha is 0.5; from 1.2 s on it stays at 1.
        if (group) group->alpha = std::min(1.0f, t / 1.2f);
        if (moon) moon->SetAnchoredPosition(rest + vec2(0, 10.0f * std::sin(t * 1.3f)));
        // Alpha swings between 0.10 and 1.00; the 1.7 radians added per index keep the stars from
        // twinkling in step.
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) stars[i]->color.a = 0.55f + 0.45f * std::sin(t * 2.1f + i * 1.7f);
    }

  private:
    float t = 0;
    vec2 rest{0};
};

}  // namespace

void BuildBreakCover(engine::Scene& scene) {
    // The play-time module opens the break at the end of this frame.
    scenekit::MakeCamera(scene, "BreakCoverCamera", {0, 0, -10}, kBreakNight);
}

void BuildBreakScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "BreakCamera", {0, 0, -10}, kBreakNight);
    engine::Canvas* overlay = scenekit::MakeOverlayCanvas(scene, "BreakUI", 10, kBreakPressSize);
    engine::Transform* root = overlay->transform();

    engine::RectTransform* sky =
        scenekit::MakeRect("Night", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* group = sky->gameObject()->AddComponent<engine::CanvasGroup>();
    // Starts clear, so the full picture does not flash up before BreakSky's first Update sets the
    // fade.
    group->alpha = 0;
    auto* behaviour = sky->gameObject()->AddComponent<BreakSky>();
    behaviour->group = group;
    const vec2 starsAt[] = {{-760, 380}, {-520, 150}, {-800, -260}, {640, 400},
                            {820, 120},  {560, -300}, {-300, 440},  {300, 470}};
    int n = 0;
    for (vec2 at : starsAt) {
        engine::UIImage* star = scenekit::MakeImage("Star" + std::to_string(n++), sky, nullptr,
                                                    kCream, {0.5f, 0.5f}, at, {10, 10});
        star->raycastTarget = false;
        behaviour->stars.emplace_back(star);
    }
    engine::UIImage* moon =
        scenekit::MakeImage("SleepingMoon", sky, scenekit::UIPicture("art/ui/Break_Moon.png"),
                            Color::White(), {0.5f, 0.5f}, {0, 120}, {700, 525});
    moon->raycastTarget = false;
    behaviour->moon = moon->transform()->GetComponent<engine::RectTransform>();
    scenekit::MakeLabel("BreakTitle", sky, "Time for a break!", 100, {0.5f, 0.5f}, {0, -230},
                        {1600, 130}, kCream);
    scenekit::MakeLabel("BreakText", sky, "Let's rest our eyes and play again later", 50,
                        {0.5f, 0.5f}, {0, -340}, {1600, 80}, Color{0.86f, 0.83f, 0.97f, 1});

    // The grown-ups button, held as in the menu, and the gate behind it.
    engine::Canvas* gateCanvas =
        scenekit::MakeOverlayCanvas(scene, "BreakGateUI", 20, kBreakPressSize);
    GateManager* gate = MakeGateDialog(gateCanvas->transform(), MenuSettings::Load());
    engine::Ref<GateManager> gateRef(gate);
    gate->onPassed.Add([gateRef] {
        if (gateRef) gateRef->CancelGate();
        // Lift has to come before LoadScene: a scene opened while the break is still due gets the
        // cover instead of its own content, and the passed gate would lead straight back here.
        PlayTime::Lift();
        MemoryBetweenScenes::prevScene() = std::string(kBreakSceneName);
        engine::SceneManager::LoadScene(kMenuSceneIndex);
    });
    // A child of root and not of the night, so the sky's CanvasGroup does not fade it and it can
    // be seen from the start.
    engine::UIImage* button = scenekit::MakeImage("GrownUpsButton", root,
                                                  scenekit::UIPicture("art/ui/Button_GrownUps.png"),
                                                  Color::White(), {1, 0}, {-40, 40}, {130, 130});
    engine::UIImage* ring = scenekit::MakeImage("GrownUpsHold", button->transform(),
                                                scenekit::UIPicture("art/menu/HoldRing.png"),
                                                Color::White(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    // The ring is wider than the button, 160 against 130, and lies over it; as a raycast target it
    // would catch presses meant for the button.
    ring->raycastTarget = false;
    ring->type = engine::UIImage::Type::Filled;
    ring->fillMethod = engine::UIImage::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0;
    auto* hold = button->gameObject()->AddComponent<LongClickButton>();
    hold->holdTime = MenuTuning::kHoldSeconds;
    hold->fillImage = ring;
    engine::Ref<engine::GameObject> gateObject(gate->gameObject());
    // Another hold while the gate is open changes nothing. The Ref is tested because the gate may
    // be gone by the time the event fires.
    hold->clickEvent.Add([gateObject] {
        if (gateObject && !gateObject->activeSelf()) gateObject->SetActive(true);
    });
    button->gameObject()->AddComponent<PressFeedback>();
}

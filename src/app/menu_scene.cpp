#include "app/menu_scene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/character_sets.h"
#include "app/game_content.h"
#include "app/game_start.h"
#include "app/menu_settings.h"
#include "app/page_picker_scene.h"
#include "app/parents_corner_scene.h"
#include "app/scene_kit.h"
#include "arcade/assign_difficulty.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/resources.h"
#include "engine/scene2d/sorting_layer.h"
#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/services/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/world_display_debug.h"
#include "shell/audio_manager.h"
#include "shell/baby_sis_popup.h"
#include "shell/baby_sister_unlock.h"
#include "shell/gate_manager.h"
#include "shell/long_click_button.h"
#include "shell/menu_scene_manager.h"
#include "shell/press_feedback.h"
#include "shell/rotating_beams.h"
#include "shell/sister_progress.h"
#include "shell/speed_select_panel.h"
#include "shell/unicorn_select.h"

namespace {

using engine::Color;
using engine::GameObject;
using glm::vec2;

const std::vector<std::string> kMenuLayers = {"Background", "Default", "Menu", "Popups", "Effects"};
constexpr vec2 kScreen{1920, 1080};
constexpr float kUnitsPerPixel =
    1.0f / 108.0f;  // 1920 x 1080 reference pixels over 17.8 x 10 units
// The smallest button of the menu's sheets (the grown-ups button and the gate's close key):
// the view keeps it at least 9 mm across.
constexpr float kMenuPressSize = 130;
// The sheets hang from a point 70% up, so resting at y 2 they cover the screen.
constexpr vec2 kSheetPivot{0.5f, 0.7f};
constexpr vec2 kDimSize{8000, 8000};  // wider and taller than any window shape
// The top of the burrow picture's sky, so that the sheet's edge never shows against it.
constexpr Color kMenuColor{0.624f, 0.847f, 0.961f, 1.0f};
constexpr Color kDim{0.16f, 0.12f, 0.25f, 0.0f};  // faded to half alpha behind a notice
constexpr Color kPlum{0.29f, 0.21f, 0.34f, 1.0f};

std::string MenuArt(const std::string& name) {
    return "art/menu/" + name + ".png";
}

// The celebration's pictures are drawn from area-averaged copies at their size on this screen,
// point-sampled: once the box has popped in they are copied texel for pixel, and the turning
// light samples its small copy for a fraction of walking the full texture at an angle.
constexpr float kBeamsSize = 800;  // the picture's own size
std::shared_ptr<engine::Sprite> ScreenSized(const std::string& path, vec2 referenceSize) {
    auto sprite = scenekit::UIPicture(path);
    const float scale = static_cast<float>(engine::Screen::Height()) / kScreen.y;
    const int w = static_cast<int>(referenceSize.x * scale + 0.5f),
              h = static_cast<int>(referenceSize.y * scale + 0.5f);
    if (!sprite || w <= 0 || h <= 0) return sprite;
    auto copy = engine::SpriteScaleCache::Get(*sprite, w, h);
    if (!copy) return sprite;
    return engine::Sprite::Create(copy, {0.5f, 0.5f}, static_cast<float>(w) / referenceSize.x);
}

engine::Canvas* Sheet(engine::Scene& scene, const std::string& name, const std::string& layer,
                      int order, float y) {
    engine::Canvas* canvas =
        scenekit::MakeWorldCanvas(scene, name, kScreen, kUnitsPerPixel, {0, y, 0}, kSheetPivot);
    canvas->SetSortingLayerName(layer);
    canvas->sortingOrder = order;
    return canvas;
}

// A picture button with the menu's press answer: a sound and a dip.
engine::Button* PictureButton(const std::string& name, engine::Transform* parent,
                              const std::string& picture, vec2 position, vec2 size,
                              std::function<void()> onClick,
                              const std::string& sound = "ButtonTap") {
    engine::Button* button = scenekit::MakeButton(name, parent, "", Color::White(), {0.5f, 0.5f},
                                                  position, size, std::move(onClick));
    auto* image = button->GetComponent<engine::UIImage>();
    image->sprite = scenekit::UIPicture(MenuArt(picture));
    image->preserveAspect = true;
    button->gameObject()->AddComponent<PressFeedback>()->soundName = sound;
    return button;
}

engine::UIImage* Dim(const std::string& name, engine::Transform* parent) {
    engine::UIImage* dim =
        scenekit::MakeImage(name, parent, nullptr, kDim, {0.5f, 0.5f}, {0, 0}, kDimSize);
    return dim;
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

// A dimmed background that closes its panel on a tap beside it: the tap sounds like a button's.
void CloseOnTapBeside(GameObject* dim, std::function<void()> close) {
    auto* button = dim->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    button->onClick.Add([close = std::move(close)] {
        PlaySound("ButtonTap");
        close();
    });
}

// Marks the chosen character: the golden ring behind its choice, its picture on the menu's
// character button, and a present on the baby sister's choice while she is still to be earned.
class CharacterChoiceView : public engine::Component {
  public:
    struct Choice {
        std::string setName;
        std::string picturePrefix;
        engine::Ref<engine::RectTransform> button;
    };
    std::vector<Choice> choices;
    engine::Ref<engine::RectTransform> highlight;
    engine::Ref<engine::UIImage> menuPicture;
    engine::Ref<GameObject> sisterLock;

    void Update() override {
        const MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
        const std::string chosen = memory ? memory->SelectedUnicornName() : std::string();
        if (!shownOnce || chosen != shown) {
            shownOnce = true;
            shown = chosen;
            chosenButton = {};
            for (const Choice& c : choices) {
                if (c.setName != chosen || !c.button) continue;
                chosenButton = c.button;
                if (highlight) highlight->SetAnchoredPosition(c.button->anchoredPosition());
                if (menuPicture)
                    menuPicture->sprite = scenekit::UIPicture(MenuArt("Choice_" + c.picturePrefix));
            }
        }
        if (sisterLock) {
            const bool locked = engine::PlayerPrefs::GetInt("BabySisTrigger") != 1;
            if (sisterLock->activeSelf() != locked) sisterLock->SetActive(locked);
        }
    }

    // After the tweens have moved the choices: the ring pops in and out with its choice,
    // never around an empty place.
    void LateUpdate() override {
        if (highlight)
            highlight->SetLocalScale(chosenButton ? chosenButton->LocalScale()
                                                  : glm::vec3(0, 0, 1));
    }

  private:
    std::string shown;
    bool shownOnce = false;
    engine::Ref<engine::RectTransform> chosenButton;
};

const char* CheerOf(const std::string& setName) {
    if (setName == "Tavro") return "Tavro_Noice";
    if (setName == "LilSis") return "LilSis";
    if (setName == "Snuffin") return "Snuffin_Bark";
    if (setName == "Fennick") return "Fennick_Bark";
    return "Zimmi_Noice";
}

// The menu at any window shape. The sheets are laid out for 16:9; a narrower window (4:3,
// portrait) widens the camera's view until the whole width of the sheets shows, so no button
// is cut; the environment then goes on above (the camera's colour is its sky) and below (a
// band of its ground colour), and in a wider window its mirrored copies go on at the sides.
// The slides go far enough down to leave the taller view. On a screen so small (or dense) that
// the whole sheet would show its smallest button (kMenuPressSize) under 9 mm, the view comes
// nearer instead, and the buttons near the sheets' edges move in to stay whole in it.
class MenuViewFit : public engine::Component {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<MenuSceneManager> manager;
    engine::Ref<engine::ParticleSystem>
        confetti;  // falls from the view's top edge, across its width
    // Buttons near the sheets' edges and their places on the 1920 x 1080 layout.
    struct EdgeButton {
        engine::Ref<engine::RectTransform> rect;
        vec2 place;
        vec2 shown{1e9f, 1e9f};
    };
    std::vector<EdgeButton> edgeButtons;

    static float OrthographicSize(float aspect, float screenHeight) {
        const float whole = aspect > 0
                                ? std::max(kRestSize, 0.5f * kScreen.x * kUnitsPerPixel / aspect)
                                : kRestSize;
        // Screen pixels per sheet pixel are screenHeight / (2 * size / kUnitsPerPixel).
        const float press = engine::CanvasScaler::PressScale(kMenuPressSize);
        const float nearest = press > 0 ? screenHeight * kUnitsPerPixel / (2 * press) : whole;
        return std::min(whole, nearest);
    }
    // Low enough that the sheets' top edge (3 units above their place) is below the view.
    static float TargetY(float orthographicSize) {
        return std::min(
            MenuTuning::kCameraTargetY,
            -orthographicSize - (1.0f - kSheetPivot.y) * kScreen.y * kUnitsPerPixel - 1.0f);
    }
    void Fit() {
        if (!camera) return;
        camera->orthographicSize =
            OrthographicSize(camera->aspect(), static_cast<float>(engine::Screen::Height()));
        if (manager) manager->cameraTargetY = TargetY(camera->orthographicSize);
        if (confetti) {
            confetti->transform()->SetPosition({0, camera->orthographicSize + 0.6f, 0});
            confetti->shape.boxSize.x = 2 * camera->orthographicSize * camera->aspect() + 0.2f;
        }
        // The part of the sheets in view when they rest (their middle is the view's), in sheet
        // pixels from their middle.
        const vec2 half{camera->orthographicSize * camera->aspect() / kUnitsPerPixel,
                        camera->orthographicSize / kUnitsPerPixel};
        for (EdgeButton& b : edgeButtons) {
            if (!b.rect) continue;
            const vec2 room = glm::max(half - 0.5f * b.rect->sizeDelta() - kEdgeMargin, vec2(0));
            const vec2 at = glm::clamp(b.place, -room, room);
            if (at != b.shown) b.rect->SetAnchoredPosition(at);
            b.shown = at;
        }
    }
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    static constexpr float kRestSize = 5.0f;
    static constexpr float kEdgeMargin = 20.0f;
};

void MakeEnvironment(engine::Scene& scene, MenuSceneManager* manager) {
    // A sprite hanging from a point 70% up, like the sheets: drawn at a steady size it comes
    // from an area-averaged copy at its size on screen, so the full-screen picture costs a
    // row copy a frame while it slides.
    GameObject* env = scene.CreateGameObject("CanvasEnv");
    env->transform()->SetPosition({0, MenuSceneManager::kRestY, 0});
    auto picture =
        engine::Resources::LoadSprite("art/backgrounds/MenuEnvironment.png", 108.0f, kSheetPivot);
    scenekit::AddSprite(*env, picture, "Background", 0);
    manager->canvasEnv = env;
    if (!picture || !picture->texture) return;
    const float width = kScreen.x * kUnitsPerPixel;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* copy =
            scene.CreateGameObject(side < 0 ? "CanvasEnvLeft" : "CanvasEnvRight", env->transform());
        // A hair's overlap: where an edge falls between two pixels no column of sky shows through.
        copy->transform()->SetLocalPosition({side * (width - 0.02f), 0, 0});
        scenekit::AddSprite(*copy, picture, "Background", 0)->flipX =
            true;  // its edge meets the picture's own
    }
    // The ground below: the colour of the picture's bottom row, wide and deep enough for any
    // window shape.
    const engine::Image& image = picture->texture->GetImage();
    engine::Image groundPixel(
        1, 1,
        image.width > 0 && image.height > 0 ? image.At(image.width / 2, 0) : engine::Color32{});
    auto ground = engine::Sprite::Create(
        std::make_shared<engine::Texture>(std::move(groundPixel), "MenuGround"), {0.5f, 1.0f},
        1.0f);
    GameObject* band = scene.CreateGameObject("CanvasEnvGround", env->transform());
    band->transform()->SetLocalPosition(
        {0, -kSheetPivot.y * kScreen.y * kUnitsPerPixel + 0.01f, 0});
    band->transform()->SetLocalScale({3 * width, 40, 1});
    scenekit::AddSprite(*band, ground, "Background", -1);
}

void MakeSpeedPanel(engine::Transform* sheet, MenuSceneManager* manager, AssignDifficulty* assign) {
    engine::RectTransform* panelRect =
        scenekit::MakeRect("SpeedPanel", sheet, {0.5f, 0.5f}, {0, 0}, kScreen);
    auto* panel = panelRect->gameObject()->AddComponent<SpeedSelectPanel>();
    struct Option {
        const char* name;
        const char* picture;
        const char* preset;
        bool invasion;
        vec2 position;
    };
    // Buttons 0 and 1 the regular speed of each game, 2 and 3 the fast one (drawn larger).
    const std::array<Option, 4> options = {{
        {"CatchRegularButton", "Option_CatchRegular", "Regular", false, {-450, 300}},
        {"InvasionRegularButton", "Option_InvasionRegular", "Regular", true, {450, 300}},
        {"CatchFastButton", "Option_CatchFast", "Fast", false, {-450, 85}},
        {"InvasionFastButton", "Option_InvasionFast", "Fast", true, {450, 85}},
    }};
    engine::Ref<MenuSceneManager> managerRef(manager);
    engine::Ref<AssignDifficulty> assignRef(assign);
    panel->optionsButtons.clear();
    for (const Option& o : options) {
        const std::string presetId = o.preset;
        const bool invasion = o.invasion;
        engine::Button* button =
            PictureButton(o.name, panelRect, o.picture, o.position, {0, 0}, [=] {
                if (!managerRef) return;
                if (const DifficultySetting* preset = GameContent::FindPreset(presetId);
                    preset && assignRef)
                    assignRef->SetMemory(*preset);
                if (invasion)
                    managerRef->StartInvasionMode(1);
                else
                    managerRef->StartGameMode(0);
            });
        panel->optionsButtons.push_back(button->GetComponent<engine::RectTransform>());
    }
    engine::Ref<SpeedSelectPanel> panelRef(panel);
    PictureButton("PlayButton", sheet, "Button_Play", MenuTuning::kPlayButton,
                  {MenuTuning::kPlaySize, MenuTuning::kPlaySize}, [panelRef] {
                      if (panelRef) panelRef->RevealButtons();
                  });
}

// A jar of unicorns filled to the best catching game's share of 100, under `parent`.
GameObject* AddSisterJar(engine::Transform* parent, const std::string& name, glm::vec2 at,
                         glm::vec2 size) {
    engine::UIImage* glass =
        scenekit::MakeImage(name, parent, scenekit::UIPicture(MenuArt("Jar_Glass")), Color::White(),
                            {0.5f, 0.5f}, at, size);
    glass->raycastTarget = false;
    engine::UIImage* unicorns = scenekit::MakeImage(name + "Unicorns", glass->transform(),
                                                    scenekit::UIPicture(MenuArt("Jar_Unicorns")),
                                                    Color::White(), {0.5f, 0.5f}, {0, 0}, size);
    unicorns->raycastTarget = false;
    auto* progress = glass->gameObject()->AddComponent<SisterProgress>();
    for (const DifficultySetting& preset : GameContent::Presets())
        progress->scoreKeys.push_back("HighScore_" + preset.highScoreID);
    progress->fills.push_back(unicorns);
    return glass->gameObject();
}

// The popup's clue shows only while she is still to be earned.
class SisterClueShown : public engine::Component {
  public:
    engine::Ref<GameObject> clue;
    void OnEnable() override {
        if (clue) clue->SetActive(engine::PlayerPrefs::GetInt("BabySisTrigger") != 1);
    }
};

GameObject* MakeSisterPopup(engine::Scene& scene) {
    engine::Canvas* canvas =
        Sheet(scene, "SisterPopupCanvas", "Popups", 0, MenuSceneManager::kRestY);
    engine::UIImage* dim = Dim("SisterPopup", canvas->transform());
    GameObject* root = dim->gameObject();
    engine::UIImage* box = scenekit::MakeImage("SisterPopupBox", dim->transform(),
                                               scenekit::UIPicture(MenuArt("UnlockHint")),
                                               Color::White(), {0.5f, 0.5f}, {0, 40}, {480, 480});
    box->transform()->SetLocalScale({0, 0, 1});
    auto* popup = root->AddComponent<BabySisPopup>();
    popup->container = box->gameObject();
    popup->sprite = scenekit::UIPicture(MenuArt("UnlockUnlocked"));
    engine::Ref<BabySisPopup> ref(popup);
    auto close = [ref] {
        if (ref) ref->ResetNotification();
    };
    CloseOnTapBeside(root, close);
    PictureButton("SisterPopupClose", box->transform(), "GateKey_Go", {0, -250}, {150, 150}, close);
    // Before she is earned: the jar of unicorns beside the gift, with an arrow to it.
    GameObject* clue = AddSisterJar(box->transform(), "SisterPopupJar", {-400, -40}, {200, 240});
    scenekit::MakeImage("SisterPopupArrow", clue->transform(),
                        scenekit::UIPicture(MenuArt("Jar_Arrow")), Color::White(), {0.5f, 0.5f},
                        {170, 0}, {110, 85})
        ->raycastTarget = false;
    root->AddComponent<SisterClueShown>()->clue = clue;
    root->SetActive(false);
    return root;
}

void MakeCharacterPanel(engine::Transform* sheet, GameObject* sisterPopup,
                        engine::UIImage* menuPicture) {
    engine::UIImage* dim = Dim("CharacterPanel", sheet);
    dim->color.a = 0.55f;  // the panel's group fades it with the rest
    GameObject* root = dim->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* select = root->AddComponent<UnicornSelect>();
    engine::Ref<UnicornSelect> selectRef(select);
    // A tap beside the choices closes the panel.
    CloseOnTapBeside(root, [selectRef] {
        if (selectRef) selectRef->TransitionOut();
    });

    engine::UIImage* ring = scenekit::MakeImage("ChoiceHighlight", dim->transform(),
                                                scenekit::UIPicture(MenuArt("ChoiceHighlight")),
                                                Color::White(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    ring->raycastTarget = false;
    auto* view = root->AddComponent<CharacterChoiceView>();
    view->highlight = ring->rectTransform();
    view->menuPicture = menuPicture;
    engine::Ref<GameObject> popupRef(sisterPopup);
    const auto& characters = GameContent::Characters();
    // Display order: the main character, her brother, the baby sister, then the two pets.
    const std::array<const char*, 5> order = {"", "Tavro", "LilSis", "Snuffin", "Fennick"};
    float x = -640;
    for (const char* setName : order) {
        const CharacterArt* art = nullptr;
        for (const auto& c : characters)
            if (c.setName == setName) art = &c;
        if (!art) continue;
        const std::string set = art->setName;
        const bool sister = set == "LilSis";
        engine::Button* button = PictureButton(
            art->picturePrefix + "Choice", dim->transform(), "Choice_" + art->picturePrefix, {x, 0},
            {260, 260}, [selectRef, popupRef, set, sister] {
                if (!selectRef) return;
                const bool earned = engine::PlayerPrefs::GetInt("BabySisTrigger") == 1;
                if (sister && popupRef && !popupRef->activeSelf()) popupRef->SetActive(true);
                if (sister && !earned) return;  // she is shown, not chosen, until she is earned
                if (set.empty())
                    selectRef->SetAsZimmi();
                else
                    selectRef->SelectUnicorn(CharacterSets::Set(set));
                PlaySound(CheerOf(set));
                selectRef->TransitionOut();
            });
        button->transform()->SetLocalScale({0, 0, 1});
        select->unicornButtons.push_back(button->gameObject());
        view->choices.push_back(
            {set, art->picturePrefix, button->GetComponent<engine::RectTransform>()});
        if (sister) {
            engine::UIImage* lock = scenekit::MakeImage(
                "SisterLock", button->transform(), scenekit::UIPicture(MenuArt("UnlockHint")),
                Color::White(), {1, 0}, {20, -20}, {120, 120});
            lock->raycastTarget = false;
            view->sisterLock = lock->gameObject();
            // The lock carries the jar: how far the best game has come towards her.
            AddSisterJar(lock->transform(), "SisterLockJar", {-200, 0}, {100, 120});
        }
        x += 320;
    }
}

engine::ParticleSystem* MakeConfetti(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("Confetti");
    go->transform()->SetPosition({0, 5.6f, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 180});  // falls from the top edge
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Round pieces: they need no turning, so each is drawn as an upright square, the cheap way.
    ps->sprite = scenekit::WorldPicture("art/particles/Confetti_2.png");
    if (ps->sprite && ps->sprite->texture)
        ps->sprite->texture->filterMode = engine::FilterMode::Point;
    ps->SetSortingLayerName("Effects");
    ps->main.playOnAwake = false;
    ps->main.looping = true;
    ps->main.startLifetime = {4.0f, 5.5f};
    ps->main.startSpeed = {0.8f, 2.2f};
    ps->main.startSize = {0.18f, 0.32f};
    ps->main.gravityModifier = 0.08f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 35;
    ps->emission.bursts = {{0.0f, 60}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    ps->shape.boxSize = {18, 0.4f};
    // Each strip turns through the level colours as it falls.
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.SetKeys({{0.0f, Color(0.94f, 0.38f, 0.36f)},
                                         {0.25f, Color(0.99f, 0.83f, 0.35f)},
                                         {0.5f, Color(0.49f, 0.81f, 0.43f)},
                                         {0.75f, Color(0.37f, 0.71f, 0.93f)},
                                         {1.0f, Color(0.96f, 0.60f, 0.78f)}});
    return ps;
}

void MakeCelebration(engine::Scene& scene) {
    engine::Canvas* canvas =
        Sheet(scene, "UnlockNoticeCanvas", "Popups", 10, MenuSceneManager::kRestY);
    engine::UIImage* dim = Dim("UnlockNotice", canvas->transform());
    engine::RectTransform* box =
        scenekit::MakeRect("UnlockNoticeBox", dim->transform(), {0.5f, 0.5f}, {0, 0}, {800, 560});
    box->SetLocalScale({0, 0, 1});
    engine::UIImage* beams = scenekit::MakeImage(
        "UnlockBeams", box, ScreenSized(MenuArt("Beams"), {kBeamsSize, kBeamsSize}), Color::White(),
        {0.5f, 0.5f}, {0, 20}, {kBeamsSize, kBeamsSize});
    beams->raycastTarget = false;
    beams->gameObject()->AddComponent<RotatingBeams>()->rotSpeed = 25;
    scenekit::MakeImage("UnlockNoticePanel", box, ScreenSized(MenuArt("UnlockNotice"), {800, 560}),
                        Color::White(), {0.5f, 0.5f}, {0, 0}, {800, 560})
        ->raycastTarget = false;
    scenekit::MakeImage("UnlockSister", box, ScreenSized(MenuArt("UnlockUnlocked"), {330, 330}),
                        Color::White(), {0.5f, 0.5f}, {0, 30}, {330, 330})
        ->raycastTarget = false;
    auto* unlock = dim->gameObject()->AddComponent<BabySisterUnlock>();
    unlock->container = box->gameObject();
    unlock->confetti = MakeConfetti(scene);
    engine::Ref<BabySisterUnlock> ref(unlock);
    auto close = [ref] {
        if (ref) ref->ResetNotification();
    };
    CloseOnTapBeside(dim->gameObject(), close);
    PictureButton("UnlockNoticeOk", box, "GateKey_Go", {0, -250}, {150, 150}, close);
}

}  // namespace

GateManager* MakeGateDialog(engine::Transform* parent, const MenuSettings& settings) {
    engine::UIImage* dim = Dim("ParentalGate", parent);
    GameObject* root = dim->gameObject();
    engine::RectTransform* box =
        scenekit::MakeRect("GateBox", dim->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 640});
    box->SetLocalScale({0, 0, 1});
    scenekit::MakeImage("GateDialog", box, scenekit::UIPicture(MenuArt("GateDialog")),
                        Color::White(), {0.5f, 0.5f}, {0, 0}, {1000, 640});
    auto* gate = root->AddComponent<GateManager>();
    engine::Ref<GateManager> ref(gate);

    // The pad: the question, the entry, the keys, the go button and the marks of the tries.
    engine::RectTransform* pad =
        scenekit::MakeRect("GatePad", box, {0.5f, 0.5f}, {0, 0}, {1000, 640});
    // Four digits as words take two lines; a product fits one.
    engine::Label* question =
        scenekit::MakeLabel("GateQuestion", pad, "", settings.mathGate ? 84 : 50, {0.5f, 0.5f},
                            {-200, 165}, {440, 130}, kPlum);
    question->wrapping = !settings.mathGate;
    // The entry sits in a white field with a plum edge, like the keys.
    engine::RectTransform* field =
        scenekit::MakeRect("GateEntryField", pad, {0.5f, 0.5f}, {165, 165}, {282, 132});
    scenekit::MakeImage("GateEntryEdge", field, nullptr, kPlum, {0.5f, 0.5f}, {0, 0}, {282, 132})
        ->raycastTarget = false;
    scenekit::MakeImage("GateEntryBox", field, nullptr, Color::White(), {0.5f, 0.5f}, {0, 0},
                        {270, 120})
        ->raycastTarget = false;
    engine::Label* entry =
        scenekit::MakeLabel("GateEntry", field, "", 84, {0.5f, 0.5f}, {0, 0}, {270, 120}, kPlum);
    entry->wrapping = false;
    for (int digit = 0; digit <= 9; ++digit) {
        // 1 to 5 on the upper row, 6 to 9 and 0 below.
        const int slot = digit == 0 ? 9 : digit - 1;
        const vec2 position{-380.0f + 160.0f * static_cast<float>(slot % 5),
                            slot < 5 ? 10.0f : -140.0f};
        PictureButton(
            "GateKey" + std::to_string(digit), pad, "GateKey_" + std::to_string(digit), position,
            {140, 140},
            [ref, digit] {
                if (ref) ref->EnterNumber(digit);
            },
            "KeyTap");
    }
    PictureButton(
        "GateDelete", pad, "GateKey_Delete", {395, 150}, {130, 130},
        [ref] {
            if (ref) ref->BackSpace();
        },
        "KeyTap");
    // Always there: whether it shows must tell nothing about the entry.
    engine::Button* go = PictureButton("GateGo", pad, "GateKey_Go", {420, -65}, {150, 150}, [ref] {
        if (ref) ref->Submit();
    });
    for (int i = 0; i < GateManager::kTries; ++i) {
        const vec2 at{-50.0f + 50.0f * static_cast<float>(i), -262};
        engine::UIImage* used = scenekit::MakeImage("GateTryUsed" + std::to_string(i), pad,
                                                    scenekit::UIPicture(MenuArt("GateTryUsed")),
                                                    Color::White(), {0.5f, 0.5f}, at, {44, 44});
        used->raycastTarget = false;
        engine::UIImage* open = scenekit::MakeImage("GateTry" + std::to_string(i), pad,
                                                    scenekit::UIPicture(MenuArt("GateTry")),
                                                    Color::White(), {0.5f, 0.5f}, at, {44, 44});
        open->raycastTarget = false;
        gate->tryMarks.emplace_back(open);
        gate->usedMarks.emplace_back(used);
    }

    // The rest after three wrong answers: a sleeping moon, its ring filling over the minute.
    engine::RectTransform* rest =
        scenekit::MakeRect("GateRest", box, {0.5f, 0.5f}, {0, 0}, {1000, 640});
    scenekit::MakeImage("GateRestMoon", rest, scenekit::UIPicture(MenuArt("GateRest")),
                        Color::White(), {0.5f, 0.5f}, {0, 40}, {300, 300})
        ->raycastTarget = false;
    scenekit::MakeImage("GateRestTrack", rest, scenekit::UIPicture(MenuArt("HoldRing")),
                        Color(1, 1, 1, 0.3f), {0.5f, 0.5f}, {0, 40}, {360, 360})
        ->raycastTarget = false;
    engine::UIImage* ring =
        scenekit::MakeImage("GateRestRing", rest, scenekit::UIPicture(MenuArt("HoldRing")),
                            Color::White(), {0.5f, 0.5f}, {0, 40}, {360, 360});
    ring->raycastTarget = false;
    ring->type = engine::UIImage::Type::Filled;
    ring->fillMethod = engine::UIImage::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    scenekit::MakeLabel("GateRestText", rest, "Let's rest for a minute", 46, {0.5f, 0.5f},
                        {0, -225}, {800, 70}, kPlum);
    rest->gameObject()->SetActive(false);

    PictureButton("GateClose", box, "GateKey_Close", {455, 285}, {kMenuPressSize, kMenuPressSize},
                  [ref] {
                      if (ref) ref->CancelGate();
                  });
    gate->container = box->gameObject();
    gate->codeDisplay = question;
    gate->codeEntry = entry;
    gate->entryField = field;
    gate->pad = pad->gameObject();
    gate->rest = rest->gameObject();
    gate->restRing = ring;
    gate->goBtn = go->gameObject();
    gate->mathEqu = settings.mathGate;
    gate->url = settings.channelUrl;
    root->SetActive(false);
    return gate;
}

namespace {

void MakeGrownUpsButton(engine::Transform* sheet, GateManager* gate) {
    engine::UIImage* image = scenekit::MakeImage(
        "GrownUpsButton", sheet, scenekit::UIPicture("art/ui/Button_GrownUps.png"), Color::White(),
        {0.5f, 0.5f}, MenuTuning::kGrownUpsButton, {kMenuPressSize, kMenuPressSize});
    engine::UIImage* ring = scenekit::MakeImage(
        "GrownUpsHold", image->transform(), scenekit::UIPicture(MenuArt("HoldRing")),
        Color::White(), {0.5f, 0.5f}, {0, 0}, {kMenuPressSize * 1.25f, kMenuPressSize * 1.25f});
    ring->raycastTarget = false;
    ring->type = engine::UIImage::Type::Filled;
    ring->fillMethod = engine::UIImage::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    ring->fillAmount = 0;
    auto* hold = image->gameObject()->AddComponent<LongClickButton>();
    hold->holdTime = MenuTuning::kHoldSeconds;
    hold->fillImage = ring;
    engine::Ref<GameObject> gateRef(gate->gameObject());
    hold->clickEvent.Add([gateRef] {
        if (gateRef && !gateRef->activeSelf()) gateRef->SetActive(true);
    });
    image->gameObject()->AddComponent<PressFeedback>();
}

void MakeDebugButtons(engine::Transform* sheet, BabySisterUnlock* unlock) {
    engine::Ref<BabySisterUnlock> ref(unlock);
    const Color grey{0.45f, 0.42f, 0.5f, 0.85f};
    scenekit::MakeButton("DebugClear", sheet, "Clear", grey, {0.5f, 0.5f}, {-840, 480}, {200, 80},
                         [ref] {
                             if (ref) ref->DebugClear();
                         })
        ->gameObject()
        ->AddComponent<PressFeedback>();
    scenekit::MakeButton("DebugUnlock", sheet, "Unlock", grey, {0.5f, 0.5f}, {-620, 480}, {200, 80},
                         [ref] {
                             if (ref) ref->DebugUnlock();
                         })
        ->gameObject()
        ->AddComponent<PressFeedback>();
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    engine::SortingLayer::Define(kMenuLayers);
    GameStart::EnsureSettings(scene);
    const MenuSettings settings = MenuSettings::Load();
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Camera* camera = scenekit::MakeCamera(scene, "Main Camera", {0, 0, -10}, kMenuColor);
    camera->gameObject()->tag = "MainCamera";

    GameObject* managerObject = scene.CreateGameObject("MenuSceneManager");
    auto* manager = managerObject->AddComponent<MenuSceneManager>();
    auto* assign = managerObject->AddComponent<AssignDifficulty>();
    manager->mainCamera = camera;
    manager->gameColor = WorldDisplayDebug::kOpeningSky;  // the game opens on this sky
    manager->menuColor = kMenuColor;
    manager->cameraTargetY = MenuTuning::kCameraTargetY;
    manager->menuDelay = MenuTuning::kMenuDelay;
    manager->channelUrl = settings.channelUrl;
    auto* fit = managerObject->AddComponent<MenuViewFit>();
    fit->camera = camera;
    fit->manager = manager;

    MakeEnvironment(scene, manager);
    engine::Canvas* sheet = Sheet(scene, "CanvasMenu", "Menu", 0, MenuSceneManager::kRestY);
    manager->canvasMenu = sheet->gameObject();
    engine::Transform* buttons = sheet->transform();
    MakeSpeedPanel(buttons, manager, assign);

    GameObject* sisterPopup = MakeSisterPopup(scene);
    // Its click toggles the character panel, bound once the panel exists.
    engine::Button* characterButton =
        PictureButton("CharacterButton", buttons, "Choice_Zimmi", MenuTuning::kCharacterButton,
                      {250, 250}, [] {});
    // The coloring book: the layers slide away as for a game, the sky turns to the picker's
    // lilac (not the game's sky), then the page picker opens.
    engine::Ref<MenuSceneManager> managerRef(manager);
    PictureButton("ColoringBookButton", buttons, "Button_ColoringBook",
                  MenuTuning::kColoringBookButton, {250, 250}, [managerRef] {
                      if (!managerRef) return;
                      managerRef->gameColor = kPagePickerBackground;
                      managerRef->StartSequence(managerRef->SlideOutAndLoad(kPagePickerSceneIndex));
                  });
    engine::Canvas* gateSheet = Sheet(scene, "GateCanvas", "Popups", 20, MenuSceneManager::kRestY);
    GateManager* gate = MakeGateDialog(gateSheet->transform(), settings);
    // What the gate guards: the parents' corner (the channel link is one of its choices). The
    // layers slide away as for a game, the sky turning to the corner's.
    engine::Ref<GateManager> gateRef(gate);
    gate->onPassed.Add([gateRef, managerRef] {
        if (gateRef) gateRef->CancelGate();
        if (!managerRef) return;
        managerRef->gameColor = kParentsCornerBackground;
        managerRef->StartSequence(managerRef->SlideOutAndLoad(kParentsCornerSceneIndex));
    });
    MakeGrownUpsButton(buttons, gate);
    for (const char* name :
         {"PlayButton", "CharacterButton", "ColoringBookButton", "GrownUpsButton"}) {
        auto* rect = dynamic_cast<engine::RectTransform*>(scene.Find(name)->transform());
        fit->edgeButtons.push_back({rect, rect->anchoredPosition()});
    }
    MakeCelebration(scene);
    fit->confetti = scene.Find("Confetti")->GetComponent<engine::ParticleSystem>();
    if (GameStart::Choice().debugButtons)
        MakeDebugButtons(buttons, scene.Find("UnlockNotice")->GetComponent<BabySisterUnlock>());
    // The panel last, so that it lies over every other button of the layer.
    MakeCharacterPanel(buttons, sisterPopup, characterButton->GetComponent<engine::UIImage>());
    engine::Ref<UnicornSelect> panel(scene.Find("CharacterPanel")->GetComponent<UnicornSelect>());
    characterButton->onClick.Add([panel] {
        if (panel) panel->TransitionOut();
    });
}

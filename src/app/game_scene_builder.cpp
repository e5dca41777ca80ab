#include "app/game_scene_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/autoplay_bot.h"
#include "app/character_facing.h"
#include "app/character_sets.h"
#include "app/fireworks_show.h"
#include "app/game_content.h"
#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/scene_kit.h"
#include "arcade/enemy_display.h"
#include "arcade/game_manager.h"
#include "arcade/hit_box_script.h"
#include "arcade/life_display.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/partical_auto_distruct.h"
#include "arcade/player_script.h"
#include "arcade/spawn_manager.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animation_clip.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/camera_brain.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/resources.h"
#include "engine/scene2d/sorting_layer.h"
#include "engine/scene2d/sprite.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/scene2d/view_fit.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/goal_pictures.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "presentation/world_display_debug.h"
#include "shell/audio_manager.h"
#include "shell/character_change.h"
#include "shell/character_controller.h"
#include "shell/firework_sounds.h"
#include "shell/game_keys.h"
#include "shell/parent_settings.h"
#include "shell/pause_screen.h"
#include "shell/press_feedback.h"
#include "shell/scene_curtain.h"
#include "shell/world_anchored_panel.h"

namespace {

using engine::Color;
using engine::GameObject;
using glm::vec2;
using glm::vec3;

// Drawing order of the world, back to front.
const std::vector<std::string> kSortingLayers = {"Background", "Default",   "Clouds",
                                                 "Actors",     "Character", "Effects"};

// The buttons of the game-over and the pause panels (their canvases keep them at least 9 mm
// across).
constexpr float kGameOverButtonSize = 160, kPauseMenuButtonSize = 220;

// Edges that set the HUD's words off from any sky: dark round light glyphs, light round dark.
constexpr Color kTextOutline(0.16f, 0.12f, 0.25f, 1.0f);
constexpr Color kTextHalo(1.0f, 0.98f, 0.92f, 1.0f);
// The counter's coloured number: an outline as thin for its size as the question's (4 at 60),
// 2 pixels at 720p and at 1080p, so the digits keep their colour and their holes at 1080p.
constexpr float kCounterOutline = 2.4f;  // reference pixels

constexpr float kBackgroundUnitsPerPixel =
    1.0f / 108.0f;  // 1920 x 1080 pictures over 17.8 x 10 units

std::shared_ptr<engine::AnimationClip> FrameClip(const std::string& name,
                                                 const std::vector<std::string>& files,
                                                 float rate) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (const auto& f : files)
        if (auto s = scenekit::WorldPicture(f)) frames.push_back(std::move(s));
    return engine::AnimationClip::Create(name, std::move(frames), rate, true);
}

std::vector<std::string> Frames(const std::string& folder, const std::string& stem) {
    return {"art/" + folder + "/" + stem + "_1.png", "art/" + folder + "/" + stem + "_2.png",
            "art/" + folder + "/" + stem + "_3.png", "art/" + folder + "/" + stem + "_2.png"};
}

// One state per unicorn kind, named after it.
// Built on first use in a run; their clips hold the run's textures.

std::shared_ptr<engine::AnimatorController> UnicornController() {
    AppState& state = AppState::Current();
    auto& c = state.unicornController;
    // Made again when the parents' corner turned the marks on or off since.
    const bool marks = ParentSettings::ColourMarks();
    if (!c || state.unicornMarks != marks) {
        state.unicornMarks = marks;
        c = engine::AnimatorController::Create("Unicorn");
        for (const auto& u : GameContent::UnicornRecords())
            c->AddState(
                u->unicornType,
                FrameClip("Unicorn_" + u->unicornType,
                          Frames("unicorns", GameContent::UnicornPicture(u->unicornType)), 8));
    }
    return c;
}

// The bat is the default state (its trail stays); ice creams play their own state.
std::shared_ptr<engine::AnimatorController> EnemyController() {
    auto& c = AppState::Current().enemyController;
    if (!c) {
        c = engine::AnimatorController::Create("Enemy");
        c->AddState("SootBat", FrameClip("SootBat", Frames("enemies", "SootBat"), 10));
        c->AddState("Icecream", FrameClip("Icecream", Frames("enemies", "Icecream"), 6));
    }
    return c;
}

// The pictures that fill the screen are sampled point-wise: they are drawn at about two
// thirds of their size, where a point sample looks the same to the eye and costs a fraction
// of a filtered one on every frame.
std::shared_ptr<engine::Sprite> ScreenPicture(const std::string& path, glm::vec2 pivot) {
    auto sprite = engine::Resources::LoadSprite(path, 108.0f, pivot);
    if (sprite && sprite->texture) sprite->texture->filterMode = engine::FilterMode::Point;
    return sprite;
}

engine::Rigidbody2D* FallingBody(GameObject& go) {
    auto* rb = go.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetSimulated(false);  // the spawner switches it on once placed
    return rb;
}

engine::CircleCollider2D* Circle(GameObject& go, float radius, bool trigger) {
    auto* c = go.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
}

engine::ParticleSystem* MakeParticles(GameObject& go, const std::string& picture,
                                      const std::string& layer) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->sprite = scenekit::WorldPicture(picture);
    // Particles are small and short-lived; a point sample of them looks the same.
    if (ps->sprite && ps->sprite->texture)
        ps->sprite->texture->filterMode = engine::FilterMode::Point;
    ps->SetSortingLayerName(layer);
    return ps;
}

// The counter's badge fades with the counter: when the words go at game over no empty badge
// is left behind.
class FadesWith : public engine::Component {
  public:
    engine::Ref<engine::Graphic> source;
    void LateUpdate() override {
        auto* self = GetComponent<engine::UIImage>();
        if (source && self) self->color.a = source->color.a;
    }
};

// A one-line label that stays inside its box: when its text (with its outline) is wider than
// the box, the font shrinks until it fits (the counter's badge at any count).
class FitsItsBox : public engine::Component {
  public:
    float fontSize = 36;
    void LateUpdate() override {
        auto* label = GetComponent<engine::Label>();
        engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
        if (!rect || label->text == fitted) return;
        fitted = label->text;
        label->fontSize = fontSize;
        const float width = label->GetPreferredValues().width,
                    room = rect->rect().width - 2 * label->outlineWidth;
        if (width > room && room > 0) label->fontSize = fontSize * room / width;
    }

  private:
    std::string fitted;
};

// The width of the widest word of a label's text (its size tags applied) at its font size.
float LongestWordWidth(engine::Label& label) {
    std::string words;
    words.reserve(label.text.size());
    bool inTag = false;
    for (char c : label.text) {
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        if (!inTag && (c == ' ' || c == '\t'))
            words += "<br>";
        else
            words += c;
    }
    std::shared_ptr<engine::Font> font = label.font ? label.font : engine::Label::DefaultFont();
    if (!font) return 0;
    engine::TextSettings settings;
    settings.fontSize = label.fontSize;
    settings.richText = true;
    settings.wrap = false;
    return engine::TextLayout::Measure(*font, words, settings).width;
}

// The HUD in a tall window: the question and the goal's pictures have too little room between
// the counter's badge and the pause button, so they take a row of their own under the badge,
// the hearts and the button, the question across the whole width and the pictures centred
// under its lines, made smaller when a row of them is wider than the screen. The question's
// font shrinks when its longest word (its outline on both sides) is wider than the row, so
// that the lines break only at spaces; a pulse that would grow a word past it is held at the
// largest size that fits. A window at least as wide as it is tall keeps the layout it was
// built with.
class HudShape : public engine::Component {
  public:
    engine::Ref<engine::Label> question;
    engine::Ref<GoalPictures> pictures;

    static constexpr float kSide = 24;       // from the screen's sides
    static constexpr float kRowTop = 240;    // below the hearts (222 down) and the button (170)
    static constexpr float kRowGap = 24;     // between the question's lines and the pictures
    static constexpr float kClockRow = 290;  // the bat and the clock, side by side

    void LateUpdate() override {
        auto* canvas = dynamic_cast<engine::RectTransform*>(transform());
        engine::RectTransform* text = question ? question->rectTransform() : nullptr;
        auto* row =
            pictures ? dynamic_cast<engine::RectTransform*>(pictures->transform()) : nullptr;
        if (!canvas || !text || !row) return;
        if (!kept) {
            kept = true;
            wide = {text->anchorMin(), text->anchorMax(),       text->anchoredPosition(),
                    text->sizeDelta(), row->anchoredPosition(), row->LocalScale()};
        }
        const engine::Rect screen = canvas->rect();
        const bool tall = screen.height > screen.width;
        if (tall) {
            text->SetAnchors({0, 1}, {1, 1});
            text->SetAnchoredPosition({0, -kRowTop});
            text->SetSizeDelta({-2 * kSide, wide.textSize.y});
        } else if (narrowed) {
            text->SetAnchors(wide.textMin, wide.textMax);
            text->SetAnchoredPosition(wide.textAt);
            text->SetSizeDelta(wide.textSize);
            row->SetAnchoredPosition(wide.rowAt);
            row->SetLocalScale(wide.rowScale);
        }
        narrowed = tall;
        if (!tall) return;
        FitWords(*question, text->rect().width);
        // The pictures sit under the question's lines as they rest (not while they pulse).
        if (question->fontSize <= pictures->restFontSize + 0.01f || restHeight <= 0)
            restHeight = question->GetPreferredValues().height;
        const bool clock = pictures->invasionRow && pictures->invasionRow->activeSelf();
        const float need =
            clock ? kClockRow
                  : static_cast<float>(std::max(pictures->SlotsShown(), 1)) * pictures->slotSpacing;
        const float scale = std::min(1.0f, (screen.width - 2 * kSide) / need);
        row->SetLocalScale({scale, scale, 1});
        row->SetAnchoredPosition({0, -(kRowTop + restHeight + kRowGap)});
    }

  private:
    struct WideLayout {
        glm::vec2 textMin, textMax, textAt, textSize, rowAt;
        glm::vec3 rowScale;
    };
    WideLayout wide{};
    bool kept = false, narrowed = false;
    float restHeight = 0;

    // The words are measured once per text, at the size the question rests at; a word's
    // width grows with the font's size.
    void FitWords(engine::Label& label, float boxWidth) {
        if (label.text != measured) {
            measured = label.text;
            const float size = label.fontSize;
            label.fontSize = pictures->restFontSize;
            longestAtRest = LongestWordWidth(label);
            label.fontSize = size;
        }
        const float room = boxWidth - 2 * label.outlineWidth;
        if (room <= 0 || longestAtRest <= 0) return;
        const float largest = pictures->restFontSize * room / longestAtRest;
        if (label.fontSize > largest) label.fontSize = largest;
    }
    std::string measured;
    float longestAtRest = 0;
};

// The game-over panel's hearts: one per life, full for each life the game ended with and
// empty for each lost, read when the screen comes up.
class EndingLives : public engine::Component {
  public:
    std::vector<engine::Ref<engine::UIImage>> hearts;
    std::shared_ptr<engine::Sprite> kept, lost;
    void OnEnable() override {
        const int lives = GameManager::Instance ? GameManager::Instance->GetLives() : 0;
        for (size_t i = 0; i < hearts.size(); ++i)
            if (hearts[i]) hearts[i]->sprite = static_cast<int>(i) < lives ? kept : lost;
        engine::Report::Publish("gameOverHearts", static_cast<double>(lives));
    }
};

}  // namespace

namespace gamescene {

AudioManager* MakeAudio(engine::Scene& scene) {
    return scenekit::MakeAudio(scene);
}

Cameras MakeCameras(engine::Scene& scene) {
    Cameras c;
    // The game camera starts at the play area's view, so the touch manager measures the play
    // area there; the rig then takes it to the opening view at once.
    c.camera = scenekit::MakeCamera(scene, "Main Camera", {0, 0, GameTuning::kCameraZ},
                                    WorldDisplayDebug::kOpeningSky);
    c.camera->gameObject()->tag = "MainCamera";
    c.camera->orthographicSize = GameTuning::kOrthographicSize;
    auto* brain = c.camera->gameObject()->AddComponent<engine::CameraBrain>();
    brain->defaultBlendTime = GameTuning::kCameraBlendSeconds;
    c.input = c.camera->gameObject()->AddComponent<TouchInputManager>();
    c.input->mainCamera = c.camera;
    c.input->deadZoneBoundsX = GameTuning::kDeadZoneBoundsX;
    c.input->deadZoneBoundsY = GameTuning::kDeadZoneBoundsY;

    GameObject* opening = scene.CreateGameObject("OpeningCamera");
    opening->transform()->SetPosition({0, GameTuning::kOpeningCameraY, GameTuning::kCameraZ});
    c.opening = opening->AddComponent<engine::VirtualCamera>();
    c.opening->priority = GameTuning::kOpeningCameraPriority;
    c.opening->orthographicSize = GameTuning::kOrthographicSize;

    GameObject* player = scene.CreateGameObject("PlayerCamera");
    player->transform()->SetPosition({0, 0, GameTuning::kCameraZ});
    c.player = player->AddComponent<engine::VirtualCamera>();
    c.player->priority = GameTuning::kPlayerCameraPriority;
    c.player->orthographicSize = GameTuning::kOrthographicSize;
    return c;
}

World MakeWorld(engine::Scene& scene) {
    World w;
    const vec2 size{1920, 1080};
    engine::Canvas* canvas = scenekit::MakeWorldCanvas(
        scene, "BackgroundCanvas", size, kBackgroundUnitsPerPixel * GameTuning::kBackgroundScale,
        {0, 0, 0}, {0.5f, 0.5f});
    canvas->SetSortingLayerName("Background");
    // A window wider than the picture widens it, so the sky never shows at the sides.
    auto* cover = canvas->gameObject()->AddComponent<engine::ViewFit>();
    cover->size = size * kBackgroundUnitsPerPixel * GameTuning::kBackgroundScale;
    // The picture hangs from a point 70% up, so resting at y 2 it covers the play area.
    const vec2 pivot{0.5f, 0.7f};
    // The level transition gives the picture (read on a worker thread) and shows it.
    engine::UIImage* image = scenekit::MakeImage("Background", canvas->transform(), nullptr,
                                                 Color::White(), pivot, {0, 0}, size);
    image->raycastTarget = false;
    image->preserveAspect = false;
    w.backgroundRect = image->rectTransform();
    w.backgroundRect->SetPivot(pivot);
    w.background = image->gameObject();
    // Below the screen, where a removal leaves it; the level transition puts the first
    // level's picture in place when the scene starts.
    w.backgroundRect->SetPosition({0, -50, 0});
    w.background->SetActive(false);

    w.clouds = scene.CreateGameObject("ForegroundClouds");
    w.clouds->transform()->SetPosition({0, GameTuning::kCloudsY, 0});
    // The cloud layer stands on the bottom edge of the screen (its pivot is its bottom centre).
    scenekit::AddSprite(*w.clouds,
                        ScreenPicture("art/backgrounds/ForegroundClouds.png", {0.5f, 0.0f}),
                        "Clouds", 0);
    w.clouds->AddComponent<engine::ViewFit>()->size = {1920.0f / 108.0f, 400.0f / 108.0f};
    w.clouds->SetActive(false);

    GameObject* sparkles = scene.CreateGameObject("TransitionParticles");
    sparkles->transform()->SetPosition({0, 6, 0});
    auto* ps = MakeParticles(*sparkles, "art/particles/Sparkle.png", "Effects");
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {2.5f, 3.5f};
    ps->main.startSpeed = {1.0f, 2.5f};
    ps->main.startSize = {0.2f, 0.45f};
    ps->main.gravityModifier = 0.15f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 24;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    ps->shape.boxSize = {18, 0.5f};
    ps->transform()->SetLocalEulerAngles({0, 0, 180});  // downwards
    w.transitionParticles = ps;
    return w;
}

GoalPictures* MakeGoalPictures(engine::Transform* hud, engine::Label* question, glm::vec2 at) {
    engine::RectTransform* root =
        scenekit::MakeRect("GoalPictures", hud, {0.5f, 1}, at, {900, 100});
    auto* pictures = root->gameObject()->AddComponent<GoalPictures>();
    pictures->group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    pictures->question = question;
    pictures->restFontSize = GameTuning::kGoalFontSize;
    // The catching row: one slot per unicorn a goal may ask for, each the asked colour's
    // falling unicorn (its mark on its side), drawn small.
    engine::RectTransform* row =
        scenekit::MakeRect("GoalUnicorns", root, {0.5f, 0.5f}, {0, 0}, {900, 100});
    pictures->catchingRow = row->gameObject();
    for (int i = 0; i < GoalPictures::kSlots; ++i) {
        engine::UIImage* slot = scenekit::MakeImage("GoalUnicorn" + std::to_string(i), row, nullptr,
                                                    Color::White(), {0.5f, 0.5f}, {0, 0}, {92, 85});
        slot->preserveAspect = true;
        slot->raycastTarget = false;
        pictures->slots.push_back(slot);
    }
    const auto records = GameContent::UnicornRecords();
    for (size_t i = 0; i < records.size() && i < pictures->unicornPictures.size(); ++i) {
        pictures->unicornPictures[i] = scenekit::UIPicture(
            "art/unicorns/" + GameContent::UnicornPicture(records[i]->unicornType) + "_1.png");
        pictures->faintPictures[i] = GoalPictures::FaintPicture(pictures->unicornPictures[i]);
    }
    // The invasion row: a Dust Bat and the clock of the seconds left.
    engine::RectTransform* invasion =
        scenekit::MakeRect("GoalClock", root, {0.5f, 0.5f}, {0, 0}, {300, 100});
    pictures->invasionRow = invasion->gameObject();
    scenekit::MakeImage("GoalBat", invasion, scenekit::UIPicture("art/enemies/SootBat_1.png"),
                        Color::White(), {0.5f, 0.5f}, {-72, 0}, {136, 120})
        ->raycastTarget = false;
    // A white face under the pie, so the time gone reads as an empty part of the clock.
    scenekit::MakeImage("GoalClockBack", invasion, scenekit::UIPicture("art/hud/GoalClockFill.png"),
                        Color(1, 0.99f, 0.95f, 1), {0.5f, 0.5f}, {58, 0}, {100, 100})
        ->raycastTarget = false;
    engine::UIImage* fill = scenekit::MakeImage(
        "GoalClockFill", invasion, scenekit::UIPicture("art/hud/GoalClockFill.png"),
        Color(0.99f, 0.83f, 0.35f, 1.0f), {0.5f, 0.5f}, {58, 0}, {100, 100});
    fill->type = engine::UIImage::Type::Filled;
    fill->fillMethod = engine::UIImage::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top, as a clock's hand
    fill->raycastTarget = false;
    pictures->clockFill = fill;
    scenekit::MakeImage("GoalClockFace", invasion, scenekit::UIPicture("art/hud/GoalClockFace.png"),
                        Color::White(), {0.5f, 0.5f}, {58, 0}, {100, 100})
        ->raycastTarget = false;
    engine::Label* seconds = scenekit::MakeLabel("GoalClockSeconds", invasion, "", 54, {0.5f, 0.5f},
                                                 {58, -2}, {90, 60}, Color(0.29f, 0.21f, 0.34f));
    seconds->wrapping = false;
    pictures->clockSeconds = seconds;
    invasion->gameObject()->SetActive(false);
    return pictures;
}

Hud MakeHud(engine::Scene& scene, bool catching) {
    Hud h;
    engine::Canvas* canvas =
        scenekit::MakeOverlayCanvas(scene, "GamePlayUI", 10, GameTuning::kPauseButtonSize);
    h.root = canvas->gameObject();
    h.group = h.root->AddComponent<engine::CanvasGroup>();
    h.group->alpha = 0;  // the opening flight fades the HUD in
    engine::Transform* t = canvas->transform();
    // The question takes the top between the counter's badge (which ends 584 in; the invasion
    // game has none, only the hearts, which end 280 in) and the pause button (170 in from the
    // right), so even at the top of its pulse it covers none of them, however wide the
    // window (the label stretches with the canvas).
    const float goalLeft = catching ? 620.0f : 300.0f, goalRight = 180.0f;
    h.goal = scenekit::MakeLabel("GoalText", t, "", GameTuning::kGoalFontSize, {0.5f, 1},
                                 {0.5f * (goalLeft - goalRight), -30},
                                 {-(goalLeft + goalRight), 240}, Color::White());
    h.goal->rectTransform()->SetAnchors({0, 1}, {1, 1});
    h.goal->verticalAlignment = engine::TextVerticalAlign::Top;
    // A solid dark outline keeps the white and light words readable on the pale skies, a
    // light halo the dark ones (the indigo of "Purple") on the night skies.
    h.goal->outlineWidth = 4;
    h.goal->outlineColor = kTextOutline;
    h.goal->darkGlyphOutlineColor = kTextHalo;
    // The counter reads on its badge, right of the badge's star.
    engine::UIImage* badge =
        scenekit::MakeImage("ScoreBadge", t, scenekit::UIPicture("art/hud/ScoreBadge.png"),
                            Color::White(), {0, 1}, {24, -24}, {560, 110});
    badge->preserveAspect = false;
    h.counter =
        scenekit::MakeLabel("UnicornCount", t, "Unicorns Caught: 0", GameTuning::kCounterFontSize,
                            {0, 1}, {185, -34}, {355, 90}, Color(0.29f, 0.21f, 0.34f));
    h.counter->alignment = engine::TextAlign::Left;
    h.counter->wrapping = false;  // the count stays on the badge's line
    // The count takes the colour of the unicorn delivered last; a thin outline in the question's
    // dark plum keeps every colour readable on the cream badge (yellow, say, and the mid blue,
    // red and purple, which the words' lighter plum does not set off). The plum words need
    // none. Past the badge's room the text shrinks.
    h.counter->outlineWidth = kCounterOutline;
    h.counter->outlineColor = kTextOutline;
    h.counter->outlineOwnColor = false;
    h.counter->gameObject()->AddComponent<FitsItsBox>()->fontSize = GameTuning::kCounterFontSize;
    badge->gameObject()->AddComponent<FadesWith>()->source = h.counter;
    // The invasion game delivers no unicorns; its wider question takes the room instead.
    if (!catching) {
        badge->gameObject()->SetActive(false);
        h.counter->gameObject()->SetActive(false);
    }
    for (int i = 0; i < GameTuning::kLifeImages; ++i)
        h.lives.push_back(scenekit::MakeImage(
            "Life" + std::to_string(i), t, scenekit::UIPicture("art/hud/HeartLife.png"),
            Color::White(), {0, 1}, {40.0f + i * 84.0f, -150}, {72, 72}));
    // The pause button sits in the corner; a touch on it pauses and does not steer.
    h.pauseButton =
        scenekit::MakeButton("PauseButton", t, "", Color::White(), {1, 1}, {-30, -30},
                             {GameTuning::kPauseButtonSize, GameTuning::kPauseButtonSize},
                             [] {
                                 if (GameManager::Instance) GameManager::Instance->PauseGame();
                             })
            ->gameObject();
    h.pauseButton->GetComponent<engine::UIImage>()->sprite =
        scenekit::UIPicture("art/ui/Button_Pause.png");
    h.pauseButton->AddComponent<PressFeedback>();
    GoalPictures* pictures =
        MakeGoalPictures(t, h.goal, {0.5f * (goalLeft + goalRight) - 960.0f, -236});
    auto* shape = h.root->AddComponent<HudShape>();
    shape->question = h.goal;
    shape->pictures = pictures;
    h.root->SetActive(false);
    return h;
}

GameOverScreen MakeGameOverScreen(engine::Scene& scene) {
    GameOverScreen g;
    engine::Canvas* canvas =
        scenekit::MakeOverlayCanvas(scene, "GameOverCanvas", 20, kGameOverButtonSize);
    g.root = canvas->gameObject();
    engine::Transform* t = canvas->transform();
    // The group sits below the canvas object so that the fade finds it as a descendant too.
    engine::RectTransform* panel =
        scenekit::MakeRect("GameOverPanel", t, {0.5f, 0.5f}, {0, 0}, {900, 600});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // Its picture is read when the game ends (see LevelTransition::GameOver).
    g.picture = scenekit::MakeImage("PanelPicture", panel, nullptr, Color::White(), {0.5f, 0.5f},
                                    {0, 0}, {900, 600});
    g.picture->preserveAspect = true;
    auto* ending = panel->gameObject()->AddComponent<EndingLives>();
    ending->kept = scenekit::UIPicture("art/ui/GameOverHeart.png");
    ending->lost = scenekit::UIPicture("art/ui/GameOverHeart_lost.png");
    for (int i = 0; i < GameTuning::kLifeImages; ++i)
        ending->hearts.emplace_back(scenekit::MakeImage(
            "GameOverHeart" + std::to_string(i), panel, ending->lost, Color::White(), {0.5f, 1},
            {70.0f * static_cast<float>(i - (GameTuning::kLifeImages - 1) / 2.0f), -71}, {64, 64}));
    scenekit::MakeLabel("GameOverTitle", panel, "Well played!", 72, {0.5f, 1}, {0, -120},
                        {800, 100}, Color(0.29f, 0.21f, 0.34f));
    scenekit::MakeLabel("ScoreCaption", panel, "Score", 40, {0.5f, 0.5f}, {-180, 50}, {320, 60},
                        Color(0.29f, 0.21f, 0.34f));
    g.score = scenekit::MakeLabel("Score", panel, "0", 80, {0.5f, 0.5f}, {-180, -30}, {360, 110},
                                  Color(0.29f, 0.21f, 0.34f));
    scenekit::MakeLabel("HighScoreCaption", panel, "Best", 40, {0.5f, 0.5f}, {180, 50}, {320, 60},
                        Color(0.29f, 0.21f, 0.34f));
    g.highScore = scenekit::MakeLabel("HighScore", panel, "0", 80, {0.5f, 0.5f}, {180, -30},
                                      {360, 110}, Color(0.29f, 0.21f, 0.34f));
    const int replayIndex = scene.buildIndex();
    auto* replay =
        scenekit::MakeButton("ReplayButton", panel, "", Color::White(), {0.5f, 0}, {-120, 30},
                             {kGameOverButtonSize, kGameOverButtonSize}, [replayIndex] {
                                 if (GameManager::Instance)
                                     GameManager::Instance->ChangeSceneBtn(replayIndex);
                             });
    replay->GetComponent<engine::UIImage>()->sprite =
        scenekit::UIPicture("art/ui/Button_Replay.png");
    replay->gameObject()->AddComponent<PressFeedback>();
    auto* home =
        scenekit::MakeButton("HomeButton", panel, "", Color::White(), {0.5f, 0}, {120, 30},
                             {kGameOverButtonSize, kGameOverButtonSize}, [] {
                                 if (GameManager::Instance)
                                     GameManager::Instance->ChangeSceneBtn(kMenuSceneIndex);
                             });
    home->GetComponent<engine::UIImage>()->sprite = scenekit::UIPicture("art/ui/Button_Home.png");
    home->gameObject()->AddComponent<PressFeedback>();
    g.root->SetActive(false);
    return g;
}

// Above everything: the game opens from the sky colour the menu (or the replayed game) ended
// on, and is left behind it.
SceneCurtain* MakeCurtain(engine::Scene& scene) {
    engine::Canvas* canvas = scenekit::MakeOverlayCanvas(scene, "CurtainCanvas", 100);
    auto* curtain = canvas->gameObject()->AddComponent<SceneCurtain>();
    curtain->openColor = WorldDisplayDebug::kOpeningSky;
    // The menu's picture leaves as its sheets would have slid.
    curtain->slideSeconds = MenuTuning::kMenuDelay;
    curtain->veil =
        scenekit::MakeImage("Curtain", canvas->transform(), nullptr, WorldDisplayDebug::kOpeningSky,
                            {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The whole canvas, whatever the window's shape (a fixed size left bands of a tall
    // portrait window bare), and a little beyond.
    curtain->veil->rectTransform()->SetAnchors({0, 0}, {1, 1});
    curtain->veil->rectTransform()->SetSizeDelta({64, 64});
    return curtain;
}

PauseScreen* MakePausePanel(engine::Scene& scene) {
    // The panel's place is a point in the world (the middle of its top edge) that rests above
    // the screen and slides down to y 5, the top of the play area, while the game is paused.
    // It draws in its own overlay canvas, above the HUD and its goal question.
    GameObject* anchor = scene.CreateGameObject("PausePanel");
    anchor->transform()->SetPosition({0, GameTuning::kPausePanelRestY, 0});
    auto* pause = anchor->AddComponent<PauseScreen>();

    engine::Canvas* canvas =
        scenekit::MakeOverlayCanvas(scene, "PauseCanvas", 30, kPauseMenuButtonSize);
    // Canvas units are reference pixels of 1920 x 1080, so 108 of them are one world unit.
    engine::RectTransform* panel =
        scenekit::MakeRect("PanelBack", canvas->transform(), {0, 0}, {0, 0}, {1100, 700});
    panel->SetPivot({0.5f, 1.0f});
    // The colour is a band across the whole top, wider than any window: the goal question, the
    // counter and the hearts lie wholly under it, none peeks out half hidden at its sides.
    scenekit::MakeImage("PanelColour", panel, nullptr, Color(0.35f, 0.25f, 0.6f, 1.0f),
                        {0.5f, 0.5f}, {0, 0}, {6000, 700});
    scenekit::MakeLabel("PausedTitle", panel, "Paused", 100, {0.5f, 1}, {0, -200}, {900, 140},
                        Color::White())
        ->outlineWidth = 4;
    engine::Ref<PauseScreen> pauseRef(pause);
    auto* resume =
        scenekit::MakeButton("ResumeButton", panel, "", Color::White(), {0.5f, 0}, {-180, 50},
                             {kPauseMenuButtonSize, kPauseMenuButtonSize}, [pauseRef] {
                                 if (GameManager::Instance) GameManager::Instance->UnpauseGame();
                                 if (pauseRef) pauseRef->OnUnpause();
                             });
    resume->GetComponent<engine::UIImage>()->sprite =
        scenekit::UIPicture("art/ui/Button_Resume.png");
    resume->gameObject()->AddComponent<PressFeedback>();
    auto* home = scenekit::MakeButton("PauseHomeButton", panel, "", Color::White(), {0.5f, 0},
                                      {180, 50}, {kPauseMenuButtonSize, kPauseMenuButtonSize}, [] {
                                          // The way home waits on game time, so time runs again
                                          // first.
                                          if (!GameManager::Instance) return;
                                          GameManager::Instance->UnpauseGame();
                                          GameManager::Instance->ChangeSceneBtn(kMenuSceneIndex);
                                      });
    home->GetComponent<engine::UIImage>()->sprite = scenekit::UIPicture("art/ui/Button_Home.png");
    home->gameObject()->AddComponent<PressFeedback>();
    auto* follow = canvas->gameObject()->AddComponent<WorldAnchoredPanel>();
    follow->anchor = anchor->transform();
    follow->panel = panel;
    panel->gameObject()->SetActive(false);  // above the view until the game pauses
    return pause;
}

GameObject* MakeFireworks(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("Fireworks");
    go->transform()->SetPosition({0, 1.5f, 0});
    auto* ps = MakeParticles(*go, "art/particles/Firework.png", "Effects");
    ps->main.duration = 2.5f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    // One lifetime for all, so that each burst dies in one frame and bangs once.
    ps->main.startLifetime = 1.2f;
    ps->main.startSpeed = {2.5f, 5.0f};
    ps->main.startColor = Color(1.0f, 0.85f, 0.45f);
    ps->main.startSize = {0.25f, 0.6f};
    ps->main.gravityModifier = 0.25f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 40}, {0.7f, 35}, {1.4f, 45}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 3.0f;
    go->AddComponent<FireworksShow>();
    go->AddComponent<FireworkSounds>();
    return go;
}

SpawnManager* MakeSpawner(engine::Scene& scene, const EnemyFall& fall) {
    GameObject* go = scene.CreateGameObject("SpawnManager");
    auto* sp = go->AddComponent<SpawnManager>();
    sp->Unicorns = GameContent::UnicornRecords();
    sp->Enemies = GameContent::EnemyRecords();
    sp->unicornTemplate = UnicornTemplate();
    sp->enemyTemplate = EnemyTemplate(fall);
    sp->lifeTemplate = LifeTemplate();
    sp->lifeSpawnDelay = GameTuning::kLifeSpawnDelay;
    sp->maxLivesInPlay = GameTuning::kMaxLivesInPlay;
    sp->postTransitionunicornSpawnDelay = GameTuning::kPostTransitionSpawnDelay;
    sp->ySpawnOffset = GameTuning::kYSpawnOffset;
    sp->spawnCheckRadius = GameTuning::kSpawnCheckRadius;
    sp->enemySpawnOffset = GameTuning::kEnemySpawnOffset;
    return sp;
}

Manager MakeGameManager(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("GameManager");
    Manager m;
    m.game = go->AddComponent<GameManager>();
    m.transition = go->AddComponent<LevelTransition>();
    return m;
}

CharacterBody MakeCharacterBody(engine::Scene& scene) {
    CharacterBody b;
    GameObject* root = scene.CreateGameObject("Player");
    b.root = root;
    root->tag = "Player";
    root->transform()->SetPosition({0, GameTuning::kCharacterStartY, 0});
    auto* rb = root->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY |
                       engine::RigidbodyConstraints2D::FreezeRotation);
    // The catching box: a trigger on the character's own object, wider than the picture.
    auto* catchBox = root->AddComponent<engine::BoxCollider2D>();
    catchBox->SetSize(GameTuning::kCatchBoxSize);
    catchBox->SetOffset({0, GameTuning::kCatchBoxCentreY});
    catchBox->SetIsTrigger(true);
    b.catchBox = catchBox;
    auto* impulse = root->AddComponent<engine::ImpulseSource>();
    impulse->amplitudeGain = 0.25f;
    impulse->signal = engine::ImpulseSignal::Noise;

    // The riding cloud with its gears, under the body.
    GameObject* cloud = scene.CreateGameObject("Cloud", root->transform());
    b.cloud = cloud;
    cloud->transform()->SetLocalPosition({0, GameTuning::kFeetOffsetY, 0});
    // The cloud hangs from its top centre, where the rider's feet stand.
    scenekit::AddSprite(
        *cloud, engine::Resources::LoadSprite("art/characters/Cloud.png", 200.0f, {0.5f, 1.0f}),
        "Character", 0);
    for (int i = 0; i < 3; ++i) {
        GameObject* gear = scene.CreateGameObject("Gear" + std::to_string(i), cloud->transform());
        gear->transform()->SetLocalPosition({-0.6f + 0.6f * i, -0.8f, 0});
        gear->transform()->SetLocalScale({0.6f, 0.6f, 1});
        scenekit::AddSprite(*gear, scenekit::WorldPicture("art/characters/Gear.png"), "Character",
                            -1);
        b.gears[static_cast<size_t>(i)] = gear;
    }

    GameObject* body = scene.CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition({0, GameTuning::kFeetOffsetY, 0});
    scenekit::AddSprite(*body, nullptr, "Character", 2);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterSets::BaseController());
    body->AddComponent<CharacterChange>();
    body->AddComponent<CharacterFacing>();

    // The hit box for enemies and pickups: solid, on a child, smaller than the picture.
    GameObject* hit = scene.CreateGameObject("HitBox", root->transform());
    hit->transform()->SetLocalPosition({0, GameTuning::kHitBoxCentreY, 0});
    auto* hitBox = hit->AddComponent<engine::BoxCollider2D>();
    hitBox->SetSize(GameTuning::kHitBoxSize);
    hit->AddComponent<HitBoxScript>();
    b.hitBox = hitBox;

    GameObject* trailObject = scene.CreateGameObject("Trail", root->transform());
    trailObject->transform()->SetLocalPosition({0, GameTuning::kFeetOffsetY - 0.6f, 0});
    auto* trail = MakeParticles(*trailObject, "art/particles/Trail.png", "Character");
    trail->sortingOrder = -5;
    trail->main.startLifetime = {0.6f, 1.0f};
    trail->main.startSpeed = {0.3f, 0.8f};
    trail->main.startSize = {0.15f, 0.35f};
    trail->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    trail->emission.rateOverTime = 10;
    trail->emission.enabled = false;
    trail->shape.radius = 0.6f;
    trailObject->transform()->SetLocalEulerAngles({0, 0, 180});
    b.trail = trail;
    return b;
}

Character MakeCharacterBehaviour(const CharacterBody& body, const Cameras& cams, const Hud& hud,
                                 const Manager& manager, bool withScript) {
    Character ch;
    ch.root = body.root;
    ch.controller = body.root->AddComponent<CharacterController>();
    ch.controller->cloudParts = body.cloud;

    // The flights before PlayerScript (see the top of the header).
    ch.flights = body.root->AddComponent<PlayerTweenAnimatior>();
    ch.flights->inputManager = cams.input;
    ch.flights->virtualCamera = cams.player;
    ch.flights->initalVirtualCam = cams.opening;
    ch.flights->gamePlayUI = hud.root;
    ch.flights->gamePlayCanvasGroup = hud.group;
    ch.flights->playerParticals = body.trail;

    if (withScript) {
        ch.script = body.root->AddComponent<PlayerScript>();
        ch.script->inputManager = cams.input;
        ch.script->PlayerHitBox = body.hitBox;
        ch.script->PlayerHurtBox = body.catchBox;
        for (size_t i = 0; i < body.gears.size(); ++i) ch.script->gears[i] = body.gears[i];
        ch.script->playerParticals = body.trail;
    }

    manager.game->player = body.root;
    cams.input->playerScript = ch.script;
    cams.input->controller = ch.controller;
    return ch;
}

Character MakeCharacter(engine::Scene& scene, const Cameras& cams, const Hud& hud,
                        const Manager& manager) {
    Character ch = MakeCharacterBehaviour(MakeCharacterBody(scene), cams, hud, manager);
    if (const CharacterArt* tavro = GameContent::FindCharacter("Tavro"))
        ch.controller->idles = {CharacterSets::IdleClip(*tavro, true),
                                CharacterSets::IdleClip(*tavro, false)};
    if (const CharacterArt* sis = GameContent::FindCharacter("LilSis"))
        ch.controller->Babyidles = {CharacterSets::IdleClip(*sis, true),
                                    CharacterSets::IdleClip(*sis, false)};
    ch.flights->introCameraWait = GameTuning::kIntroCameraWait;
    ch.flights->introHudWait = GameTuning::kIntroHudWait;
    ch.script->moveSpeedValue = GameTuning::kMoveSpeed;
    ch.script->gearRotSpeed = GameTuning::kGearRotSpeed;
    return ch;
}

}  // namespace gamescene

engine::ObjectTemplate UnicornTemplate() {
    return {"Unicorn", [](GameObject& go) {
                go.tag = "Unicorn";
                scenekit::AddSprite(go, nullptr, "Actors", 0);
                auto* animator = go.AddComponent<engine::Animator>();
                animator->SetRuntimeAnimatorController(UnicornController());
                FallingBody(go);
                auto* display = go.AddComponent<UnicornDisplay>();
                // The solid circle is what the character's trigger catches; the larger
                // trigger only marks the unicorn's room.
                display->hurtBox = Circle(go, GameTuning::kUnicornRadius, false);
                display->hitBox = Circle(go, GameTuning::kUnicornRadius + 0.1f, true);
            }};
}

gamescene::EnemyFall gamescene::EnemyFallFor(bool invasion, MainGameDifficulty speed) {
    if (!invasion) return {};
    if (speed == MainGameDifficulty::Fast)
        return {GameTuning::kInvasionFastDrag, GameTuning::kInvasionFastRadius};
    return {GameTuning::kInvasionRegularDrag, GameTuning::kInvasionRegularRadius};
}

engine::ObjectTemplate EnemyTemplate(const gamescene::EnemyFall& fall) {
    return {"Enemy", [fall](GameObject& go) {
                go.tag = "Enemy";
                scenekit::AddSprite(go, nullptr, "Actors", 1);
                auto* animator = go.AddComponent<engine::Animator>();
                animator->SetRuntimeAnimatorController(EnemyController());
                FallingBody(go)->SetDrag(fall.drag);
                GameObject* trailObject =
                    go.scene()->CreateGameObject("EnemyTrail", go.transform());
                auto* trail = MakeParticles(*trailObject, "art/particles/Dust.png", "Actors");
                trail->sortingOrder = -1;
                trail->main.startLifetime = {0.8f, 1.2f};
                trail->main.startSpeed = {0.2f, 0.5f};
                trail->main.startSize = {0.15f, 0.3f};
                trail->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
                trail->emission.rateOverTime = 14;
                trail->shape.radius = 0.4f;
                trailObject->AddComponent<ParticalAutoDistruct>();
                auto* display = go.AddComponent<EnemyDisplay>();
                display->hurtBox = Circle(go, fall.radius, false);
                display->hitBox = Circle(go, fall.radius * 0.8f, false);
                display->_ps = trail;
                display->forceMagnitude = GameTuning::kEnemyKnockForce;
                display->torqueMagnitude = GameTuning::kEnemyKnockTorque;
            }};
}

engine::ObjectTemplate LifeTemplate() {
    return {"Life", [](GameObject& go) {
                go.tag = "Life";
                scenekit::AddSprite(go, scenekit::WorldPicture("art/pickups/LifeHeart.png"),
                                    "Actors", 2);
                FallingBody(go);
                Circle(go, GameTuning::kLifeRadius, false);
                go.AddComponent<LifeDisplay>();
            }};
}

void BuildGameScene(engine::Scene& scene) {
    using namespace gamescene;
    // For the run report: how often a game scene was opened (the figure counts itself), and
    // whether the last opening was a replay (the scene reloaded from itself, which opens with
    // the short flight).
    engine::Report::Publish("gameSceneLoads", engine::Report::Number("gameSceneLoads") + 1);
    engine::Report::Publish("replayOpening",
                            MemoryBetweenScenes::prevScene() == scene.name() ? 1 : 0);
    engine::SortingLayer::Define(kSortingLayers);
    MemoryBetweenScenes* memory = GameStart::EnsureSettings(scene);
    MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    Cameras cams = MakeCameras(scene);
    World world = MakeWorld(scene);
    // The game manager reads the game kind from the same preference when it starts.
    const bool catching = engine::PlayerPrefs::GetInt("Difficulty") == 0;
    Hud hud = MakeHud(scene, catching);
    GameOverScreen over = MakeGameOverScreen(scene);
    PauseScreen* pause = MakePausePanel(scene);
    GameObject* fireworks = MakeFireworks(scene);

    // The game manager first: it draws the levels the rest reads when it starts.
    Manager manager = MakeGameManager(scene);
    GameManager* gm = manager.game;
    gm->goalTxt = hud.goal;
    gm->unicornCount = hud.counter;
    gm->gameOverScore = over.score;
    gm->highScore = over.highScore;
    gm->gameOverCanvas = over.root;
    gm->pauseBtn = hud.pauseButton;
    gm->pauseScreen = pause;
    gm->curtain = MakeCurtain(scene);
    gm->Fireworks = fireworks;
    for (auto* img : hud.lives) gm->lives.push_back(img);
    LevelTransition* transition = manager.transition;
    transition->transitionTime = GameTuning::kTransitionTime;
    transition->openingLeadIn = GameTuning::kOpeningLeadIn;
    transition->openOnBackground = true;
    transition->transitionPartical = world.transitionParticles;
    for (const auto& u : GameContent::UnicornRecords())
        transition->backgroundFiles["BACKGROUND_" + u->unicornType] =
            "art/backgrounds/BACKGROUND_" + u->unicornType + ".png";
    transition->background = world.background;
    transition->backgroundTransform = world.backgroundRect;
    transition->forgroundClouds = world.clouds;
    transition->gameOverCanvas = over.root;
    transition->gameOverPicture = over.picture;
    transition->gameOverPictureFile = "art/ui/GameOverPanel.png";

    auto* sky = cams.camera->gameObject()->AddComponent<WorldDisplayDebug>();
    sky->transitionSpeed = GameTuning::kTransitionSpeed;
    sky->SkyColors = GameContent::SkyColors();
    sky->GroundColors = GameContent::GroundColors();

    MakeSpawner(scene, EnemyFallFor(!catching, memory ? MemoryBetweenScenes::mainGameDiff()
                                                      : MainGameDifficulty::Regular));
    MakeCharacter(scene, cams, hud, manager);

    scene.CreateGameObject("Keys")->AddComponent<GameKeys>();
    if (GameStart::Autoplay()) scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
}

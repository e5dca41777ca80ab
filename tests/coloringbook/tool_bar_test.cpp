// The coloring screen's tool bar, palettes and page picker button.
#include "coloringbook/tool_bar.h"

#include <gtest/gtest.h>

#include "coloringbook/color_pick_gfx.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/render_texture.h"
#include "engine/storage/background_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_image.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/page_config_so.h"
#include "tintwork/support/tintwork_fixture.h"
#include "tintwork/ui_controllers/click_controllers.h"

using Tintwork::Tools::LineConfig;
using Tintwork::UIControllers::ChangeColorOnClickController;
using Tintwork::UIControllers::ChangeLineTextureOnClickController;

namespace {

// Green is the line's starting colour and is in no palette below, so a line that is still green
// was not touched.
const engine::Color kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1}, kGreen{0, 1, 0, 1};

// Start() builds the line first, then whatever the test adds through extra, and runs one frame;
// the pointers a test keeps are filled during that call.
class ColoringScreen : public tintworktest::TintworkFixture {
  protected:
    LineConfig* line = nullptr;
    // Set before Start(); it may use the line, which is already made when this runs.
    std::function<void(engine::Scene&)> extra;

    void Start() {
        build = [this](engine::Scene& s) {
            line = s.CreateGameObject("Line")->AddComponent<LineConfig>();
            line->brush = std::make_shared<Tintwork::Tools::Brush>();
            line->color.SetColor(kGreen);
            if (extra) extra(s);
        };
        StartEngine();
        Step();
    }
};

// highlight (root) > swatch > decoration, as the screen's colour template is made.
engine::ObjectTemplate ColorTemplate() {
    // The nesting fixes the order in which the images are found: 0 is the highlight, 1 the swatch,
    // 2 the decoration. The palette test indexes them that way, so a new image in between would
    // shift its checks.
    return {"ColorButton", [](engine::GameObject& root) {
                root.AddComponent<engine::UIImage>();
                root.AddComponent<engine::Button>();
                root.AddComponent<ChangeColorOnClickController>();
                root.AddComponent<engine::AudioSource>();
                root.AddComponent<ColorButton>();
                auto* swatch = engine::CreateUIObject("Swatch", root.transform());
                swatch->gameObject()->AddComponent<engine::UIImage>();
                auto* decoration = engine::CreateUIObject("Decoration", swatch);
                decoration->gameObject()->AddComponent<engine::UIImage>();
            }};
}

// Has the same depth as the colour template: highlight, frame, picture. The pattern test looks for
// the sprite in image 2.
engine::ObjectTemplate PatternTemplate() {
    return {"PatternButton", [](engine::GameObject& root) {
                root.AddComponent<engine::UIImage>();
                root.AddComponent<engine::Button>();
                root.AddComponent<ChangeLineTextureOnClickController>();
                root.AddComponent<engine::AudioSource>();
                root.AddComponent<TextureButton>();
                auto* frame = engine::CreateUIObject("Frame", root.transform());
                frame->gameObject()->AddComponent<engine::UIImage>();
                auto* picture = engine::CreateUIObject("Picture", frame);
                picture->gameObject()->AddComponent<engine::UIImage>();
            }};
}

// A tap as the event system delivers it: every click handler on the object.
void Tap(engine::GameObject* object) {
    // The event keeps its default values, so no position is given to the handlers.
    engine::PointerEventData data;
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        object, data,
        [](engine::IPointerClickHandler& h, engine::PointerEventData& d) { h.OnPointerClick(d); });
}

// The highlight is the image on the button's root: alpha 1 when chosen, 0 when not. The button
// must have that image, as the result is used without a check.
float HighlightAlpha(engine::GameObject* button) {
    return button->GetComponent<engine::UIImage>()->color.a;
}

// Plain pointers to objects that the scene owns; they are null until the scene is built and are of
// no use once it is gone.
struct ToolBarParts {
    ToolBarShift* bar = nullptr;
    engine::RectTransform *colours = nullptr, *patterns = nullptr;
    engine::RawImage *crayon = nullptr, *marker = nullptr, *pattern = nullptr;
};

// Call it while the scene is being built, so that the fields are set before the bar's first frame.
// The crayon is the tool in hand at the start.
ToolBarParts MakeToolBar(engine::Scene& s, LineConfig* line) {
    ToolBarParts p;
    auto* root = engine::CreateUIObject("ToolBar");
    p.colours = engine::CreateUIObject("ColorSwatchMask", root);
    p.patterns = engine::CreateUIObject("TextureSwatchMask", root);
    // Both masks begin at x = -50, which is neither the place on screen (0) nor the one off it
    // (-300), so the first check proves that the bar has moved them. The different heights, 40 and
    // 60, show that y is left alone.
    p.colours->SetAnchoredPosition({-50, 40});
    p.patterns->SetAnchoredPosition({-50, 60});
    auto icon = [&](const char* name) {
        return engine::CreateUIObject(name, root)->gameObject()->AddComponent<engine::RawImage>();
    };
    // Only name and order set the three icons apart here, and the tests expect the third to behave
    // as the pattern tool; keep both when editing.
    p.crayon = icon("Crayon");
    p.marker = icon("Marker");
    p.pattern = icon("PatternDots");
    p.bar = s.CreateGameObject("ToolBarShift")->AddComponent<ToolBarShift>();
    p.bar->lineConfig = line;
    p.bar->colorSwatchMask = p.colours;
    p.bar->textureSwatchMask = p.patterns;
    p.bar->maskOnScreenPos = 0;
    p.bar->maskOffScreenPos = -300;
    p.bar->currentTool = p.crayon;
    p.bar->tools = {p.crayon, p.marker, p.pattern};
    return p;
}

TEST_F(ColoringScreen, TheToolBarSlidesThePaletteOfEachToolAndFadesItsIcons) {
    ToolBarParts p;
    extra = [&](engine::Scene& s) { p = MakeToolBar(s, line); };
    Start();
    // Just one frame has run, so the masks take their starting places at once, without the time
    // that a change of tool is given.
    EXPECT_EQ(p.colours->anchoredPosition(), glm::vec2(0, 40));
    EXPECT_EQ(p.patterns->anchoredPosition(), glm::vec2(-300, 60));
    EXPECT_EQ(p.crayon->color.a, 1);
    EXPECT_EQ(p.marker->color.a, 0);
    EXPECT_EQ(p.pattern->color.a, 0);

    // One tap and the x of both palettes once the slide is over.
    struct Switch {
        engine::RawImage* tool;
        float coloursX, patternsX;
    };
    // The rows run in order on one bar, each starting from where the last one ended, so moving a
    // row changes what it tests.
    const Switch switches[] = {
        {p.pattern, -300, 0},  // the pattern palette comes in
        {p.marker, 0, -300},   // and goes again for a plain tool
        {p.marker, 0, -300},   // the current tool tapped again
        {p.crayon, 0, -300},
    };
    for (const auto& w : switches) {
        SCOPED_TRACE(w.tool->gameObject()->name);
        p.bar->SetTool(w.tool);
        // The extra 0.05 s makes sure that the last frame of the fade has run before exact values
        // are compared.
        StepSeconds(kToolBarFade + 0.05);
        EXPECT_FLOAT_EQ(p.colours->anchoredPosition().x, w.coloursX);
        EXPECT_FLOAT_EQ(p.patterns->anchoredPosition().x, w.patternsX);
        EXPECT_FLOAT_EQ(p.colours->anchoredPosition().y, 40);
        EXPECT_EQ(p.bar->currentTool.Get(), w.tool);
        // One icon is opaque and the other two are clear, also after the current tool is tapped
        // again.
        for (auto* icon : {p.crayon, p.marker, p.pattern}) {
            EXPECT_FLOAT_EQ(icon->color.a, icon == w.tool ? 1.0f : 0.0f)
                << icon->gameObject()->name;
        }
    }
}

TEST_F(ColoringScreen, APatternToolPaintsWhiteAndLeavingItGivesTheColourBack) {
    ToolBarParts p;
    extra = [&](engine::Scene& s) { p = MakeToolBar(s, line); };
    Start();
    // Red is set after the bar has started, so the colour that returns must be the one in use at
    // the switch, not the green from the beginning.
    line->color.SetColor(kRed);
    p.bar->SetTool(p.pattern);
    // Checked with no frame in between: the colour changes within SetTool(), not with the slide.
    EXPECT_EQ(line->color.Color(), engine::Color::White());
    StepSeconds(0.5);
    p.bar->SetTool(p.crayon);
    EXPECT_EQ(line->color.Color(), kRed);
    // Red has saturation 1 and white 0, so a restore of the RGB values alone would leave 0 here.
    EXPECT_FLOAT_EQ(line->color.s, 1.0f);  // HSV came back with it
}

// A starting choice and its outcome; an index of -1 stands for no default.
struct PaletteCase {
    const char* name;
    int defaultIndex;
    int highlighted;  // -1: none
    engine::Color lineAfter;
};

TEST_F(ColoringScreen, TheColourPaletteBuildsItsButtonsAndHighlightsOne) {
    const PaletteCase cases[] = {
        {"no default", -1, -1, kGreen},
        {"black by default", 1, 1, kBlack},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ColorButtonPopulate* palette = nullptr;
        // Captures the loop's variables by reference, which holds because the scene is built and
        // stopped within the same pass.
        extra = [&](engine::Scene&) {
            palette =
                engine::CreateUIObject("Colors")->gameObject()->AddComponent<ColorButtonPopulate>();
            // The third colour is black at half alpha: it differs from the second in opacity
            // alone, to show that the decoration depends on that as well.
            palette->colors = {kRed, kBlack, engine::Color{0, 0, 0, 0.5f}};
            palette->colorTemplate = ColorTemplate();
            palette->lineConfig = line;
            palette->defaultColorIndex = k.defaultIndex;
            palette->selectClip =
                engine::AudioClip::Create("tap", std::vector<float>(64, 0.0f), 1, 22050);
        };
        Start();
        // Gives the highlights time to finish fading before their alpha is compared.
        StepSeconds(0.4);
        // Stops the test on a wrong count, as the loops below index buttons 0 to 2.
        ASSERT_EQ(palette->Buttons().size(), 3u);
        // Without a default the line stays green; with index 1 it turns black before any tap.
        EXPECT_EQ(line->color.Color(), k.lineAfter);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* b = palette->Buttons()[i];
            EXPECT_EQ(b->transform()->Parent(), palette->transform());
            EXPECT_FLOAT_EQ(HighlightAlpha(b), i == k.highlighted ? 1.0f : 0.0f) << i;
            EXPECT_EQ(b->GetComponent<ChangeColorOnClickController>()->color, palette->colors[i]);
            EXPECT_EQ(b->GetComponent<ColorButton>()->populate.Get(), palette);
            // The true asks for inactive objects too. Two of the three decorations are switched
            // off, and without it image 2 would be missing from their lists.
            auto images = b->GetComponentsInChildren<engine::UIImage>(true);
            EXPECT_EQ(images[1]->color, palette->colors[i]);  // the swatch
            EXPECT_EQ(images[2]->gameObject()->activeSelf(), i == 1)
                << "only opaque black keeps the decoration";
            // Only the range is checked, so the buttons are free to differ in pitch.
            const float pitch = b->GetComponent<engine::AudioSource>()->pitch();
            EXPECT_GE(pitch, kMinSelectPitch);
            EXPECT_LE(pitch, kMaxSelectPitch);
            EXPECT_EQ(b->GetComponent<engine::AudioSource>()->clip(), palette->selectClip);
        }
        // A tap on another button moves the one highlight there and sets its colour.
        Tap(palette->Buttons()[0]);
        StepSeconds(0.4);
        EXPECT_EQ(line->color.Color(), kRed);
        // In the second case the highlight must also leave button 1, so every button is checked
        // and not just the tapped one.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(HighlightAlpha(palette->Buttons()[i]), i == 0 ? 1.0f : 0.0f) << i;
        }
        // The next case builds its own scene with a green line; the palette pointer must not be
        // used after this.
        StopEngine();
    }
}

TEST_F(ColoringScreen, ThePatternPaletteShowsItsPatternsAndSetsTheDefaultOne) {
    TextureButtonPopulate* palette = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 6; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        // Each sprite gets its own texture, so comparing pointers tells which pattern the line
        // holds.
        sprite->texture = std::make_shared<engine::Texture>(8, 8);
        sprites.push_back(sprite);
    }
    extra = [&](engine::Scene&) {
        palette =
            engine::CreateUIObject("Patterns")->gameObject()->AddComponent<TextureButtonPopulate>();
        palette->textures = sprites;
        palette->textureTemplate = PatternTemplate();
        palette->lineConfig = line;
        palette->defaultTextureIndex = 2;
    };
    Start();
    StepSeconds(0.4);
    ASSERT_EQ(palette->Buttons().size(), 6u);
    // The default pattern reaches the line without a tap, together with its highlight.
    EXPECT_EQ(line->texture, sprites[2]->texture);
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* b = palette->Buttons()[i];
        EXPECT_EQ(b->GetComponentsInChildren<engine::UIImage>(true)[2]->sprite, sprites[i]);
        EXPECT_FLOAT_EQ(HighlightAlpha(b), i == 2 ? 1.0f : 0.0f);
    }
    Tap(palette->Buttons()[4]);
    StepSeconds(0.4);
    EXPECT_EQ(line->texture, sprites[4]->texture);
    EXPECT_FLOAT_EQ(HighlightAlpha(palette->Buttons()[2]), 0.0f);
    EXPECT_FLOAT_EQ(HighlightAlpha(palette->Buttons()[4]), 1.0f);
}

TEST_F(ColoringScreen, AFixedRowOfButtonsKeepsOneHighlighted) {
    // Filled while the scene is built, so the buttons can be indexed only after Start().
    std::vector<engine::GameObject*> row;
    ColorPickGFX *pick = nullptr, *preset = nullptr;
    extra = [&](engine::Scene& s) {
        for (const char* name : {"Small", "Middle", "Big"}) {
            auto* b = engine::CreateUIObject(name)->gameObject();
            // Every button starts clear, so an alpha of 1 later can only come from a highlight
            // being set.
            b->AddComponent<engine::UIImage>()->color.a = 0;
            row.push_back(b);
        }
        pick = s.CreateGameObject("Pick")->AddComponent<ColorPickGFX>();
        pick->defaultColor = row[1];
        // One whose current button is set already keeps it and leaves the default alone.
        preset = s.CreateGameObject("Preset")->AddComponent<ColorPickGFX>();
        preset->currentColorBtn = row[2];
        preset->defaultColor = row[0];
    };
    Start();
    // Takes the whole row at once, so a second lit button fails the comparison as surely as a
    // missing one.
    auto alphas = [&] {
        std::vector<float> a;
        for (auto* b : row) a.push_back(HighlightAlpha(b));
        return a;
    };
    EXPECT_EQ(preset->currentColorBtn.Get(), row[2]);
    StepSeconds(ColorPickGFX::kFade + 0.05);
    EXPECT_EQ(pick->currentColorBtn.Get(), row[1]);
    // Both zeros matter: the first shows that the preset's default was not lit, the last that its
    // current button was not lit at the start either.
    EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));

    struct Press {
        int button;
        std::vector<float> after;
    };
    // The middle press repeats button 2, which has to stay at 1 rather than toggle off.
    const Press presses[] = {
        {2, {0, 0, 1}}, {2, {0, 0, 1}} /* the current one again */, {0, {1, 0, 0}}};
    for (const Press& p : presses) {
        pick->SetButton(row[p.button]);
        StepSeconds(ColorPickGFX::kFade + 0.05);
        EXPECT_EQ(pick->currentColorBtn.Get(), row[p.button]);
        EXPECT_EQ(alphas(), p.after) << "after " << row[p.button]->name;
    }
}

TEST_F(ColoringScreen, APagePickerButtonShowsThePaintedIconAndOpensItsPage) {
    auto painted = std::make_shared<Tintwork::Canvas::Configs::FullPageConfigSO>(
        "rainbow", "pages/rainbow", 1);
    auto fresh =
        std::make_shared<Tintwork::Canvas::Configs::FullPageConfigSO>("castle", "pages/castle", 1);
    // The icon is saved and flushed before the scene exists, so it is there to be found when the
    // button starts. Its width of 40 identifies it below.
    painted->SaveUserIcon(std::make_shared<engine::RenderTexture>(40, 30));
    engine::BackgroundWriter::Flush();
    engine::RawImage *paintedIcon = nullptr, *freshIcon = nullptr;
    Tintwork::Demo::ColoringBook::IconButtonControllerCustom* opener = nullptr;
    extra = [&](engine::Scene&) {
        // Returns the image and the controller together: the painted page needs both, the fresh
        // one just its image.
        auto add = [&](const char* name, auto page) {
            auto* o = engine::CreateUIObject(name)->gameObject();
            auto* icon = o->AddComponent<engine::RawImage>();
            o->AddComponent<engine::Button>();
            auto* c = o->AddComponent<Tintwork::Demo::ColoringBook::IconButtonControllerCustom>();
            c->pageAsset = page;
            return std::pair{icon, c};
        };
        std::tie(paintedIcon, opener) = add("Rainbow", painted);
        freshIcon = add("Castle", fresh).first;
    };
    // The target scene must be registered under this name before the press; its empty builder is
    // enough, as only the name is checked.
    engine::SceneManager::Register(1001, "Coloring2.0", [](engine::Scene&) {});
    Start();
    ASSERT_TRUE(paintedIcon->texture);
    EXPECT_EQ(paintedIcon->texture->Width(), 40);
    EXPECT_EQ(freshIcon->texture, fresh->DefaultIcon());

    opener->gameObject()->GetComponent<engine::Button>()->Press();
    // The choice is stored during the press itself, before the scene changes, so the next screen
    // can read it.
    EXPECT_EQ(Tintwork::Canvas::AppData::SelectedPageConfig(), painted);
    // The change of scene is not expected at once; two frames pass before the active scene is
    // asked for.
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Coloring2.0");
}

}  // namespace

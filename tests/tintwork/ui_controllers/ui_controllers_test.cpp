// The small components that tie sliders, toggles and buttons to the line settings, the canvas,
// its history, the scenes and the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_image.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/support/canvas_fixture.h"
#include "tintwork/ui_controllers/click_controllers.h"
#include "tintwork/ui_controllers/slider_value_binder.h"

using namespace Tintwork::UIControllers;
using Tintwork::Canvas::AppData;
using Tintwork::Canvas::Configs::BlankPageConfig;
using Tintwork::Canvas::Configs::IPageConfig;
using Tintwork::Canvas::Configs::PagePath;
using Tintwork::Tools::Brush;
using Tintwork::Tools::LineConfig;

namespace {

std::shared_ptr<IPageConfig> Blank(int w = 64, int h = 48) {
    return std::make_shared<BlankPageConfig>(PagePath("sheets/plain", 1), w, h);
}

std::shared_ptr<Brush> NamedBrush(const std::string& name) {
    auto brush = std::make_shared<Brush>();
    brush->name = name;
    return brush;
}

// Calls the click handler directly, so no pointer position, layout or hit test takes part.
void Tap(engine::IPointerClickHandler& target) {
    engine::PointerEventData data;
    target.OnPointerClick(data);
}

// A scene with a canvas (optionally on a page), one line settings object named "Line" and
// whatever the test adds.
class UIControllers : public tintworktest::CanvasFixture {
  protected:
    LineConfig* line = nullptr;
    std::function<void(engine::Scene&)> extra;

    // The builder creates the canvas and the line first and calls extra last, so extra may use
    // both pointers and may replace the Crayon brush. Set extra before calling this. The fixture's
    // configure hook is not used here, since only StartCanvas runs it.
    void Start(std::shared_ptr<IPageConfig> page = nullptr) {
        build = [this, page](engine::Scene& s) {
            canvas = s.CreateGameObject("Canvas")
                         ->AddComponent<Tintwork::Controllers::CanvasController>();
            canvas->startPageConfig = page;
            line = s.CreateGameObject("Line")->AddComponent<LineConfig>();
            line->brush = NamedBrush("Crayon");
            if (extra) extra(s);
        };
        StartEngine();
        Step();
    }
};

// One row of the slider test: how to add the component, and how to read and write the setting it
// is bound to without going through the slider.
struct SliderCase {
    const char* name;
    std::function<Sliders::LineConfigSliderBinder*(engine::GameObject*)> add;
    std::function<float(const LineConfig&)> read;
    std::function<void(LineConfig&, float)> write;
};

TEST_F(UIControllers, EverySliderWritesItsLineSettingAndFollowsChangesMadeElsewhere) {
    const SliderCase cases[] = {
        {"alpha",
         [](auto* o) { return o->template AddComponent<Sliders::BrushAlphaSliderController>(); },
         [](const LineConfig& c) { return c.color.alpha; },
         [](LineConfig& c, float v) { c.color.SetAlpha(v); }},
        {"hue",
         [](auto* o) { return o->template AddComponent<Sliders::BrushHueSliderController>(); },
         [](const LineConfig& c) { return c.color.h; },
         [](LineConfig& c, float v) { c.color.SetH(v); }},
        {"size",
         [](auto* o) { return o->template AddComponent<Sliders::BrushSizeSliderController>(); },
         [](const LineConfig& c) { return c.scale; }, [](LineConfig& c, float v) { c.scale = v; }},
        {"spacing",
         [](auto* o) { return o->template AddComponent<Sliders::BrushSpacingSliderController>(); },
         [](const LineConfig& c) { return c.spacing; },
         [](LineConfig& c, float v) { c.spacing = v; }},
    };
    // Each case starts its own engine and stops it at the end, so no slider is left to write into
    // the next case's settings.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Slider* slider = nullptr;
        // The lambda holds references to locals of this loop pass. That works because the scene is
        // built during Start, within the same pass.
        extra = [&](engine::Scene& s) {
            auto* o = s.CreateGameObject("Slider");
            slider = o->AddComponent<engine::Slider>();
            k.add(o)->lineConfig = line;
        };
        Start();
        line->color.SetColor(engine::Color{1, 0, 0, 1});  // saturated, so the hue is meaningful
        // Lets the slider take over the new colour before the drag, so that the value set next is
        // a change made by the user.
        Step();
        slider->SetValue(0.25f);  // the user drags
        // The slider writes its setting at once, with no frame in between. The other direction,
        // below, takes a frame.
        EXPECT_FLOAT_EQ(k.read(*line), 0.25f);
        k.write(*line, 0.75f);  // another control changes it
        Step();
        EXPECT_FLOAT_EQ(slider->value(), 0.75f);
        StopEngine();
    }
}

TEST_F(UIControllers, TheHueSliderKeepsSaturationAndValueAndLeavesBlackBlack) {
    engine::Slider* slider = nullptr;
    extra = [&](engine::Scene& s) {
        auto* o = s.CreateGameObject("Hue");
        slider = o->AddComponent<engine::Slider>();
        o->AddComponent<Sliders::BrushHueSliderController>()->lineConfig = line;
    };
    Start();
    line->color.SetColor(engine::Color{1, 0, 0, 1});
    Step();
    // Hue runs from 0 to 1 around the circle, red at 0 and green a third of the way round.
    // Saturation and value must stay at 1 while red turns into green.
    slider->SetValue(1.0f / 3.0f);  // green
    EXPECT_NEAR(line->color.g, 1.0f, 1e-4);
    EXPECT_NEAR(line->color.r, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(line->color.s, 1.0f);
    EXPECT_FLOAT_EQ(line->color.v, 1.0f);

    // Black has a value of 0, so every hue gives black. Moving the slider must not bring a colour
    // back.
    line->color.SetColor(engine::Color{0, 0, 0, 1});
    Step();
    slider->SetValue(0.6f);
    EXPECT_EQ(line->color.Color(), (engine::Color{0, 0, 0, 1}));
}

// Brush toggles on two line settings objects: what they show at start and what a tap keeps.
TEST_F(UIControllers, TheBrushChoiceIsRememberedPerLineSettingsObject) {
    auto crayon = NamedBrush("Crayon"), marker = NamedBrush("Marker");
    struct Toggles {
        engine::Toggle* crayon;
        engine::Toggle* marker;
    };
    // The tag keeps the names of the four toggle objects apart, for example ACrayon and BCrayon.
    // The loop fills the struct through pointers to its fields.
    auto addToggles = [&](engine::Scene& s, LineConfig* config, const std::string& tag) {
        Toggles t{};
        for (auto& [brush, slot] : {std::pair{crayon, &t.crayon}, std::pair{marker, &t.marker}}) {
            auto* o = s.CreateGameObject(tag + brush->name);
            *slot = o->AddComponent<engine::Toggle>();
            auto* c = o->AddComponent<ChangeBrushOnClickController>();
            c->lineConfig = config;
            c->brush = brush;
        }
        return t;
    };
    LineConfig* other = nullptr;
    Toggles mine{}, theirs{};
    extra = [&](engine::Scene& s) {
        line->brush = marker;  // the scene's default
        other = s.CreateGameObject("OtherLine")->AddComponent<LineConfig>();
        other->brush = crayon;
        mine = addToggles(s, line, "A");
        theirs = addToggles(s, other, "B");
    };

    // First run: the default brush's toggle is on.
    Start();
    EXPECT_FALSE(mine.crayon->isOn());
    EXPECT_TRUE(mine.marker->isOn());
    EXPECT_TRUE(theirs.crayon->isOn());
    EXPECT_FALSE(theirs.marker->isOn());

    // A tap chooses the brush and saves at once, under the object's name only.
    Tap(*mine.crayon->GetComponent<ChangeBrushOnClickController>());
    EXPECT_EQ(line->brush, crayon);
    // The key is the name of the object that holds the line settings and the stored value is the
    // brush's name. Two settings objects with the same name would therefore share one memory.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Line"), "Crayon");
    EXPECT_EQ(engine::PlayerPrefs::GetString("OtherLine"), "");
    // Checked while the engine is still running, so the file cannot come from a save at shutdown.
    EXPECT_TRUE(std::filesystem::exists(Saved("prefs.json")));
    StopEngine();

    // Next launch: the remembered brush beats the scene's default; the other object keeps its own.
    engine::Paths::SetPersistentFolder(saveFolder.Path());
    engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    // The scene is built again by the same lambda, which sets the marker as the default once more.
    // A crayon on the line can therefore only come from the saved choice.
    Start();
    EXPECT_EQ(line->brush, crayon);
    EXPECT_TRUE(mine.crayon->isOn());
    EXPECT_FALSE(mine.marker->isOn());
    EXPECT_EQ(other->brush, crayon);
    EXPECT_TRUE(theirs.crayon->isOn());
}

TEST_F(UIControllers, ABrushRememberedUnderAnUnknownNameLeavesEveryToggleOffAndTheBrushAsItIs) {
    // Stored before the scene starts, because the controllers look up the remembered name at the
    // start.
    engine::PlayerPrefs::SetString("Line", "Gone");
    auto crayon = NamedBrush("Crayon");
    engine::Toggle* toggle = nullptr;
    extra = [&](engine::Scene& s) {
        line->brush = crayon;
        auto* o = s.CreateGameObject("Crayon");
        toggle = o->AddComponent<engine::Toggle>();
        // Switched on beforehand so that finding it off shows that the controller did it. No
        // listener is told, so this step itself chooses no brush.
        toggle->SetIsOnWithoutNotify(true);
        auto* c = o->AddComponent<ChangeBrushOnClickController>();
        c->lineConfig = line;
        // Neither this name nor that of the line's brush matches the remembered one.
        c->brush = NamedBrush("Other");
    };
    Start();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(line->brush, crayon);
}

TEST_F(UIControllers, ColourAndPatternTapsSetTheLineSettings) {
    ChangeColorOnClickController* colour = nullptr;
    ChangeLineTextureOnClickController* pattern = nullptr;
    auto texture = std::make_shared<engine::Texture>(4, 4);
    extra = [&](engine::Scene& s) {
        colour = s.CreateGameObject("Blue")->AddComponent<ChangeColorOnClickController>();
        colour->lineConfig = line;
        colour->color = engine::Color{0, 0, 1, 0.5f};
        pattern = s.CreateGameObject("Dots")->AddComponent<ChangeLineTextureOnClickController>();
        pattern->lineConfig = line;
        pattern->texture = texture;
    };
    Start();
    Tap(*colour);
    EXPECT_EQ(line->color.Color(), (engine::Color{0, 0, 1, 0.5f}));
    // Blue sits at 240 of 360 degrees, hence two thirds. Setting the colour must also renew hue,
    // saturation and value, which the sliders read.
    EXPECT_NEAR(line->color.h, 2.0f / 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(line->color.s, 1.0f);
    EXPECT_FLOAT_EQ(line->color.v, 1.0f);
    Tap(*pattern);
    EXPECT_EQ(line->texture, texture);
}

TEST_F(UIControllers, UndoAndRedoButtonsFollowTheHistoryAndActOnIt) {
    engine::Button *undo = nullptr, *redo = nullptr;
    extra = [&](engine::Scene& s) {
        undo = s.CreateGameObject("Undo")->AddComponent<engine::Button>();
        undo->gameObject()->AddComponent<UndoActiveButtonController>()->canvas = canvas;
        redo = s.CreateGameObject("Redo")->AddComponent<engine::Button>();
        redo->gameObject()->AddComponent<RedoActiveButtonController>()->canvas = canvas;
    };
    Start(Blank());
    Step(3);
    EXPECT_FALSE(undo->interactable);
    EXPECT_FALSE(redo->interactable);

    // This goes straight to the painting and the history, so the buttons can learn of it only from
    // the history.
    Stroke(1, 1, engine::Color32{255, 0, 0, 255});
    Step();
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(redo->interactable);

    undo->Press();
    // Pressing changes the painting immediately, and red returns to the 0 it had before the
    // stroke. The buttons follow only after the next frame, hence the step before they are
    // checked.
    EXPECT_EQ(Painting().At(1, 1).r, 0);
    Step();
    EXPECT_FALSE(undo->interactable);
    EXPECT_TRUE(redo->interactable);

    redo->Press();
    EXPECT_EQ(Painting().At(1, 1).r, 255);
    Step();
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(redo->interactable);
}

TEST_F(UIControllers, WithoutAPageNeitherHistoryButtonIsInteractable) {
    engine::Button* undo = nullptr;
    extra = [&](engine::Scene& s) {
        undo = s.CreateGameObject("Undo")->AddComponent<engine::Button>();
        undo->gameObject()->AddComponent<UndoActiveButtonController>()->canvas = canvas;
    };
    Start();
    Step();
    EXPECT_FALSE(undo->interactable);
    undo->Press();  // nothing to do, nothing breaks
}

TEST_F(UIControllers, TheToggleGraphicShowsOnlyWhileTheToggleIsOff) {
    engine::Toggle* toggle = nullptr;
    engine::GameObject* picture = nullptr;
    extra = [&](engine::Scene& s) {
        auto* o = s.CreateGameObject("Toggle");
        toggle = o->AddComponent<engine::Toggle>();
        // The picture is an object of its own below the toggle. Were it on the toggle's object,
        // hiding it would switch the toggle off as well.
        picture = s.CreateGameObject("Picture");
        picture->transform()->SetParent(o->transform());
        toggle->targetGraphic = picture->AddComponent<engine::UIImage>();
        o->AddComponent<DisableToggleGraphicThenOn>();
    };
    Start();
    toggle->SetIsOn(true);
    EXPECT_FALSE(picture->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_TRUE(picture->activeSelf());
}

TEST_F(UIControllers, TheFullScreenButtonTwiceReturnsToTheFirstMode) {
    engine::Button* button = nullptr;
    extra = [&](engine::Scene& s) {
        button = s.CreateGameObject("Full")->AddComponent<engine::Button>();
        button->gameObject()->AddComponent<FullScreenButtonController>();
    };
    Start();
    // The starting mode is read rather than assumed, so the test holds whichever mode the screen
    // begins in.
    const bool first = engine::Screen::IsFullScreen();
    button->Press();
    EXPECT_NE(engine::Screen::IsFullScreen(), first);
    button->Press();
    EXPECT_EQ(engine::Screen::IsFullScreen(), first);
}

TEST_F(UIControllers, TheSceneOpenerForgetsThePageAndThePageSwitcherOpensItsPage) {
    // The target scene must be registered before it can be opened by name. An empty one is enough,
    // since only its name is checked.
    engine::SceneManager::Register(1001, "Other", [](engine::Scene&) {});
    OpenSceneOnClickController* opener = nullptr;
    SetActivePageconfig* switcher = nullptr;
    // The size differs from the 64 x 48 page the canvas starts with, so the size check proves that
    // the page really changed.
    auto page = Blank(40, 30);
    extra = [&](engine::Scene& s) {
        opener = s.CreateGameObject("Open")->AddComponent<OpenSceneOnClickController>();
        opener->sceneName = "Other";
        switcher = s.CreateGameObject("Page")->AddComponent<SetActivePageconfig>();
        switcher->tintworkCanvas = canvas;
        switcher->pageConfig = page;
    };
    Start(Blank());
    Step(3);
    Tap(*switcher);
    Step(5);
    // Compares pointers: the canvas must hold the very page given to the switcher, not an equal
    // one.
    EXPECT_EQ(canvas->PageConfig(), page);
    EXPECT_EQ(canvas->Size(), glm::ivec2(40, 30));

    // Puts a page into the application-wide selection first, so that finding it empty after the
    // tap shows the opener cleared it. This happens during the tap, while the scene itself changes
    // in the frames that follow.
    AppData::SelectedPageConfig() = Blank();
    Tap(*opener);
    EXPECT_FALSE(AppData::SelectedPageConfig());
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Other");
}

}  // namespace

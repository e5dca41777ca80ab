// Every button a child presses, in every scene and panel, at every window shape: at least 9 mm
// across at the screen's density (150 dpi, as for a window whose display does not say, and a
// phone's 300),
// wholly on the screen, reached by a tap at its middle (nothing lies over it), clear of every
// other button; on the coloring screen at least 2 mm from the part of the screen that paints,
// so a tap that misses a button never paints, and the whole page in view at a useful size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/break_scene.h"
#include "app/coloring_brushes.h"
#include "app/gallery_scene.h"
#include "app/page_content.h"
#include "app/parents_corner_scene.h"
#include "app/scene_catalogue.h"
#include "app/time_lapse_scene.h"
#include "arcade/game_manager.h"
#include "coloringbook/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/services/screen.h"
#include "engine/storage/file_io.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_locator.h"
#include "shell/baby_sis_popup.h"
#include "shell/gate_manager.h"
#include "shell/long_click_button.h"
#include "shell/speed_select_panel.h"
#include "shell/unicorn_select.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/line_config.h"

namespace {

using engine::Rect;

struct Shape {
    int width, height;
    float dpi;  // 0: the display says nothing
};

struct Pressable {
    std::string name;
    Rect rect;
    const engine::GameObject* object;
};

enum class Run {
    Menu,
    MenuCelebration,
    Catching,
    Invasion,
    PagePicker,
    Coloring,
    Gallery,
    ParentsCorner,
    Break,
    TimeLapse
};

struct Case {
    Shape shape;
    Run run;
};

const char* RunName(Run run) {
    switch (run) {
        case Run::Menu:
            return "Menu";
        case Run::MenuCelebration:
            return "MenuCelebration";
        case Run::Catching:
            return "CatchingGame";
        case Run::Invasion:
            return "InvasionGame";
        case Run::PagePicker:
            return "PagePicker";
        case Run::Coloring:
            return "Coloring";
        case Run::Gallery:
            return "Gallery";
        case Run::ParentsCorner:
            return "ParentsCorner";
        case Run::Break:
            return "Break";
        case Run::TimeLapse:
            return "TimeLapse";
    }
    return "?";
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << RunName(c.run) << " at " << c.shape.width << "x" << c.shape.height;
}

float Gap(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    const float dy = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

bool Inside(const engine::GameObject* inner, const engine::GameObject* outer) {
    for (const engine::Transform* t = inner->transform(); t; t = t->Parent())
        if (t->gameObject() == outer) return true;
    return false;
}

class DrawnWhenKept : public engine::RenderModule {
  public:
    explicit DrawnWhenKept(bool draw) : draw(draw) {}
    void Render() override {
        if (draw) RenderModule::Render();
    }

  private:
    bool draw;
};

class TouchTargetsTest : public apptest::AppFixture, public ::testing::WithParamInterface<Case> {
  protected:
    enginetest::TempFolder pictures;

    void StartScene(int index) {
        const Shape shape = GetParam().shape;
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        RegisterScenes();
        engine::AppConfig config;
        config.headless = true;
        config.startScene = std::to_string(index);
        config.width = shape.width;
        config.height = shape.height;
        config.dpi = shape.dpi;
        config.seed = 5;
        app = NewApplication(config);
        // Where the buttons are needs no pictures: frames are drawn only to keep them.
        frames =
            AddRunModules(*app, true, nullptr,
                          std::make_unique<DrawnWhenKept>(std::getenv("JOY_KEEP_SHOTS") != nullptr))
                .frames;
        ASSERT_TRUE(app->Start());
    }
    engine::RenderModule* frames = nullptr;
    // Big steps: the tests look at resting screens, not at the motion between them.
    void Wait(double seconds) { StepSeconds(seconds, 0.1); }

    template <class T>
    T* Find() {
        std::vector<T*> found;
        Scene().FindObjectsOfType(found, true);
        return found.empty() ? nullptr : found.front();
    }

    // What a finger can press now: every button, toggle and hold button whose middle is on
    // the screen and reached by a tap there.
    std::vector<Pressable> Reachable() {
        std::vector<const engine::GameObject*> objects;
        std::vector<engine::Selectable*> selectables;
        Scene().FindObjectsOfType(selectables);
        for (auto* s : selectables) objects.push_back(s->gameObject());
        std::vector<LongClickButton*> holds;
        Scene().FindObjectsOfType(holds);
        for (auto* h : holds) objects.push_back(h->gameObject());
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        std::vector<Pressable> out;
        const Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()));
        for (const engine::GameObject* o : objects) {
            Rect r;
            if (!o->activeInHierarchy() || !engine::UILocator::ScreenRect(*o, r)) continue;
            if (!screen.Contains(r.center()) || !engine::UILocator::Reaches(*o, r.center()))
                continue;
            out.push_back({o->name, r, o});
        }
        return out;
    }

    // The checks every screen state must pass. `mustHave`: names that must be among the
    // pressables (a button hidden under another, or off the screen, is missing).
    void Check(const std::string& state, const std::vector<std::string>& mustHave,
               const Rect* paints = nullptr) {
        SCOPED_TRACE(state);
        // JOY_KEEP_SHOTS=DIR keeps a picture of each state, to look at.
        if (const char* dir = std::getenv("JOY_KEEP_SHOTS")) {
            std::string name = std::string(RunName(GetParam().run)) + "_" +
                               std::to_string(engine::Screen::Width()) + "x" +
                               std::to_string(engine::Screen::Height()) + "_" + state + ".png";
            std::replace(name.begin(), name.end(), ' ', '_');
            std::replace(name.begin(), name.end(), '\'', '_');
            if (frames) frames->WritePng(std::string(dir) + "/" + name);
        }
        const float w = static_cast<float>(engine::Screen::Width()),
                    h = static_cast<float>(engine::Screen::Height());
        const float minimum = engine::Screen::PixelsFor(9) - 0.5f;
        const float gap = engine::Screen::PixelsFor(2) - 0.5f;
        const float mm = engine::Screen::PixelsFor(1);
        const std::vector<Pressable> pressables = Reachable();
        auto backdrop = [&](const Pressable& p) {
            return p.rect.xMin() <= 0.5f && p.rect.yMin() <= 0.5f && p.rect.xMax() >= w - 0.5f &&
                   p.rect.yMax() >= h - 0.5f;
        };
        for (const std::string& name : mustHave)
            EXPECT_TRUE(std::any_of(pressables.begin(), pressables.end(),
                                    [&](const Pressable& p) { return p.name == name; }))
                << name << " cannot be pressed (hidden, covered or off the screen)";
        for (const Pressable& p : pressables) {
            const Rect& r = p.rect;
            // A dimmed backdrop that closes its panel on a tap beside it covers every window.
            if (backdrop(p)) continue;
            EXPECT_GE(std::min(r.width, r.height), minimum)
                << p.name << " is " << r.width / mm << " x " << r.height / mm << " mm";
            EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f &&
                        r.yMax() <= h + 0.5f)
                << p.name << " is cut by the window's edge";
            if (paints) {
                EXPECT_GE(Gap(r, *paints), gap)
                    << p.name << " is " << Gap(r, *paints) / mm << " mm from the page's area";
            }
            for (const Pressable& q : pressables) {
                if (&q <= &p || backdrop(q) || Inside(p.object, q.object) ||
                    Inside(q.object, p.object))
                    continue;
                const float ox =
                    std::min(r.xMax(), q.rect.xMax()) - std::max(r.xMin(), q.rect.xMin());
                const float oy =
                    std::min(r.yMax(), q.rect.yMax()) - std::max(r.yMin(), q.rect.yMin());
                EXPECT_FALSE(ox > 0.5f && oy > 0.5f) << p.name << " overlaps " << q.name;
            }
        }
    }

    static std::vector<std::string> Numbered(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
        return names;
    }
    static std::vector<std::string> Joined(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    void CheckMenu() {
        StartScene(0);
        Wait(1.5);
        Check("menu", {"PlayButton", "CharacterButton", "ColoringBookButton", "GrownUpsButton"});
        Find<SpeedSelectPanel>()->RevealButtons();
        Wait(1.0);
        Check("speed options", {"PlayButton", "CatchRegularButton", "InvasionRegularButton",
                                "CatchFastButton", "InvasionFastButton"});
        Find<SpeedSelectPanel>()->RevealButtons();
        Wait(1.0);
        Find<UnicornSelect>()->TransitionOut();
        Wait(3.0);
        Check("characters",
              {"ZimmiChoice", "TavroChoice", "LilSisChoice", "SnuffinChoice", "FennickChoice"});
        Find<UnicornSelect>()->TransitionOut();
        Wait(2.5);
        Find<BabySisPopup>()->gameObject()->SetActive(true);
        Wait(1.5);
        Check("the sister's popup", {"SisterPopupClose"});
        Find<BabySisPopup>()->ResetNotification();
        Wait(1.5);
        Find<GateManager>()->gameObject()->SetActive(true);
        Wait(1.5);
        Check("parental gate", Joined(Numbered("GateKey", 10), {"GateDelete", "GateClose"}));
    }

    void CheckGame(int difficulty) {
        engine::PlayerPrefs::SetInt("Difficulty", difficulty);
        StartScene(difficulty == 0 ? 1 : 4);
        Wait(10.0);  // the opening flight has ended and the HUD is in
        Check("playing", {"PauseButton"});
        GameManager::Instance->PauseGame();
        Wait(1.5);
        Check("paused", {"ResumeButton", "PauseHomeButton"});
        Scene().Find("ResumeButton")->GetComponent<engine::Button>()->onClick.Invoke();
        Wait(1.0);
        GameManager::Instance->TriggerGameOver();
        Wait(3.0);
        Check("game over", {"ReplayButton", "HomeButton"});
    }

    void CheckColoring() {
        StartScene(2);
        Wait(1.5);
        auto* camera = Scene().Find("CanvasCamera")->GetComponent<engine::Camera>();
        auto* canvas =
            Scene().Find("TintworkCanvas")->GetComponent<Tintwork::Controllers::CanvasController>();
        const Rect paints = camera->pixelRect();
        const std::vector<std::string> always = {
            "Home",  "crayon",  "marker", "paint",      "pattern", "sparkle", "rainbow",
            "fill",  "sticker", "eraser", "Undo",       "Redo",    "Size0",   "Size1",
            "Size2", "Capture", "Pages",  "FullScreen", "NewSheet"};
        Check("colour palette", Joined(always, Numbered("ColorButton", 20)), &paints);
        // The whole page is in view, inside the part that paints, and not a stamp.
        const glm::vec3 centre = canvas->transform()->Position();
        const glm::vec2 half = glm::vec2(canvas->Size()) * 0.5f;
        const glm::vec3 lo = camera->WorldToScreenPoint(centre - glm::vec3(half, 0));
        const glm::vec3 hi = camera->WorldToScreenPoint(centre + glm::vec3(half, 0));
        EXPECT_GE(lo.x, paints.xMin() - 1);
        EXPECT_GE(lo.y, paints.yMin() - 1);
        EXPECT_LE(hi.x, paints.xMax() + 1);
        EXPECT_LE(hi.y, paints.yMax() + 1);
        const float w = static_cast<float>(engine::Screen::Width()),
                    h = static_cast<float>(engine::Screen::Height());
        EXPECT_GE((hi.x - lo.x) * (hi.y - lo.y), 0.4f * w * h) << "the page is small";

        Scene().Find("pattern")->GetComponent<engine::Button>()->onClick.Invoke();
        Wait(1.0);
        Check("pattern palette", Joined(always, Numbered("PatternButton", 6)), &paints);
        Scene().Find("sticker")->GetComponent<engine::Button>()->onClick.Invoke();
        Wait(1.0);
        Check("sticker palette", Joined(always, Numbered("StickerButton", 11)), &paints);
        Scene().Find("NewSheet")->GetComponent<engine::Button>()->onClick.Invoke();
        Wait(1.0);
        Check("start over question", {"KeepPainting", "StartOverPainting"});
    }

    // Six pictures in the album: a sheet of them, then one large.
    void CheckGallery() {
        for (int n = 0; n < 6; ++n)
            ASSERT_TRUE(engine::WriteFileAtomic(
                pictures / Screenshot::kAlbum / (std::to_string(n) + ".png"),
                engine::PngCodec::Encode(engine::Image(400, 300, {200, 90, 60, 255}))));
        StartScene(kGallerySceneIndex);
        Wait(1.5);
        Check("sheet", Joined({"Home"}, Numbered("Thumb", 6)));
        Scene().Find("Thumb2")->GetComponent<engine::Button>()->onClick.Invoke();
        Wait(1.0);
        Check("large picture", {"Home", "Previous", "Next"});
    }

    // The corner's choices, every page of its settings, a question and the page chooser.
    void CheckParentsCorner() {
        auto page = PageContent::MakeRecord("castle");
        auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
        ASSERT_TRUE(files);
        ASSERT_TRUE(engine::WriteFileAtomic(files->UserChangesFile(), {1, 2, 3, 4}));
        StartScene(kParentsCornerSceneIndex);
        Wait(1.5);
        Check("choices", {"Home", "ChannelChoice", "SettingsChoice"});
        auto* corner = Find<ParentsCorner>();
        corner->ShowSettings();
        Wait(1.0);
        // Every setting on one of the pages the settings take in this window.
        std::set<std::string> seen;
        for (int p = 0; p < corner->SettingsPages(); ++p) {
            corner->ShowSettingsPage(p);
            Wait(1.0);
            Check("settings page " + std::to_string(p), {"Home"});
            for (const Pressable& pressable : Reachable()) seen.insert(pressable.name);
        }
        for (const char* name :
             {"Volume0", "Volume1", "Volume2", "SpokenWords", "ColourMarks", "Limit0", "Limit15",
              "Limit30", "Limit60", "StartOverOne", "StartOverAll", "DeletePictures"})
            EXPECT_TRUE(seen.count(name)) << name << " is on no page of the settings";
        corner->AskStartOverEveryPage();
        Wait(1.0);
        Check("question", {"ConfirmNo", "ConfirmYes"});
        corner->No();
        Wait(1.0);
        corner->AskStartOverOnePage();
        Wait(1.0);
        Check("page chooser", {"StartOver_castle", "PageChooserCancel"});
    }

    void CheckBreak() {
        StartScene(kBreakSceneIndex);
        Wait(1.5);
        Check("break", {"GrownUpsButton"});
        Find<GateManager>()->gameObject()->SetActive(true);
        Wait(1.5);
        Check("gate", Joined(Numbered("GateKey", 10), {"GateDelete", "GateClose"}));
    }

    // A page without a journal: its picture and home. Then a page painted with one stroke:
    // its time-lapse plays, and its buttons show at the end.
    void CheckTimeLapse() {
        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("garden");
        StartScene(kTimeLapseSceneIndex);
        Wait(1.5);
        Check("nothing to play", {"Home"});
        StopEngine();

        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("garden");
        StartScene(2);
        Step(2);
        auto* tool = Scene().Find("PaintingTool")->GetComponent<ColoringBrushes>();
        tool->input->requireEventSystem = false;
        tool->input->BeginLine(tool->line, 0, {-200, -100}, nullptr, false);
        Step();
        tool->input->ContinueLine(0, {200, 100}, nullptr, false);
        tool->input->EndLine(0, {200, 100});
        Step(2);
        StopEngine();

        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("garden");
        StartScene(kTimeLapseSceneIndex);
        Step(2);
        auto* lapse = Find<TimeLapse>();
        ASSERT_TRUE(lapse && lapse->Playing());
        Check("playing", {"Home"});
        Wait(lapse->PlaySeconds() + 0.5);
        for (int i = 0; i < 5000 && !(lapse->Encoder() && lapse->Encoder()->Done()); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Wait(1.0);
        Check("played", {"Home", "PlayAgain", "KeepTimeLapse"});
    }
};

TEST_P(TouchTargetsTest, EveryButtonIsBigEnoughWholeReachableAndApart) {
    engine::PlayerPrefs::SetInt("BabySisTrigger", 0);
    switch (GetParam().run) {
        case Run::Menu:
            CheckMenu();
            break;
        case Run::MenuCelebration:
            engine::PlayerPrefs::SetInt("BabySisTrigger", 1);
            engine::PlayerPrefs::SetInt("BabyUnlocked", 0);
            StartScene(0);
            Wait(3.0);
            Check("celebration", {"UnlockNoticeOk"});
            break;
        case Run::Catching:
            CheckGame(0);
            break;
        case Run::Invasion:
            CheckGame(1);
            break;
        case Run::PagePicker:
            StartScene(3);
            Wait(1.5);
            Check("pages",
                  Joined({"Home", "MyPictures"}, {"Page_unicorn", "Page_castle", "Page_blank"}));
            break;
        case Run::Coloring:
            CheckColoring();
            break;
        case Run::Gallery:
            CheckGallery();
            break;
        case Run::ParentsCorner:
            CheckParentsCorner();
            break;
        case Run::Break:
            CheckBreak();
            break;
        case Run::TimeLapse:
            CheckTimeLapse();
            break;
    }
}

std::vector<Case> Cases() {
    // A phone, two tablets (landscape and portrait), a large tablet, the desktop window, and
    // two small windows, at 150 dpi (a display that does not say); the phone's shape also at a
    // phone's density, where 9 mm are twice the pixels. The smallest window, 108 x 61 mm at
    // 150 dpi, cannot hold the coloring screen's 37 buttons at 9 mm beside a page: there they
    // are drawn smaller (the layout's own test shows they stay whole).
    const Shape shapes[] = {{2400, 1080, 0}, {1280, 800, 0}, {800, 1280, 0}, {2048, 1536, 0},
                            {1280, 720, 0},  {960, 540, 0},  {640, 360, 0},  {2400, 1080, 300}};
    std::vector<Case> cases;
    for (const Shape& s : shapes)
        for (Run r :
             {Run::Menu, Run::MenuCelebration, Run::Catching, Run::Invasion, Run::PagePicker,
              Run::Coloring, Run::Gallery, Run::ParentsCorner, Run::Break, Run::TimeLapse})
            if (!(r == Run::Coloring && s.width == 640) &&
                // The time-lapse plays a page first: its two layouts at three shapes.
                !(r == Run::TimeLapse && s.width != 800 && s.width != 640 && s.width != 1280 &&
                  s.height != 720))
                cases.push_back({s, r});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchTargetsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Shape& s = info.param.shape;
                             return std::string(RunName(info.param.run)) + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height) +
                                    (s.dpi > 0 ? "_" + std::to_string(int(s.dpi)) + "dpi" : "");
                         });

}  // namespace

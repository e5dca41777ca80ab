// The coloring screen's tools as a child taps them: whatever the taps, the page that opens next
// has one consistent tool, palette and colour, and every brush but the eraser paints visibly;
// the pattern brush covers most of its stroke with the pattern's colours on any page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/coloring_scene_builder.h"
#include "app/coloring_screen_ui.h"
#include "app/page_content.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/storage/background_writer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_locator.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/tools/line_config.h"

namespace {

using Tintwork::Controllers::CanvasController;

class ColoringTools : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
    }
    // Opens the page on a fresh coloring screen; the preferences (the remembered brush) stay.
    void Open(const char* page) {
        if (app) {
            StopEngine();  // the folders went with the run: the same ones again
            engine::Paths::SetPersistentFolder(saveFolder.Path());
            engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        }
        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(page);
        build = BuildColoringScene;
        StartEngine();
        Step(3);
    }
    CanvasController* Canvas() {
        return engine::SceneManager::GetActiveScene()
            ->Find("TintworkCanvas")
            ->GetComponent<CanvasController>();
    }
    Tintwork::Tools::LineConfig* Line() {
        return engine::Camera::main()->GetComponent<Tintwork::Tools::LineConfig>();
    }
    // A tap where a finger would put it on the named control; no frame is left between two
    // taps but the one the finger is down.
    void Tap(const std::string& name) {
        glm::vec2 at;
        ASSERT_TRUE(engine::ObjectLocator::Current()->ScreenCentre(name, at)) << name;
        ASSERT_TRUE(engine::ObjectLocator::Current()->TapReaches(name, at)) << name;
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
        Step();
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
        Step();
    }
    glm::vec2 Screen(glm::vec2 pagePixel) {
        const glm::vec2 half = glm::vec2(Canvas()->Size()) * 0.5f;
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(
            {pagePixel.x - half.x, pagePixel.y - half.y, 0});
        return {s.x, s.y};
    }
    // A finger from `from` to `to` (page pixels) over 20 frames.
    void Stroke(glm::vec2 from, glm::vec2 to) {
        engine::Input::InjectTouch(0, Screen(from), engine::TouchPhase::Began);
        Step();
        for (int i = 1; i <= 20; ++i) {
            engine::Input::InjectTouch(0, Screen(from + (to - from) * (i / 20.0f)),
                                       engine::TouchPhase::Moved);
            Step();
        }
        engine::Input::InjectTouch(0, Screen(to), engine::TouchPhase::Ended);
        Step(2);
    }
    const engine::Image& Painting() { return Canvas()->BackLayer()->RenderTexture->GetImage(); }
    static bool Visibly(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) >= 24 || std::abs(a.g - b.g) >= 24 || std::abs(a.b - b.b) >= 24;
    }
    static int Changed(const engine::Image& before, const engine::Image& after) {
        int n = 0;
        for (size_t i = 0; i < after.pixels.size(); ++i)
            n += Visibly(before.pixels[i], after.pixels[i]);
        return n;
    }
    // Whether the palette panel `name` lies on the screen (true) or wholly beside it (false).
    bool InView(const char* name) {
        engine::Rect r;
        EXPECT_TRUE(
            engine::UILocator::ScreenRect(*engine::SceneManager::GetActiveScene()->Find(name), r))
            << name;
        const float w = static_cast<float>(engine::Screen::Width()),
                    h = static_cast<float>(engine::Screen::Height());
        if (r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f)
            return true;
        const bool beside = r.xMin() >= w || r.xMax() <= 0 || r.yMin() >= h || r.yMax() <= 0;
        EXPECT_TRUE(beside) << name << " is half in view";
        return false;
    }
};

TEST_F(ColoringTools, AfterAnyTapsThePageThatOpensNextHasOneToolAndEveryBrushButTheEraserPaints) {
    struct Case {
        std::vector<std::string> before;  // tapped on the page left
        std::vector<std::string> after;   // tapped on the page that opens
        const char* paints;               // the brush the page then paints with
    };
    const Case cases[] = {
        {{"pattern"}, {}, "pattern"},
        {{"pattern"}, {"crayon"}, "crayon"},
        {{"pattern", "pattern"}, {"marker"}, "marker"},
        {{"crayon", "pattern", "crayon"}, {"rainbow"}, "rainbow"},  // quicker than the fades
        {{"pattern", "sparkle"}, {"pattern", "paint"}, "paint"},
        {{"paint", "pattern"}, {"pattern", "crayon"}, "crayon"},
        {{"eraser"}, {}, "crayon"},  // a page never opens with the eraser
        {{"fill"}, {}, "fill"},
        {{"sticker", "pattern"}, {"sticker", "marker"}, "marker"},  // the other picture tool
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& t : c.before) trace += t + " ";
        trace += "| ";
        for (const auto& t : c.after) trace += t + " ";
        SCOPED_TRACE(trace);
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder.Path()))
            std::filesystem::remove_all(entry.path());  // no work nor brush of the last case
        SetUp();
        Open("garden");
        for (const auto& t : c.before) Tap(t);
        Step(30);
        Open("garden");  // back to the page: the screen opens again
        for (const auto& t : c.after) Tap(t);
        Step(30);
        EXPECT_EQ(std::get<std::string>(*engine::Report::Find("brush")), c.paints);
        const bool pattern = std::string(c.paints) == "pattern";
        EXPECT_EQ(std::get<std::string>(*engine::Report::Find("tool")),
                  pattern ? "Tool_PatternBrush" : std::string("Tool_") + c.paints);
        // The palette of the tool is in view, the other one out of it.
        EXPECT_TRUE(InView(pattern ? "TextureSwatchMask" : "ColorSwatchMask"));
        EXPECT_FALSE(InView(pattern ? "ColorSwatchMask" : "TextureSwatchMask"));
        EXPECT_EQ(Line()->color.Color() == engine::Color::White(), pattern)
            << "the pattern paints in white, every other tool in the chosen colour";
        const engine::Image before = Painting();
        if (std::string(c.paints) == "fill") {
            Stroke({500, 165}, {500, 165});
        } else {
            Stroke({250, 160}, {750, 170});  // along the garden's ground
        }
        EXPECT_GT(Changed(before, Painting()), 2000) << "nothing visible was painted";
        StopEngine();
    }
}

// The pattern of every palette button, with the default brush size, on pages of both shapes and
// in areas big and small: at least half of the stroke's footprint (the area under its stamps
// where the stroke began) takes the pattern's colours. Each stroke lays the tile at a random
// phase; the random numbers are seeded, so a run is repeatable. In a small area the stroke's
// round start is most of its footprint: there the brush's edge and whatever of the tile falls
// in it decide, so such a stroke is drawn at several phases.
TEST_F(ColoringTools, APatternStrokeCoversMostOfItsFootprintOnAnyPage) {
    const char* const pages[] = {"garden", "castle", "unicorn"};
    uint64_t seed = 1;
    for (const char* page : pages) {
        SetUp();
        Open(page);
        Tap("pattern");
        Step(30);
        const glm::ivec2 size = Canvas()->Size();
        const engine::Image& regions = Canvas()->regionTexture->GetImage();
        const float radius = 48 * Line()->scale * 0.5f;
        const glm::vec2 starts[] = {{0.1f, 0.5f}, {0.3f, 0.2f}, {0.5f, 0.85f}, {0.7f, 0.4f}};
        for (int pattern = 0; pattern < 6; ++pattern) {
            Tap("PatternButton" + std::to_string(pattern));
            Step(20);
            for (const glm::vec2& s : starts) {
                const glm::vec2 from = s * glm::vec2(size), to = from + glm::vec2(140, 20);
                const uint8_t area =
                    regions.At(static_cast<int>(from.x), static_cast<int>(from.y)).g;
                std::vector<int> footprint;  // pixel indices
                const glm::ivec2 low = glm::max(glm::ivec2(glm::min(from, to) - radius), 0),
                                 high = glm::min(glm::ivec2(glm::max(from, to) + radius) + 1, size);
                for (int y = low.y; y < high.y; ++y)
                    for (int x = low.x; x < high.x; ++x) {
                        const glm::vec2 p{x + 0.5f, y + 0.5f}, d = to - from;
                        const float t =
                            std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f);
                        if (glm::length(p - (from + t * d)) <= radius && regions.At(x, y).g == area)
                            footprint.push_back(y * size.x + x);
                    }
                ASSERT_GT(footprint.size(), 200u);
                const int phases = footprint.size() < 2000 ? 4 : 1;
                for (int phase = 0; phase < phases; ++phase) {
                    SCOPED_TRACE(std::string(page) + ", pattern " + std::to_string(pattern) +
                                 ", at " + std::to_string(s.x) + " " + std::to_string(s.y) +
                                 ", seed " + std::to_string(seed));
                    engine::Random::InitState(seed++);
                    Canvas()->ForceClearCanvas();  // each stroke on the white page
                    Step(2);
                    const engine::Image before = Painting();
                    Stroke(from, to);
                    const engine::Image& after = Painting();
                    int covered = 0;
                    for (const int i : footprint)
                        covered += Visibly(before.pixels[static_cast<size_t>(i)],
                                           after.pixels[static_cast<size_t>(i)]);
                    EXPECT_GE(covered * 2, static_cast<int>(footprint.size()))
                        << covered << " of " << footprint.size();
                }
            }
        }
        StopEngine();
    }
}

// A save that fails (here a file stands where the page's folder belongs, as a full or
// read-only disk would fail it) puts a small sign on the page button; the next good save
// takes it away.
TEST_F(ColoringTools, AFailedSaveShowsASignOnThePageButtonUntilASaveSucceeds) {
    Open("garden");
    auto* button = engine::FindObjectOfType<PageButtonIcon>();
    ASSERT_TRUE(button && button->saveProblemSign);
    engine::GameObject* sign = button->saveProblemSign.Get();
    EXPECT_FALSE(sign->activeSelf());
    // The save the page makes as it opens is written first: a writer still busy with it could
    // make the page's folder again after it is taken away, and the file would not get there.
    engine::BackgroundWriter::Flush();
    const std::filesystem::path folder = saveFolder.Path() / "pages" / "garden" / "1";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    { std::ofstream(folder.string()) << "in the way"; }
    Stroke({250, 160}, {750, 170});
    engine::BackgroundWriter::Flush();
    Step(2);
    EXPECT_TRUE(sign->activeSelf()) << "no sign after a failed save";
    EXPECT_FALSE(Canvas()->SaveProblem().empty());
    std::filesystem::remove(folder);
    Stroke({250, 200}, {750, 210});
    engine::BackgroundWriter::Flush();
    Step(2);
    EXPECT_FALSE(sign->activeSelf()) << "the sign stayed after a good save";
}

}  // namespace

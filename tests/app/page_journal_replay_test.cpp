// A page's journal on the real coloring screen: a session with every brush (two fingers at
// once, a finger resting, dots, fills, stickers, a colour changed while a finger draws), undos,
// redos and a start over is written beside the work; played from the blank page it gives the
// saved work bit for bit; and after a restart the rebuilt history's undo gives the painting as
// it was before the last stroke, pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/scene2d/mesh_renderer.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/resources.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/journal/journal_player.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/utils/texture_util.h"

namespace {

using Tintwork::Canvas::Journal::PageJournal;
namespace fs = std::filesystem;

class JournalReplay : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application, false);
    }
    // The folders are the run's configuration: set again for every run.
    void Folders() {
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    }
    // `budget`: the history's rebuild plays this many seconds a frame (0: all at once).
    void Open(const char* page, float budget = 0) {
        Folders();
        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(page);
        build = BuildColoringScene;
        StartEngine();
        Canvas().rebuildBudgetSeconds = budget;
        Step(2);
    }
    Tintwork::Controllers::CanvasController& Canvas() {
        return *Scene()
                    .Find("TintworkCanvas")
                    ->GetComponent<Tintwork::Controllers::CanvasController>();
    }
    ColoringBrushes& Tool() {
        return *Scene().Find("PaintingTool")->GetComponent<ColoringBrushes>();
    }
    engine::Image Painting() { return Canvas().BackLayer()->RenderTexture->GetImage(); }
    // A stroke of `steps` updates from `a` to `b` in page units, a frame apart.
    void Stroke(int line, glm::vec2 a, glm::vec2 b, int steps = 12) {
        auto& input = *Tool().input;
        input.BeginLine(Tool().line, line, a, nullptr, false);
        for (int i = 1; i < steps; ++i) {
            Step();
            input.ContinueLine(line, a + (b - a) * (static_cast<float>(i) / steps), nullptr, false);
        }
        Step();
        input.EndLine(line, b);
        Step();
    }
};

TEST_F(JournalReplay, ASessionWithEveryBrushPlaysBackToTheSavedWorkAndUndoesAfterARestart) {
    Open("castle");
    auto& tool = Tool();
    auto& input = *tool.input;
    input.requireEventSystem = false;
    const glm::vec2 c{0, 0};
    int brushes = 0;
    for (const auto& [name, brush] : tool.brushes) {
        SCOPED_TRACE(name);
        tool.Select(name);
        tool.line->color.SetColor({0.2f + 0.07f * brushes, 0.6f, 0.9f - 0.08f * brushes, 1});
        tool.line->scale = brushes % 2 ? 1.5f : 0.75f;
        const float y = -300.0f + 70.0f * brushes;
        if (name == "fill") {
            input.MakeSingleDot(tool.line, 0, {-100, y}, nullptr, false);
        } else {
            Stroke(0, {-300, y}, {250, y + 30});
            input.MakeSingleDot(tool.line, 0, {300, y}, nullptr, false);
        }
        Step();
        ++brushes;
    }
    ASSERT_GE(brushes, 9) << "every brush of the set";
    // Two fingers at once, one resting while the other moves, and the colour changed under
    // them; then undo, redo, a start over and undo of it.
    tool.Select("crayon");
    input.BeginLine(tool.line, 1, {-200, 200}, nullptr, false);
    input.BeginLine(tool.line, 2, {100, 200}, nullptr, false);
    for (int i = 1; i <= 20; ++i) {
        Step();
        input.ContinueLine(1, {-200.0f + 8 * i, 200.0f + 3 * i}, nullptr, false);
        if (i % 3) input.RefreshLine(2);
        if (i == 10) tool.line->color.SetColor({0.9f, 0.1f, 0.4f, 1});
    }
    input.EndLine(1, {-40, 260});
    Step();
    input.EndLine(2, {100, 200});
    Step();
    Canvas().Undo();
    Step();
    Canvas().Redo();
    Step();
    Canvas().ClearCanvas();
    Step();
    Canvas().Undo();
    Step();
    const engine::Image beforeLast = Painting();
    tool.Select("marker");
    Stroke(3, {-400, -200}, {400, 250}, 30);
    Step(3);
    const engine::Image last = Painting();
    StopEngine();  // the last save is written

    // The journal beside the work, played on a fresh screen from the blank page.
    Folders();
    auto page = PageContent::MakeRecord("castle");
    const fs::path workFile =
        dynamic_cast<Tintwork::Canvas::Configs::IUserFiles&>(*page).UserChangesFile();
    const auto bytes = engine::ReadFileBytes(Tintwork::Canvas::Journal::JournalFileFor(workFile));
    ASSERT_TRUE(bytes);
    const auto journal = PageJournal::Decode(*bytes);
    ASSERT_TRUE(journal);
    EXPECT_GE(journal->Strokes(), 20u);
    const auto work = engine::ReadFileBytes(workFile);
    ASSERT_TRUE(work);
    EXPECT_EQ(engine::Crc32(*work), journal->steps.back().crc) << "the last step names the work";
    EXPECT_EQ(Tintwork::Utils::TextureUtil::ToRaw(last), *work);

    Open("blank");  // a screen with the brushes, on another page
    {
        // The castle again, played by hand: from the blank page to the work.
        Canvas().journaling = false;
        Canvas().saving = false;
        Canvas().SetActivePageConfig(PageContent::MakeRecord("castle"));
        Tintwork::Canvas::Journal::JournalPlayer player(Canvas(), *Tool().input, *journal,
                                                        Tool().JournalResolver());
        ASSERT_TRUE(player.Start());
        player.PlayAll();
        EXPECT_EQ(player.Played(), player.Total());
        EXPECT_EQ(Painting(), last) << "the journal plays to the saved work, bit for bit";
    }
    StopEngine();

    // A restart: the page opens with its history rebuilt; undo gives the state before the
    // last stroke.
    Open("castle");
    EXPECT_EQ(engine::Report::Number("journalReplayMatchesWork"), 1.0);
    EXPECT_EQ(Painting(), last);
    ASSERT_TRUE(Canvas().HasUndo());
    Canvas().Undo();
    EXPECT_EQ(Painting(), beforeLast) << "undo across the restart, pixel for pixel";
    Canvas().Redo();
    EXPECT_EQ(Painting(), last);
}

// A journal that does not play to its work (a brush changed since) is set aside with a
// warning: the page opens with its work and an undo history of that one state.
TEST_F(JournalReplay, AJournalThatDoesNotPlayToTheWorkIsSetAside) {
    Open("garden");
    Tool().input->requireEventSystem = false;
    Tool().Select("crayon");
    Stroke(0, {-200, 0}, {200, 50});
    const engine::Image painted = Painting();
    StopEngine();
    // The work changed behind the journal's back: its last step no longer leads there.
    Folders();
    auto page = PageContent::MakeRecord("garden");
    const fs::path workFile =
        dynamic_cast<Tintwork::Canvas::Configs::IUserFiles&>(*page).UserChangesFile();
    auto work = engine::ReadFileBytes(workFile);
    ASSERT_TRUE(work);
    (*work)[work->size() / 2] ^= 0xff;
    ASSERT_TRUE(engine::WriteFileAtomic(workFile, *work));
    engine::LogCapture log;
    Open("garden");
    EXPECT_EQ(std::get<std::string>(engine::Report::Figures()["journalStart"]),
              "again from the saved work (it does not lead to the saved work)");
    EXPECT_FALSE(Canvas().HasUndo());
    EXPECT_NE(Painting(), painted);
    EXPECT_EQ(Tintwork::Utils::TextureUtil::ToRaw(Painting()), *work);
}

// In a window the history is played a little each frame while the page shows its saved work;
// a finger that lands meanwhile waits for the rest to play, then paints after it.
TEST_F(JournalReplay, TheHistoryPlaysAFewUpdatesAFrameAndIsDoneBeforeTheNextStroke) {
    Open("unicorn");
    Tool().input->requireEventSystem = false;
    Tool().Select("paint");
    Stroke(0, {-300, -100}, {300, -50}, 30);
    Stroke(0, {-300, 0}, {300, 50}, 30);
    const engine::Image beforeLast = Painting();
    Stroke(0, {-300, 100}, {300, 150}, 30);
    const engine::Image painted = Painting();
    StopEngine();

    Open("unicorn", 1e-9f);  // an update or so a frame
    ASSERT_TRUE(Canvas().Rebuilding());
    auto* shown = Canvas().BackLayer()->Renderer()->material()->MainTexture().get();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, Canvas().BackLayer()->RenderTexture.get()) << "a still copy is shown";
    EXPECT_EQ(shown->GetImage(), painted) << "the saved work, as it is";
    EXPECT_TRUE(Canvas().HasUndo());
    Tool().Select("crayon");
    Tool().input->requireEventSystem = false;
    Stroke(1, {-200, 200}, {200, 250}, 10);
    EXPECT_FALSE(Canvas().Rebuilding()) << "the stroke waited for the history";
    EXPECT_EQ(engine::Report::Number("journalReplayMatchesWork"), 1.0);
    EXPECT_EQ(Canvas().BackLayer()->Renderer()->material()->MainTexture().get(),
              Canvas().BackLayer()->RenderTexture.get());
    Canvas().Undo();
    EXPECT_EQ(Painting(), painted);
    Canvas().Undo();
    EXPECT_EQ(Painting(), beforeLast);
}

// The new sheet asks first: keeping leaves the painting; starting over clears it to the blank
// page, and undo brings the painting back, pixel for pixel.
TEST_F(JournalReplay, StartingOverAsksFirstAndUndoBringsThePaintingBack) {
    Open("castle");
    const engine::Image blank = Painting();
    Tool().input->requireEventSystem = false;
    Stroke(0, {-300, -100}, {300, 150});
    const engine::Image painted = Painting();
    ASSERT_NE(painted, blank);
    auto press = [&](const char* name) {
        engine::GameObject* object = Scene().Find(name);
        ASSERT_TRUE(object && object->activeInHierarchy()) << name;
        object->GetComponent<engine::Button>()->Press();
        StepSeconds(0.6);
    };
    press("NewSheet");
    press("KeepPainting");
    EXPECT_EQ(Painting(), painted);
    press("NewSheet");
    press("StartOverPainting");
    EXPECT_EQ(Painting(), blank);
    EXPECT_EQ(engine::Report::Number("sheetsStartedOver"), 1);
    Canvas().Undo();
    Step();
    EXPECT_EQ(Painting(), painted);
}

}  // namespace

/*
 * Drives a canvas with strokes, undo and redo, and checks what the history keeps, what the
 * painting shows and what reaches the page's files. A page opens with one clear entry that takes
 * no render target, and each stroke adds a snapshot that takes one from a pool of ten. Strokes
 * past that limit trim the oldest entries, and entries dropped by a new stroke after an undo hand
 * their targets back. The expected counts follow from that budget of ten.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/background_writer.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/canvas/history/commands/clear_canvas_command.h"
#include "tintwork/support/canvas_fixture.h"
#include "tintwork/utils/texture_util.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Canvas::History::RenderTexturePool;
using Tintwork::Canvas::History::UndoManager;
namespace fs = std::filesystem;

namespace {

class History : public tintworktest::CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // Set ahead of StartCanvas so that the page's first clear is already white, the colour the
        // tests expect of an unpainted pixel.
        configure = [](Tintwork::Controllers::CanvasController& c) {
            c.defaultBgColor = engine::Color::White();
        };
        StartCanvas(std::make_shared<BlankPageConfig>(PagePath("sheets/h", 1), 32, 32));
    }
    UndoManager& Manager() { return *canvas->UndoManager(); }
    engine::Color32 Shade(int i) { return {uint8_t(i * 10), 0, 0, 255}; }
    // Counts by really undoing, so the canvas is left at its oldest entry, with the later ones
    // waiting for redo.
    int Undos() {
        int n = 0;
        while (canvas->HasUndo()) {
            canvas->Undo();
            ++n;
        }
        return n;
    }
};

TEST_F(History, TwelveStrokesWithTenSnapshotsLeaveNineUndos) {
    // One clear and twelve snapshots make 13 entries. The three oldest go to free targets and ten
    // stay; the oldest of those has nothing before it to return to, which leaves nine undos.
    for (int i = 1; i <= 12; ++i) Stroke(i, 0, Shade(i));
    EXPECT_EQ(Manager().EntryCount(), 10);  // the first clear and the first two snapshots are gone
    EXPECT_EQ(Undos(), 9);
    // The oldest state left is the third stroke: pixels 1..3 painted, 4 not.
    EXPECT_EQ(Painting().At(3, 0), Shade(3));
    EXPECT_EQ(Painting().At(4, 0), (engine::Color32{255, 255, 255, 255}));
    engine::LogCapture log;
    canvas->Undo();
    EXPECT_TRUE(log.Contains("don't have undo"));
    EXPECT_EQ(Manager().Pool().CreatedCount(), 10) << "strokes never allocate history targets";
}

TEST_F(History, UndoClearsTheFirstStrokeAndRedoBringsItBack) {
    EXPECT_FALSE(canvas->HasUndo());
    Stroke(5, 5, Shade(9));
    canvas->Undo();
    EXPECT_EQ(Painting().At(5, 5), (engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(canvas->HasRedo());
    canvas->Redo();
    EXPECT_EQ(Painting().At(5, 5), Shade(9));
    engine::LogCapture log;
    canvas->Redo();
    EXPECT_TRUE(log.Contains("don't have redo"));
}

TEST_F(History, ANewEntryAfterUndoDropsTheRedoEntries) {
    Stroke(1, 1, Shade(1));
    Stroke(2, 1, Shade(2));
    Stroke(3, 1, Shade(3));
    canvas->Undo();
    canvas->Undo();
    EXPECT_TRUE(canvas->HasRedo());
    Stroke(9, 9, Shade(4));
    EXPECT_FALSE(canvas->HasRedo());
    EXPECT_EQ(Manager().EntryCount(), 3);  // clear, stroke 1, the new stroke
    // Three strokes leave 7 of 10 targets free; dropping strokes 2 and 3 makes 9, and the new
    // stroke takes one, so 8.
    EXPECT_EQ(Manager().Pool().Count(), 8) << "the dropped snapshots gave their targets back";
}

TEST_F(History, DrawingAfterUndoingToTheOldestEntryWithAnEmptyPoolKeepsOnlyTheNewSnapshot) {
    for (int i = 1; i <= 10; ++i) Stroke(i, 2, Shade(i));
    Undos();
    Stroke(20, 20, Shade(7));  // trimming removes the active entry; adding clears the rest
    EXPECT_EQ(Manager().EntryCount(), 1);
    EXPECT_FALSE(canvas->HasUndo());
    EXPECT_EQ(Manager().Pool().Count(), 9);
}

// The page's files always hold what the child last saw: an undone stroke does not come back
// when the page opens again, and a redone one does.
TEST_F(History, UndoAndRedoSaveThePaintingAsShown) {
    Stroke(1, 1, Shade(1));
    Stroke(2, 2, Shade(2));
    Step(2);
    auto saved = [] {
        // The save is written in the background; a new config on the same path then reads the file
        // and not the canvas's own texture.
        engine::BackgroundWriter::Flush();
        return BlankPageConfig(PagePath("sheets/h", 1), 32, 32).LoadUserChanges()->GetPixel(2, 2);
    };
    const engine::Color32 white{255, 255, 255, 255};
    canvas->Undo();
    Step(1);
    EXPECT_EQ(saved(), white) << "the undone stroke stayed in the saved work";
    canvas->Redo();
    Step(1);
    EXPECT_EQ(saved(), Shade(2));
    canvas->Undo();
    canvas->Redo();
    canvas->Undo();  // three steps in one frame: one save, of the last
    const int written = Tintwork::Utils::TextureUtil::SavesWritten();
    Step(1);
    EXPECT_EQ(saved(), white);
    // The journal, the work and its icon.
    EXPECT_EQ(Tintwork::Utils::TextureUtil::SavesWritten(), written + 3);
    // This undo goes back to the clear and writes three more files; the next has nowhere to go,
    // hence 6 and not 9.
    canvas->Undo();
    canvas->Undo();  // past the oldest entry: nothing changes, nothing is saved
    Step(1);
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(Tintwork::Utils::TextureUtil::SavesWritten(), written + 6);
}

TEST_F(History, AnotherPageFreesTheOldPoolsTargets) {
    for (int i = 1; i <= 4; ++i) Stroke(i, 0, Shade(i));
    // Weak pointers, so that the test itself does not keep the old targets alive.
    std::vector<std::weak_ptr<engine::RenderTexture>> old;
    for (const auto& entry : Manager().Entries())
        if (auto* s =
                dynamic_cast<Tintwork::Canvas::History::Commands::SnapshotCommand*>(entry.get()))
            old.push_back(s->RenderTexture());
    ASSERT_EQ(old.size(), 4u);
    // Widths 64 to 68 ask for targets of a new size on each change of page; the pool ends with the
    // last, 68.
    for (int page = 0; page < 5; ++page)
        canvas->SetActivePageConfig(std::make_shared<BlankPageConfig>(
            PagePath("sheets/p" + std::to_string(page), 1), 64 + page, 48));
    for (const auto& w : old)
        EXPECT_TRUE(w.expired()) << "a snapshot target of the first page survived";
    EXPECT_EQ(Manager().Pool().Count(), 10);
    EXPECT_EQ(Manager().Pool().Descriptor().width, 68);
    EXPECT_EQ(Manager().EntryCount(), 1);
}

TEST(RenderTexturePool, NamesItsTargetsAndMakesOneMoreWhenDry) {
    RenderTexturePool pool(3, {4, 4});
    auto a = pool.Fetch();
    EXPECT_EQ(a->name, "RTPoolItem_0");
    pool.Fetch();
    auto c = pool.Fetch();
    EXPECT_EQ(c->name, "RTPoolItem_2");
    EXPECT_FALSE(pool.HasItems());
    engine::LogCapture log;
    auto d = pool.Fetch();
    EXPECT_TRUE(d);
    EXPECT_TRUE(
        log.Contains("Don't have textures in pool, something did wrong. Will create new texture "
                     "but it can lead to the memory leack"));
    // The pool is dry, so the released target is the one it can hand out next. Nothing new is
    // made, and the count stays at 3 + 1 = 4.
    pool.Release(a);
    EXPECT_EQ(pool.Fetch(), a);
    EXPECT_EQ(pool.CreatedCount(), 4);
}

}  // namespace

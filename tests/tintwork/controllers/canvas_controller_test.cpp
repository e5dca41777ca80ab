/*
 * Drives a real canvas controller through the fixture and checks what comes out: pixels, history
 * entries, log lines and files on disk. A test that needs its own settings assigns `configure`
 * before `StartCanvas`, because the page is already active when that call returns. Saving has two
 * stages: a change is handed over at the end of a frame and a background writer then puts it on
 * disk, so tests that read files step first and flush second. The selected-page slot and the count
 * of saves outlive a single canvas, so the count is compared with an earlier reading and not with
 * a fixed number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/page_content.h"
#include "engine/core/log.h"
#include "engine/core/platform_event.h"
#include "engine/core/report.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/mesh_renderer.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/configs/page_config_so.h"
#include "tintwork/controllers/outline_layer_controller.h"
#include "tintwork/support/canvas_fixture.h"
#include "tintwork/utils/texture_util.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Canvas::AppData;
using Tintwork::Utils::TextureUtil;
namespace fs = std::filesystem;

namespace {

class Canvas : public tintworktest::CanvasFixture {};

// The path and number fix where the page's files go, `sheets/plain/1`. Two configs made this way
// share their saved work, which lets a test seed the disk with one and open another.
std::shared_ptr<IPageConfig> Blank(int w = 1024, int h = 768) {
    return std::make_shared<BlankPageConfig>(PagePath("sheets/plain", 1), w, h);
}

TEST_F(Canvas, ActivationBuildsEverythingBeforeItTellsTheListeners) {
    auto castle = PageContent::MakeRecord("castle");
    // Proves that the listener ran. The expectations inside it would otherwise pass unnoticed if
    // it were never called.
    bool told = false;
    configure = [&](Tintwork::Controllers::CanvasController& c) {
        c.OnPageChange.Add([&](IPageConfig* page) {
            told = true;
            EXPECT_EQ(page, castle.get());
            // A failed ASSERT returns from the lambda only, which is enough to keep the next lines
            // from using a missing layer.
            ASSERT_TRUE(c.BackLayer());
            EXPECT_EQ(c.BackLayer()->RenderTexture->Width(), 768);
            EXPECT_EQ(c.BackLayer()->RenderTexture->Height(), 1024);
            EXPECT_TRUE(c.HasOutline());
            EXPECT_TRUE(c.regionTexture);
            EXPECT_EQ(c.UndoManager()->EntryCount(), 1);  // the first clear
            EXPECT_TRUE(c.UndoManager()->IsCurrentCommandClearCanvas());
            // The single entry is the state the page starts from, so one entry in the history
            // still means nothing to undo.
            EXPECT_FALSE(c.HasUndo());
        });
    };
    StartCanvas(castle);
    EXPECT_TRUE(told);
    EXPECT_EQ(canvas->RenderTextureSize, glm::vec2(768, 1024));
    ASSERT_TRUE(canvas->OutlineLayer());
    // The outline and the painting lie on opposite sides of the page's plane at z 0. The canvas
    // cameras of the touch tests stand at z -500, so the outline is the nearer one.
    EXPECT_EQ(canvas->OutlineLayer()->gameObject()->transform()->LocalPosition().z, -25);
    EXPECT_EQ(canvas->BackLayer()->gameObject()->transform()->LocalPosition().z, 100);
    EXPECT_EQ(canvas->BackLayer()->gameObject()->name, "BackLayer");
    EXPECT_EQ(canvas->BackLayer()->Renderer()->material()->name, "Unlit");
}

TEST_F(Canvas, AHandedOverPageWinsOverTheStartPageAndTheSlotIsCleared) {
    // The slot is static and outlives the canvas, so a page left in it would also win over the
    // start page of the next canvas.
    AppData::SelectedPageConfig() = PageContent::MakeRecord("space");
    StartCanvas(PageContent::MakeRecord("castle"));
    EXPECT_EQ(Extensions::GetName(canvas->PageConfig().get()), "space");
    EXPECT_FALSE(AppData::SelectedPageConfig());
}

TEST_F(Canvas, WithoutAnyPageItWarnsAndStaysEmpty) {
    engine::LogCapture log;
    StartCanvas(nullptr);
    EXPECT_TRUE(log.Contains("Initial page config is null!!!"));
    // The size without a page is 1 x 1, not 0 x 0.
    EXPECT_EQ(canvas->Size(), glm::ivec2(1, 1));
    EXPECT_FALSE(canvas->HasUndo());
    canvas->ClearCanvas();  // nothing to clear, nothing breaks
    canvas->Undo();
}

TEST_F(Canvas, TheSamePageTwiceIsNotDisposedAndAnotherPageDisposesTheFirst) {
    auto castle = PageContent::MakeRecord("castle");
    StartCanvas(castle);
    // Kept to compare by identity: an equal pointer after the second activation shows that the
    // outline was not loaded again.
    const TexturePtr outline = canvas->outlineTexture;
    canvas->SetActivePageConfig(castle);
    EXPECT_EQ(canvas->outlineTexture, outline);
    canvas->SetActivePageConfig(PageContent::MakeRecord("garden"));
    EXPECT_EQ(canvas->RenderTextureSize, glm::vec2(1024, 768));
    TexturePtr again;
    // The call answers whether there is an outline and also hands it out through its second
    // argument. Asking the first record after the switch makes it load again, so a different
    // texture proves the disposal.
    Extensions::HasOutlineTexture(castle.get(), again);
    EXPECT_NE(again, outline);  // the disposed record loaded its outline anew
}

// The margin is 300 units on each side and the box is 1 deep around z 0. For a page of 1024 x 768
// that gives 1024 + 600 = 1624 by 768 + 600 = 1368, with z from -0.5 to 0.5.
TEST_F(Canvas, TheInputBoxReachesTheMarginAroundThePage) {
    StartCanvas(Blank());
    struct Case {
        glm::vec3 p;
        bool inside;
    };
    // The cases sit just either side of the border: x -811 is inside and -813 outside, since the
    // edge is at -812. The corner (812, 684) and z 0.5 lie exactly on the border and count as
    // inside.
    const Case cases[] = {
        {{-512 - 299, 0, 0}, true},  {{-512 - 301, 0, 0}, false}, {{512 + 300, 384 + 300, 0}, true},
        {{0, -384 - 301, 0}, false}, {{0, 0, 0.5f}, true},        {{0, 0, 0.6f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas->IsWithinInputRect(c.p), c.inside)
            << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_EQ(canvas->InputBounds.size(), glm::vec3(1624, 1368, 1));
}

TEST_F(Canvas, AHalfTransparentBackgroundBecomesTransparentWithItsWarning) {
    configure = [](Tintwork::Controllers::CanvasController& c) {
        // Red is set as well as the alpha, so the test can tell a colour replaced as a whole from
        // one that only lost its alpha.
        c.defaultBgColor = {1, 0, 0, 0.5f};
    };
    engine::LogCapture log;
    StartCanvas(Blank(64, 32));
    EXPECT_EQ(log.Count("You can use only opaque color (a=1.0f) or totaly transparent (color = "
                        "(0,0,0,0)). As your alpha "
                        "is less than 1 i'll change Default BG color to (0,0,0,0)"),
              1);
    EXPECT_EQ(canvas->defaultBgColor.a, 0);
    EXPECT_EQ(canvas->defaultBgColor.r, 0);
    EXPECT_EQ(canvas->BackLayer()->Renderer()->material()->name, "UnlitTransparent");
    // The cleared pixels take the replaced colour too, so the change of background happens before
    // the first clear.
    EXPECT_EQ(Painting().At(10, 10), (engine::Color32{0, 0, 0, 0}));
}

TEST_F(Canvas, ClearsAreStoredOnceInARowButAForcedClearEveryTime) {
    configure = [](Tintwork::Controllers::CanvasController& c) {
        // White differs from the red of the stroke below, so the pixel checks can tell a clear
        // from a stroke.
        c.defaultBgColor = engine::Color::White();
    };
    StartCanvas(Blank(16, 16));
    auto& history = *canvas->UndoManager();
    canvas->ClearCanvas();
    canvas->ClearCanvas();
    // The clear made when the page opened is the first of the row, so both calls here add nothing
    // and the count stays at 1.
    EXPECT_EQ(history.EntryCount(), 1);
    canvas->ForceClearCanvas();
    canvas->ForceClearCanvas();
    // Each forced clear adds an entry although the one before it is a clear too: 1 + 2 = 3.
    EXPECT_EQ(history.EntryCount(), 3);
    Stroke(3, 3, {255, 0, 0, 255});
    canvas->ClearCanvas();
    // The stroke is entry 4 and ends the row of clears, so the plain clear after it is stored
    // again as entry 5.
    EXPECT_EQ(history.EntryCount(), 5);
    EXPECT_EQ(Painting().At(3, 3), (engine::Color32{255, 255, 255, 255}));
    canvas->Undo();  // back to the stroke
    EXPECT_EQ(Painting().At(3, 3), (engine::Color32{255, 0, 0, 255}));
}

TEST_F(Canvas, APageWithAStartImageClearsToItsStartImage) {
    auto rainbow = PageContent::MakeRecord("rainbow");
    StartCanvas(rainbow);
    TexturePtr start;
    ASSERT_TRUE(Extensions::HasStartTexture(rainbow.get(), start));
    EXPECT_EQ(Painting(), start->GetImage());
    // Changes a pixel first, so the comparison after the clear can't pass merely because nothing
    // had happened.
    Stroke(100, 100, {1, 2, 3, 255});
    canvas->ClearCanvas();
    EXPECT_EQ(Painting(), start->GetImage());
}

TEST_F(Canvas, EveryChangeSavesTheWorkAndAnIconWithTheOutlineAtTheEndOfTheFrame) {
    auto garden = PageContent::MakeRecord("garden");
    StartCanvas(garden);
    Step(2);
    engine::BackgroundWriter::Flush();
    const fs::path work = Saved("pages/garden/1/changes.raw"),
                   icon = Saved("pages/garden/1/icon.png");
    ASSERT_TRUE(fs::exists(work));
    // The work is stored raw, four bytes a pixel without a header: 1024 x 768 x 4 = 3145728 bytes.
    EXPECT_EQ(fs::file_size(work), 1024u * 768 * 4);
    auto iconImage = engine::PngCodec::DecodeFile(icon);
    ASSERT_TRUE(iconImage);
    // The icon is 400 wide and keeps the page's proportions: 768 x 400 / 1024 = 300.
    EXPECT_EQ(iconImage->width, 400);
    EXPECT_EQ(iconImage->height, 300);
    // Nothing has been painted yet, so dark pixels in the icon can come only from the outline.
    int dark = 0;
    for (const auto& p : iconImage->pixels) dark += p.r < 100;
    EXPECT_GT(dark, 400) << "the icon shows the outline";
    // Read after the flush, so the saves of the opening page are already counted and the
    // difference below belongs to the strokes alone.
    const int written = TextureUtil::SavesWritten();
    Stroke(10, 10, {0, 0, 255, 255});
    Stroke(11, 10, {0, 0, 255, 255});
    Step(1);
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(TextureUtil::SavesWritten(), written + 3)
        << "two strokes in a frame give one save of three files (journal, work, icon)";
    auto bytes = engine::ReadFileBytes(work);
    // Rows follow each other from y 0 without padding, so pixel (11, 10) starts at byte (10 x 1024
    // + 11) x 4 = 41004. The bytes are not in RGBA order: the blue {0, 0, 255, 255} reads back as
    // 255, 0, 0, 255.
    const size_t at = (size_t(10) * 1024 + 11) * 4;
    EXPECT_EQ((std::vector<uint8_t>(bytes->begin() + at, bytes->begin() + at + 4)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
}

// The writer makes the icon from the painting's copy: it must be the picture the renderer
// draws, the painting scaled with the outline blended over it.
TEST_F(Canvas, TheSavedIconIsThePaintingAndOutlineAsTheRendererDrawsThem) {
    // 1024 x 400 / 768 is 533.3, and the icon's height is rounded up to 534.
    StartCanvas(PageContent::MakeRecord("castle"));  // portrait: 400 x 534
    // Scattered single pixels make any difference in scaling visible, which a flat fill would
    // hide. The first column shifts from row to row: 0 for y 0, 1 for y 3 (21 % 5), 2 for y 6 (42
    // % 5).
    for (int y = 0; y < 1024; y += 3)
        for (int x = (y * 7) % 5; x < 768; x += 5)
            Painting().At(x, y) = {uint8_t(x), uint8_t(y), 90, 255};
    canvas->BackLayer()->RenderTexture->Apply();
    // These pixels were written straight into the image and not through a stroke, so the test asks
    // for the save itself.
    canvas->SaveChangesToDiskOnNextFrame();
    Step(1);
    engine::BackgroundWriter::Flush();
    auto icon = engine::PngCodec::DecodeFile(Saved("pages/castle/1/icon.png"));
    ASSERT_TRUE(icon);
    auto drawn = engine::RenderTexture::GetTemporary(400, 534);
    // The painting goes down first and the outline is blended over it with its layer's own
    // material, as on the screen. The other order would cover the outline.
    canvas->BackLayer()->BlitTo(drawn);
    engine::Graphics::Blit(canvas->outlineTexture, drawn, canvas->OutlineLayer()->material);
    EXPECT_TRUE(*icon == drawn->GetImage()) << "the icon differs from the renderer's picture";
    engine::RenderTexture::ReleaseTemporary(drawn);
}

// A save that cannot be written (a full or read-only disk; here a file stands where the page's
// folder belongs) is said once, with its reason, in the log and the report, and the canvas
// tells its listeners (the page button's sign); the next good save clears it.
TEST_F(Canvas, AFailedSaveIsSaidOnceAndClearedByTheNextGoodSave) {
    engine::LogCapture log;
    StartCanvas(Blank(32, 32));
    Step(2);
    // The opening page's save has to be finished before its folder is removed, or a queued write
    // could still land there afterwards.
    engine::BackgroundWriter::Flush();
    const fs::path folder = Saved("sheets/plain/1");
    fs::remove_all(folder);
    { std::ofstream(folder.string()) << "in the way"; }
    // Each round fails one save. The first step hands it over, the flush lets the write fail, and
    // the second step gives the canvas a frame in which to take up the result.
    for (int i = 0; i < 3; ++i) {
        Stroke(i, 1, {0, 0, 255, 255});
        Step(1);
        engine::BackgroundWriter::Flush();
        Step(1);
    }
    // The first file of the save that failed (its journal) is named.
    EXPECT_NE(canvas->SaveProblem().find(Saved("sheets/plain/1/").string()), std::string::npos)
        << canvas->SaveProblem();
    EXPECT_EQ(std::get<std::string>(*engine::Report::Find("saveProblem")), canvas->SaveProblem());
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "said once, however many saves fail";
    EXPECT_NE(errors[0].find("could not be saved"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(canvas->SaveProblem()), std::string::npos) << errors[0];
    // With the file out of the way the next save can create the page's folder again.
    fs::remove(folder);
    Stroke(5, 1, {0, 0, 255, 255});
    Step(1);
    engine::BackgroundWriter::Flush();
    // The good result, like the failure, reaches the canvas only in a frame after the write.
    Step(1);
    EXPECT_EQ(canvas->SaveProblem(), "");
    EXPECT_EQ(fs::file_size(Saved("sheets/plain/1/user.png")), 32u * 32 * 4);
}

TEST_F(Canvas, APageFarTallerThanWideSavesItsWorkButNoIconOfGigabytes) {
    // 1 x 8192 gives an icon 400 x 3276800.
    engine::LogCapture log;
    StartCanvas(Blank(1, 8192));
    // Two strokes in separate frames cause separate saves, and the single warning expected below
    // shows that it is not repeated for each.
    Stroke(0, 10, {0, 0, 255, 255});
    Step(2);
    Stroke(0, 20, {0, 0, 255, 255});
    Step(2);
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(fs::file_size(Saved("sheets/plain/1/user.png")), 8192u * 4);
    EXPECT_FALSE(fs::exists(Saved("sheets/plain/1/icon.png")));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Canvas: the icon of the page would be 400 x 3276800, more "
                                       "than 8192 a side; it is not saved"});
}

TEST_F(Canvas, SavedWorkOpensAsTheFirstSnapshot) {
    {
        BlankPageConfig seed(PagePath("sheets/plain", 1), 32, 16);
        auto painted = std::make_shared<engine::RenderTexture>(32, 16);
        // A colour that no clear in this test produces, so finding it on the canvas means that it
        // came from the file.
        painted->MutableImage().Fill({9, 99, 199, 255});
        seed.SaveUserChanges(painted);
        // The work must be on disk before `StartCanvas` looks for it.
        engine::BackgroundWriter::Flush();
    }
    StartCanvas(Blank(32, 16));
    EXPECT_EQ(Painting().At(31, 15), (engine::Color32{9, 99, 199, 255}));
    // The loaded work takes the place of the opening clear as the first entry, and undo can't go
    // back behind it.
    EXPECT_EQ(canvas->UndoManager()->EntryCount(), 1);
    EXPECT_FALSE(canvas->UndoManager()->IsCurrentCommandClearCanvas());
    EXPECT_FALSE(canvas->HasUndo());
}

TEST_F(Canvas, ForceClearOnStartIgnoresTheSavedWork) {
    BlankPageConfig seed(PagePath("sheets/plain", 1), 8, 8);
    auto painted = std::make_shared<engine::RenderTexture>(8, 8);
    painted->MutableImage().Fill({9, 99, 199, 255});
    seed.SaveUserChanges(painted);
    engine::BackgroundWriter::Flush();
    configure = [](Tintwork::Controllers::CanvasController& c) { c.forceClearOnStart = true; };
    StartCanvas(Blank(8, 8));
    // Opaque black is what a blank page clears to here when no background is configured, and it
    // differs from the seeded colour.
    EXPECT_EQ(Painting().At(0, 0), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(Canvas, CorruptSavedWorkIsSetAsideAndThePageStartsCleared) {
    const fs::path work = Saved("pages/space/1/changes.raw");
    // 12345 bytes can't be a picture of 1024 x 768, which takes 3145728.
    ASSERT_TRUE(engine::WriteFileAtomic(work, std::vector<uint8_t>(12345, 1)));
    engine::LogCapture log;
    StartCanvas(PageContent::MakeRecord("space"));
    EXPECT_TRUE(canvas->UndoManager()->IsCurrentCommandClearCanvas());
    EXPECT_EQ(Painting().At(5, 5), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    // The unreadable file keeps its full length under the new name, so the save of the cleared
    // page doesn't overwrite it.
    EXPECT_EQ(fs::file_size(work.string() + ".corrupt"), 12345u);
    Step(2);
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(fs::file_size(work), 1024u * 768 * 4) << "the cleared page is saved anew";
}

TEST_F(Canvas, AnIconLeftBehindByACrashIsMadeAgainFromTheWork) {
    auto pets = PageContent::MakeRecord("pets");
    // Points into the record and owns nothing, so `pets` has to stay alive as long as it is used.
    auto* files = dynamic_cast<IUserFiles*>(pets.get());
    auto painted = std::make_shared<engine::RenderTexture>(1024, 768);
    painted->MutableImage().Fill({200, 10, 10, 255});
    auto oldIcon = std::make_shared<engine::RenderTexture>(400, 300);
    oldIcon->MutableImage().Fill({0, 255, 0, 255});
    dynamic_cast<ISaveUserIcon*>(pets.get())->SaveUserIcon(oldIcon);
    engine::BackgroundWriter::Flush();
    dynamic_cast<ISaveUserChanges*>(pets.get())->SaveUserChanges(painted);
    engine::BackgroundWriter::Flush();
    // Both files were written moments apart, so the icon's time is set 3 seconds before the
    // work's. That gives a definite order whatever the resolution of the file system's clock.
    fs::last_write_time(files->UserIconFile(),
                        fs::last_write_time(files->UserChangesFile()) - std::chrono::seconds(3));
    StartCanvas(pets);
    Step(2);
    engine::BackgroundWriter::Flush();
    auto icon = engine::PngCodec::DecodeFile(files->UserIconFile());
    ASSERT_TRUE(icon);
    // Green tells the two pictures apart: 255 in the old icon, 10 in the work.
    EXPECT_EQ(icon->At(200, 150).g, 10) << "the icon shows the work, not the old picture";
    EXPECT_FALSE(Extensions::IsUserIconBehindChanges(pets.get()));
}

TEST_F(Canvas, ExportShowsThePaintingWithTheOutlineOver) {
    StartCanvas(PageContent::MakeRecord("castle"));
    Painting().Fill({0, 0, 255, 255});
    auto image = canvas->ExportResultImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 768);
    EXPECT_EQ(image->height, 1024);
    // The fill has blue 255, so a pixel with blue below 100 must come from the outline, while pure
    // blue shows that the painting is still visible between the lines.
    int blue = 0, dark = 0;
    for (const auto& p : image->pixels) {
        blue += p == engine::Color32{0, 0, 255, 255};
        dark += p.b < 100;
    }
    EXPECT_GT(blue, 768 * 1024 / 2);
    EXPECT_GT(dark, 1000);
}

TEST_F(Canvas, TheReportCarriesThePageAndItsHistory) {
    StartCanvas(PageContent::MakeRecord("unicorn"));
    Step(1);
    // Finishes the save of the opening page before the count is read, so that it isn't mistaken
    // for part of the stroke's three files.
    engine::BackgroundWriter::Flush();
    const int writtenBefore = TextureUtil::SavesWritten();  // the count is the process's
    Stroke(1, 1, {1, 1, 1, 255});
    Step(1);  // the stroke's save is handed over at the end of this frame
    engine::BackgroundWriter::Flush();
    // One more frame after the flush lets the report pick up the new count.
    Step(1);
    EXPECT_EQ(std::get<std::string>(*engine::Report::Find("page")), "unicorn");
    EXPECT_EQ(engine::Report::Number("pageWidth"), 1024);
    EXPECT_EQ(engine::Report::Number("pageHeight"), 768);
    // The page's first entry and the stroke. Only the stroke can be undone.
    EXPECT_EQ(engine::Report::Number("historyEntries"), 2);
    EXPECT_EQ(engine::Report::Number("undoAvailable"), 1);
    EXPECT_EQ(engine::Report::Number("redoAvailable"), 0);
    // The journal, the work and its icon.
    EXPECT_EQ(engine::Report::Number("savesWritten"), writtenBefore + 3);
}

}  // namespace

namespace {

// Writes still queued when the app goes to the background or quits reach the disk before
// it goes on: nothing painted is lost.
TEST_F(Canvas, QueuedSavesAreFinishedOnSuspendAndAtQuit) {
    StartCanvas(Blank(64, 64));
    Step(1);
    const auto work = Saved("sheets/plain/1/user.png");
    // Gives -1 for a file that is missing or has the wrong length, a value no byte can have. For
    // pixel (5, 5) the index is (5 x 64 + 5) x 4 + 1 = 1301, the byte that holds red in this file.
    auto pixelOnDisk = [&] {
        auto bytes = engine::ReadFileBytes(work);
        return bytes && bytes->size() == 64u * 64 * 4 ? (*bytes)[(size_t(5) * 64 + 5) * 4 + 1] : -1;
    };
    Stroke(5, 5, {200, 0, 0, 255});
    Step(1);  // the save is handed over at the end of this frame
    engine::PlatformEvent suspend;
    suspend.type = engine::PlatformEvent::Type::WillEnterBackground;
    // No flush comes before the check, so the event itself has to wait for the queued write.
    app->DispatchEvent(suspend);
    EXPECT_EQ(pixelOnDisk(), 200);
    // A different red, so the file left by the suspend can't satisfy the check after quitting.
    Stroke(5, 5, {100, 0, 0, 255});
    Step(1);
    app->Finish();
    EXPECT_EQ(pixelOnDisk(), 100);
}

}  // namespace

// The capture: size, camera, colour format, album, the button's rest, the page switched within
// the screen, and the capture camera that mirrors the canvas camera.
#include "coloringbook/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "coloringbook/scale_image_to_page.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/render/png_codec.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/rect_transform.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/support/canvas_fixture.h"

using Tintwork::Canvas::Configs::BlankPageConfig;
using Tintwork::Canvas::Configs::PagePath;
namespace fs = std::filesystem;

namespace {

// The defaults double as "no header": a file too short to read keeps 0, 0 and -1, which fails the
// size and colour checks below.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colourType = -1;  // 2: RGB, 6: RGBA
};

// Reads fixed places of the PNG layout: after the 8-byte signature and the chunk's length and
// type, the width sits at byte 16, the height at 20 and the colour type at 25.
PngHeader ReadHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    PngHeader h;
    // Byte 25 is the last one read, so 26 is the least length; a file that can't be opened gives
    // an empty vector and leaves here too.
    if (b.size() < 26) return h;
    // PNG numbers are big-endian: bytes 0, 0, 4, 0 give 4 * 256 = 1024. The casts come before the
    // shifts because a high byte moved 24 places could overflow a signed int.
    auto be = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
               b[at + 3];
    };
    h.width = be(16);
    h.height = be(20);
    h.colourType = b[25];
    return h;
}

// Start() builds a canvas, a capture camera, a button and a flash around one Screenshot; a test
// then presses the button, steps a frame and reads the result through Album().
class Capture : public tintworktest::CanvasFixture {
  protected:
    enginetest::TempFolder pictures;
    Screenshot* shot = nullptr;
    engine::Button* button = nullptr;
    engine::Camera* camera = nullptr;
    // Runs at the end of the scene's build, when the canvas and the capture camera exist; it has
    // to be set before Start().
    std::function<void(engine::Scene&)> extra;

    void Start(Tintwork::Controllers::CanvasController::PagePtr page) {
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        // The page is captured by value, so the stored builder keeps it alive after Start()
        // returns.
        build = [this, page](engine::Scene& s) {
            canvas = s.CreateGameObject("Canvas")
                         ->AddComponent<Tintwork::Controllers::CanvasController>();
            canvas->startPageConfig = page;
            auto* cameraObject = s.CreateGameObject("CaptureCamera");
            cameraObject->transform()->SetPosition({0, 0, -500});
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->SetEnabled(false);
            button =
                engine::CreateUIObject("Capture")->gameObject()->AddComponent<engine::Button>();
            auto* flash = engine::CreateUIObject("Flash")->gameObject();
            flash->AddComponent<engine::UIImage>();
            shot = s.CreateGameObject("Screenshot")->AddComponent<Screenshot>();
            shot->mainCamera = camera;
            shot->canvasController = canvas;
            shot->flashComponent = flash;
            shot->screenShotBtn = button;
            if (extra) extra(s);
        };
        StartEngine();
        Step(3);
    }
    // Saving runs in the background, so the writer is flushed before the folder is listed. The
    // order of the files is unspecified, which is why the tests index the list only when it holds
    // one.
    std::vector<fs::path> Album() {
        engine::BackgroundWriter::Flush();
        std::vector<fs::path> files;
        const fs::path album = pictures.Path() / Screenshot::kAlbum;
        // Iterating a folder that doesn't exist would throw; before the first save the album
        // simply counts as empty.
        if (fs::exists(album))
            for (const auto& e : fs::directory_iterator(album)) files.push_back(e.path());
        return files;
    }
};

TEST_F(Capture, APageIsSavedAtItsSizeInRgbAndTheButtonRestsBetweenPresses) {
    Start(std::make_shared<BlankPageConfig>(PagePath("sheets/plain", 1), 1024, 768));
    button->Press();
    Step();
    // An orthographic size is half the height of the view: 768 / 2 = 384.
    EXPECT_FLOAT_EQ(shot->LastCaptureOrthoSize(), 384);
    EXPECT_FALSE(button->interactable);
    auto files = Album();
    ASSERT_EQ(files.size(), 1u);
    const PngHeader h = ReadHeader(files[0]);
    EXPECT_EQ(h.width, 1024u);
    EXPECT_EQ(h.height, 768u);
    EXPECT_EQ(h.colourType, 2) << "RGB without alpha";

    // Within 3.7 s a press does nothing; after it the button works again.
    StepSeconds(3.5);
    button->Press();
    Step();
    EXPECT_EQ(Album().size(), 1u);
    // 3.5 s and 0.3 s make 3.8 s since the first press, just past the rest.
    StepSeconds(0.3);
    EXPECT_TRUE(button->interactable);
    button->Press();
    Step();
    EXPECT_EQ(Album().size(), 2u);
}

TEST_F(Capture, APageSwitchedWithinTheScreenIsCapturedAtItsOwnSize) {
    Start(std::make_shared<BlankPageConfig>(PagePath("sheets/wide", 1), 1024, 768));
    // The new page swaps width and height, so a size remembered from the first page would show in
    // both numbers.
    canvas->SetActivePageConfig(
        std::make_shared<BlankPageConfig>(PagePath("sheets/tall", 1), 768, 1024));
    Step(5);
    button->Press();
    Step();
    auto files = Album();
    ASSERT_EQ(files.size(), 1u);
    const PngHeader h = ReadHeader(files[0]);
    EXPECT_EQ(h.width, 768u);
    EXPECT_EQ(h.height, 1024u);
    // Half of the new height, 1024 / 2; the first page would have given 384.
    EXPECT_FLOAT_EQ(shot->LastCaptureOrthoSize(), 512);
}

TEST_F(Capture, AFailedSaveIsLoggedAndTheFlashRunsAllTheSame) {
    Start(std::make_shared<BlankPageConfig>(PagePath("sheets/plain", 1), 64, 48));
    // The album's place is taken by a file: the save cannot make the folder.
    std::ofstream(pictures.Path() / Screenshot::kAlbum) << "x";
    button->Press();
    Step();
    // Waits until the save has been tried, so the checks below see the state after the failure.
    engine::BackgroundWriter::Flush();
    EXPECT_TRUE(shot->CoolingDown());
    EXPECT_FALSE(button->interactable);
    // Another frame passes before the figure is read, leaving time for the save's outcome to reach
    // the report.
    Step();
    EXPECT_EQ(std::get<double>(engine::Report::Figures()["capturesSaved"]), 0.0);
}

TEST_F(Capture, TheCaptureCameraFramesThePageAsTheCanvasCameraDoesAndCapturesTheWholePage) {
    engine::Camera* canvasCamera = nullptr;
    ScaleImageToPage* mirror = nullptr;
    extra = [&](engine::Scene& s) {
        canvas->defaultBgColor = engine::Color::White();
        camera->transform()->SetPosition({40, -30, -500});  // off the page until it starts
        auto* view = s.CreateGameObject("CanvasCamera");
        view->transform()->SetPosition({10, 5, -500});
        canvasCamera = view->AddComponent<engine::Camera>();
        canvasCamera->rect = {0.1f, 0, 0.7f, 1};  // the page's view between the side bars
        canvasCamera->orthographicSize = 420;
        // The mirror's own camera and colour canvas are left unset here, yet the checks after
        // Start() expect both to be found.
        mirror = camera->gameObject()->AddComponent<ScaleImageToPage>();
        mirror->canvasController = canvas;
        mirror->canvasCamera = canvasCamera;
    };
    Start(std::make_shared<BlankPageConfig>(PagePath("sheets/plain", 1), 96, 64));
    EXPECT_EQ(mirror->mainCamera.Get(), camera);
    ASSERT_TRUE(mirror->colorCanvas);
    EXPECT_EQ(mirror->colorCanvas.Get(), canvas->BackLayer()->gameObject());
    const glm::vec3 at = camera->transform()->Position();
    // Neither the starting offset (40, -30) nor the canvas camera's (10, 5) survives: the mirror
    // takes zoom and rectangle from that camera, but not its position.
    EXPECT_EQ(at, glm::vec3(0, 0, -500)) << "in front of the page, at its own distance";
    EXPECT_EQ(camera->pixelRect(), canvasCamera->pixelRect());

    // The canvas camera zooms in: the mirror follows the next frame.
    canvasCamera->orthographicSize = 150;
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 150);

    // The capture fills the whole picture with the page, not the mirrored rectangle of it.
    button->Press();
    Step();
    EXPECT_EQ(camera->pixelRect(), canvasCamera->pixelRect())
        << "the rectangle comes back after the capture";
    auto files = Album();
    ASSERT_EQ(files.size(), 1u);
    // The header can't show what was drawn, so the picture is decoded in full.
    const auto picture = engine::PngCodec::DecodeFile(files[0]);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 96);
    // Drawn into the mirrored rectangle, the page would span only about x = 9.6 to 76.8 of 96 and
    // miss all four corners.
    for (const glm::ivec2 corner :
         {glm::ivec2{0, 0}, glm::ivec2{95, 0}, glm::ivec2{0, 63}, glm::ivec2{95, 63}}) {
        const engine::Color32 p = picture->At(corner.x, corner.y);
        EXPECT_EQ(glm::ivec3(p.r, p.g, p.b), glm::ivec3(255)) << corner.x << "," << corner.y;
    }
    Step();
    // The 64-high page needs 32 for its capture, so 150 here shows that the mirror has taken over
    // again.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 150) << "back to the canvas camera's zoom";
}

}  // namespace

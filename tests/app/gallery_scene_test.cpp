// "My pictures" as the app assembles it, over an album folder the test fills: newest first, a
// sheet at a time, one picture large at its own pixels, and the folder read again at each open.
#include "app/gallery_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/app_fixture.h"
#include "app/page_picker_scene.h"
#include "app/picture_gallery.h"
#include "coloringbook/screenshot.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/storage/file_io.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"

namespace {

namespace fs = std::filesystem;

// The colour of the n-th picture the test saves (the newest has the highest n).
engine::Color32 Shade(int n) {
    return {static_cast<uint8_t>(n * 7), static_cast<uint8_t>(255 - n * 5), 90, 255};
}

class Gallery : public apptest::AppFixture {
  protected:
    enginetest::TempFolder pictures;
    fs::path Album() const { return pictures / Screenshot::kAlbum; }

    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
    }
    // `count` pictures of 400 x 300, a second apart, each with a band of its own shade.
    void SavePictures(int count) {
        for (int n = 0; n < count; ++n) {
            engine::Image image(400, 300, {250, 250, 250, 255});
            for (int y = 100; y < 200; ++y)
                for (int x = 0; x < 400; ++x) image.At(x, y) = Shade(n);
            const fs::path file = Album() / (std::to_string(n) + ".png");
            ASSERT_TRUE(engine::WriteFileAtomic(file, engine::PngCodec::Encode(image)));
            fs::last_write_time(file,
                                fs::file_time_type::clock::now() - std::chrono::seconds(count - n));
        }
    }
    // The folders are the run's configuration: set again for every run (never the user's own).
    void Open() {
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        sceneName = std::string(kGallerySceneName);
        build = BuildGalleryScene;
        engine::SceneManager::Register(kPagePickerSceneIndex, std::string(kPagePickerSceneName),
                                       BuildPagePickerScene);
        StartEngine();
        Step();
    }
    PictureGallery& View() { return *Scene().Find("Gallery")->GetComponent<PictureGallery>(); }
    // Frames until the sheet's thumbnails are on (the workers run on the wall clock).
    void WaitForSheet() {
        for (int i = 0; i < 3000 && !View().AllThumbnailsOfSheetShown(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(View().AllThumbnailsOfSheetShown());
    }
    engine::Color32 Middle(const engine::Texture& t) const {
        return t.GetPixel(t.Width() / 2, t.Height() / 2);
    }
};

TEST_F(Gallery, ShowsTheAlbumNewestFirstASheetAtATimeAndOnePictureAtItsOwnSize) {
    SavePictures(30);
    Open();
    PictureGallery& view = View();
    ASSERT_EQ(view.Pictures(), 30);
    EXPECT_EQ(engine::Report::Number("galleryPictures"), 30.0);
    ASSERT_EQ(view.PerSheet(), 12) << "four by three at 16:9";
    EXPECT_EQ(view.Sheets(), 3);
    WaitForSheet();
    for (int i = 0; i < 12; ++i) {
        auto thumb = view.ThumbnailOf(i);
        ASSERT_TRUE(thumb) << i;
        EXPECT_LE(thumb->Width(), 352);
        EXPECT_EQ(Middle(*thumb), Shade(29 - i)) << "newest first: cell " << i;
    }
    EXPECT_EQ(view.CellsShowingPictures(), 12);
    // Each thumbnail lies texel for pixel on the screen (drawn as a copy of its rows).
    Step();
    {
        engine::GameObject* picture =
            Scene().Find("Thumb3")->transform()->Find("Picture")->gameObject();
        glm::vec3 c[4];
        picture->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        auto thumb = view.ThumbnailOf(3);
        EXPECT_FLOAT_EQ(c[2].x - c[0].x, static_cast<float>(thumb->Width()));
        EXPECT_FLOAT_EQ(c[2].y - c[0].y, static_cast<float>(thumb->Height()));
        EXPECT_FLOAT_EQ(c[0].x, std::round(c[0].x));
        EXPECT_FLOAT_EQ(c[0].y, std::round(c[0].y));
    }

    // The last sheet holds the six oldest; the arrow keys turn, the end holds.
    view.Next();
    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    Step();
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
    Step();
    EXPECT_EQ(view.Sheet(), 2);
    view.Next();
    EXPECT_EQ(view.Sheet(), 2);
    WaitForSheet();
    EXPECT_EQ(view.CellsShowingPictures(), 6);
    EXPECT_EQ(Middle(*view.ThumbnailOf(29)), Shade(0));

    // A tap opens the oldest large, at its own pixels; left goes to the one before.
    Scene().Find("Thumb5")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(view.LargeOpen());
    EXPECT_EQ(view.LargeIndex(), 29);
    for (int i = 0; i < 3000 && !view.LargeTexture(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(view.LargeTexture());
    const auto file = engine::PngCodec::DecodeFile(Album() / "0.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(view.LargeTexture()->GetImage(), *file) << "the whole picture, pixel for pixel";
    view.Previous();
    EXPECT_EQ(view.LargeIndex(), 28);
    EXPECT_EQ(view.Sheet(), 2);

    // Home: back to the wall, then to the page picker.
    Scene().Find("Home")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(view.LargeOpen());
    Step(30);
    EXPECT_FALSE(Scene().Find("LargeView")) << "the large view has gone";
    Scene().Find("Home")->GetComponent<engine::Button>()->Press();
    Step(2);
    EXPECT_EQ(Scene().name(), kPagePickerSceneName);
}

// The folder is read at every opening: pictures added or removed outside the app show; one that
// cannot be read shows as torn, with a warning; an empty album says so.
TEST_F(Gallery, ReadsTheFolderAtEveryOpening) {
    SavePictures(3);
    Open();
    EXPECT_EQ(View().Pictures(), 3);
    EXPECT_FALSE(Scene().Find("EmptyAlbum"));
    StopEngine();

    fs::remove(Album() / "1.png");
    ASSERT_TRUE(engine::WriteFileAtomic(Album() / "broken.png", {0x89, 'P', 'N', 'G', 0, 1}));
    Open();
    EXPECT_EQ(View().Pictures(), 3);
    engine::LogCapture log;
    WaitForSheet();
    EXPECT_EQ(View().CellsShowingPictures(), 3) << "the broken one shows its torn picture";
    EXPECT_TRUE(log.Contains("Gallery: cannot show broken.png (corrupt or truncated data)"));
    StopEngine();

    for (const auto& p : fs::directory_iterator(Album())) fs::remove(p.path());
    Open();
    EXPECT_EQ(View().Pictures(), 0);
    EXPECT_TRUE(Scene().Find("EmptyAlbum"));
    EXPECT_FALSE(Scene().Find("Thumb0"));
}

}  // namespace

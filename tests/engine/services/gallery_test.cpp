#include "engine/services/gallery.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kAlbum = "Zimmi's Joyburrow Coloringbook";

class GalleryTest : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder tmp;
    fs::path Pictures() const { return tmp / "Pictures"; }
    void SetUp() override {
        EngineFixture::SetUp();
        Gallery::SetPicturesFolderOverride(Pictures());
    }
};

std::vector<uint8_t> Png(uint8_t tag) {
    return {0x89, 'P', 'N', 'G', tag};
}

}  // namespace

TEST_F(GalleryTest, SavesIntoTheAlbumFolderAndKeepsEarlierPictures) {
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(1), kAlbum, "417.png"));
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(2), kAlbum, "417.png"));
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(3), kAlbum, "417.png"));
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(4), kAlbum, "noext"));
    const fs::path album = Pictures() / kAlbum;
    EXPECT_EQ(ReadFileBytes(album / "417.png"), Png(1));
    EXPECT_EQ(ReadFileBytes(album / "417 (2).png"), Png(2));
    EXPECT_EQ(ReadFileBytes(album / "417 (3).png"), Png(3));
    EXPECT_EQ(ReadFileBytes(album / "noext"), Png(4));
    EXPECT_EQ(Gallery::LastSavedPath(), album / "noext");
    EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 4);
}

TEST_F(GalleryTest, RefusesNamesThatCouldLeaveTheAlbum) {
    const std::vector<std::string> bad = {
        "", ".", "..", "../x", "a/b", "/tmp/x", "a\\b", "..\\x", std::string("x\0y", 3)};
    for (const auto& name : bad) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(Gallery::SaveImageToAlbum(Png(1), name, "ok.png"));
        EXPECT_FALSE(Gallery::SaveImageToAlbum(Png(1), kAlbum, name));
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    }
    EXPECT_FALSE(fs::exists(Pictures()));  // nothing was written anywhere below it
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 0);
}

TEST_F(GalleryTest, WithoutAnOverrideTheAlbumsLieInTheUsersPicturesFolder) {
    Gallery::SetPicturesFolderOverride({});
    enginetest::ScopedEnv xdg("XDG_PICTURES_DIR", (tmp / "xdg").c_str());
    Paths::ResetForTests();
    EXPECT_EQ(Gallery::PicturesFolder(), tmp / "xdg");
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(1), kAlbum, "1.png"));
    EXPECT_EQ(ReadFileBytes(tmp / "xdg" / kAlbum / "1.png"), Png(1));
}

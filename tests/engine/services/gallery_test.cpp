/*
 * Saves, lists and deletes pictures in album folders and checks the results on disk. Each fixture
 * test starts with the pictures folder redirected to a path inside its own temporary folder, so no
 * real album is touched and whole directories can be counted. The saving tests use short fake byte
 * strings. The listing and deleting tests need files that really decode, and build them with or
 * without the app's mark.
 */
#include "engine/services/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/render/webp_codec.h"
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
    // Nothing creates this folder up front. The test for refused names relies on that when it
    // checks that the folder still does not exist.
    fs::path Pictures() const { return tmp / "Pictures"; }
    void SetUp() override {
        EngineFixture::SetUp();
        Gallery::SetPicturesFolderOverride(Pictures());
    }
};

// Five bytes that start like a PNG but hold no image. The tag makes each content distinct, so a
// read shows which save ended up under which name.
std::vector<uint8_t> Png(uint8_t tag) {
    return {0x89, 'P', 'N', 'G', tag};
}

}  // namespace

TEST_F(GalleryTest, SavesIntoTheAlbumFolderAndKeepsEarlierPictures) {
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(1), kAlbum, "417.png"));
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(2), kAlbum, "417.png"));
    // The name is taken twice by now, so the number goes up and is put before the extension:
    // "417.png", "417 (2).png", "417 (3).png".
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(3), kAlbum, "417.png"));
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(4), kAlbum, "noext"));
    const fs::path album = Pictures() / kAlbum;
    EXPECT_EQ(ReadFileBytes(album / "417.png"), Png(1));
    EXPECT_EQ(ReadFileBytes(album / "417 (2).png"), Png(2));
    EXPECT_EQ(ReadFileBytes(album / "417 (3).png"), Png(3));
    EXPECT_EQ(ReadFileBytes(album / "noext"), Png(4));
    EXPECT_EQ(Gallery::LastSavedPath(), album / "noext");
    // Exactly the four pictures: an overwritten file or a leftover temporary would change the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 4);
}

TEST_F(GalleryTest, RefusesNamesThatCouldLeaveTheAlbum) {
    // The last name is built with an explicit length of 3 to keep the NUL inside it. Without the
    // length it would end at "x", which is a harmless name.
    const std::vector<std::string> bad = {
        "", ".", "..", "../x", "a/b", "/tmp/x", "a\\b", "..\\x", std::string("x\0y", 3)};
    for (const auto& name : bad) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(Gallery::SaveImageToAlbum(Png(1), name, "ok.png"));
        EXPECT_FALSE(Gallery::SaveImageToAlbum(Png(1), kAlbum, name));
        // One error from each of the two calls, as the capture is new for each name. The bad name
        // is tried as the album and as the file.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    }
    EXPECT_FALSE(fs::exists(Pictures()));  // nothing was written anywhere below it
    // An album called "../x" would land beside the pictures folder rather than in it, so the level
    // above is checked too.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 0);
}

TEST_F(GalleryTest, WithoutAnOverrideTheAlbumsLieInTheUsersPicturesFolder) {
    Gallery::SetPicturesFolderOverride({});
    enginetest::ScopedEnv xdg("XDG_PICTURES_DIR", (tmp / "xdg").c_str());
    // The reset follows the change of the variable, so that the folder is looked up with the new
    // value.
    Paths::ResetForTests();
    EXPECT_EQ(Gallery::PicturesFolder(), tmp / "xdg");
    ASSERT_TRUE(Gallery::SaveImageToAlbum(Png(1), kAlbum, "1.png"));
    EXPECT_EQ(ReadFileBytes(tmp / "xdg" / kAlbum / "1.png"), Png(1));
}

namespace {

std::vector<uint8_t> MarkedPng() {
    return PngCodec::Encode(Image(4, 3, {10, 20, 30, 255}), false, -1, Gallery::PngMark());
}
// Same pixels as the marked picture, so that the mark alone tells the two apart.
std::vector<uint8_t> PlainPng() {
    return PngCodec::Encode(Image(4, 3, {10, 20, 30, 255}), false);
}
// A two-frame animation, whose mark is handed over at the end, when the file is put together.
std::vector<uint8_t> MarkedWebp() {
    WebpCodec::AnimationWriter writer(4, 3);
    writer.Add(Image(4, 3, {255, 255, 255, 255}), 0);
    writer.Add(Image(4, 3, {1, 2, 3, 255}), 100);
    return writer.Finish(200, Gallery::WebpMark());
}

// The time is set after the write, since writing stamps the file with the present. A failed
// assertion leaves only this helper, and the calling test goes on.
void WriteAt(const fs::path& path, const std::vector<uint8_t>& bytes, int secondsAgo) {
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

}  // namespace

// The album as the folder holds it now: pictures only, newest first, those of one moment by
// name; what else lies there (a temporary of a write in progress, a note, a folder, a link to a
// picture elsewhere) is left out.
TEST_F(GalleryTest, ListsTheAlbumsPicturesNewestFirst) {
    const fs::path album = Pictures() / kAlbum;
    WriteAt(album / "old.png", PlainPng(), 300);
    // The capitals show that the case of the extension does not matter.
    WriteAt(album / "b.PNG", PlainPng(), 100);
    WriteAt(album / "a.png", PlainPng(), 100);
    WriteAt(album / "new.webp", MarkedWebp(), 10);
    // This and the entries below, up to the link, must not be listed. The files among them are
    // given an age of one second, so a wrongly listed one would come out ahead of "new.webp".
    WriteAt(album / "17.png.tmp-999999-1", PlainPng(), 1);
    WriteAt(album / "notes.txt", {'h', 'i'}, 1);
    // Folder and link both end in ".png", so the extension alone cannot rule them out.
    fs::create_directories(album / "folder.png");
    WriteAt(tmp / "elsewhere.png", PlainPng(), 1);
    fs::create_symlink(tmp / "elsewhere.png", album / "link.png");
    std::vector<std::string> names;
    for (const Gallery::Picture& p : Gallery::ListAlbum(kAlbum))
        names.push_back(p.path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"new.webp", "a.png", "b.PNG", "old.png"}));
    EXPECT_TRUE(Gallery::ListAlbum("no such album").empty());
    EXPECT_TRUE(Gallery::ListAlbum("../x").empty());
}

// Deleting removes only what the app made (its mark inside the file, whatever the name); a
// parent's own photos in the album stay.
TEST_F(GalleryTest, DeletesOnlyThePicturesTheAppMade) {
    const fs::path album = Pictures() / kAlbum;
    WriteAt(album / "417.png", MarkedPng(), 3);
    WriteAt(album / "renamed by hand.png", MarkedPng(), 3);
    WriteAt(album / "castle.webp", MarkedWebp(), 2);
    WriteAt(album / "holiday.png", PlainPng(), 1);
    // Cut off after four bytes. It carries no readable mark and so counts as not the app's, yet it
    // is still listed as a picture below.
    WriteAt(album / "broken.png", {0x89, 'P', 'N', 'G'}, 1);
    EXPECT_TRUE(Gallery::IsMadeByApp(album / "417.png"));
    EXPECT_TRUE(Gallery::IsMadeByApp(album / "castle.webp"));
    EXPECT_FALSE(Gallery::IsMadeByApp(album / "holiday.png"));
    EXPECT_FALSE(Gallery::IsMadeByApp(album / "broken.png"));
    EXPECT_EQ(Gallery::CountPicturesMadeByApp(Gallery::AlbumFolder(kAlbum).value()), 3);
    EXPECT_EQ(Gallery::DeletePicturesMadeByApp(Gallery::AlbumFolder(kAlbum).value()), 3);
    std::vector<std::string> left;
    for (const Gallery::Picture& p : Gallery::ListAlbum(kAlbum))
        left.push_back(p.path.filename().string());
    // Sorted by name, so the comparison does not hang on the file times.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"broken.png", "holiday.png"}));
}

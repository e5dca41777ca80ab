/*
 * Checks the layer that finds, loads and saves a page's images, from small helpers (icon size,
 * lazy value, raw pixel bytes) up to whole page configs. Tests that need saved work put it below
 * the fixture's Saved folder, through a config or by planting bytes there, and read it back
 * through a config, Extensions or the plain file system. Saves made through a config go to the
 * background writer, so a test flushes it before it looks at the files. Log messages are checked
 * too, and some must appear once however often the page is asked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/page_content.h"
#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/configs/page_config_so.h"
#include "tintwork/support/tintwork_fixture.h"
#include "tintwork/utils/lazy.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/vector_util.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Utils::Lazy;
using Tintwork::Utils::TextureUtil;
using Tintwork::Utils::VectorUtil;
namespace fs = std::filesystem;

namespace {

class PageConfigs : public tintworktest::TintworkFixture {};

// The seed fixes the picture, so equal arguments give equal pixels. One 32-bit draw fills all four
// channels, alpha included, so a save that dropped or swapped a channel would show up in a
// comparison.
std::shared_ptr<engine::RenderTexture> Noise(int w, int h, uint32_t seed) {
    auto rt = std::make_shared<engine::RenderTexture>(w, h);
    std::mt19937 rng(seed);
    for (auto& p : rt->MutableImage().pixels) {
        const uint32_t v = rng();
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return rt;
}

TEST(VectorUtil, IconSizesKeepTheWidthAtTheMaximum) {
    struct Case {
        glm::ivec2 size, icon;
    };
    // The maximum binds the width and the height follows, rounded up: 768 x 1024 gives 1024 * 400
    // / 768 = 533.3, so 534. A tall page's icon is therefore higher than 400.
    for (const Case& c : {Case{{1024, 768}, {400, 300}}, Case{{768, 1024}, {400, 534}},
                          Case{{400, 400}, {400, 400}}, Case{{2000, 10}, {400, 2}}})
        EXPECT_EQ(VectorUtil::ResizeToMaxDimension(c.size, 400), c.icon)
            << c.size.x << "x" << c.size.y;
}

TEST(Lazy, CreatesOnceAndAnEmptyReplacementKeepsTheFlag) {
    int calls = 0;
    Lazy<std::shared_ptr<int>> lazy([&] {
        ++calls;
        return std::make_shared<int>(7);
    });
    EXPECT_FALSE(lazy.IsValueCreated());
    // Before creation an empty replacement does not count as a value, so the function still runs
    // at the first Value below.
    lazy.ReplaceValue(nullptr);
    EXPECT_FALSE(lazy.IsValueCreated());
    EXPECT_EQ(*lazy.Value(), 7);
    EXPECT_EQ(*lazy.Value(), 7);
    EXPECT_EQ(calls, 1);
    lazy.ReplaceValue(std::make_shared<int>(9));
    EXPECT_EQ(*lazy.Value(), 9);
    lazy.ReplaceValue(nullptr);  // stays created: the empty value is what Value gives now
    EXPECT_TRUE(lazy.IsValueCreated());
    EXPECT_EQ(calls, 1);
    try {
        Lazy<int> none(nullptr);
        FAIL() << "a lazy without a function was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "createValue");
    }
}

TEST(TextureUtilRaw, RoundTripIsBitExactAndTheLayoutIsAlphaRedGreenBlueFromTheBottomRow) {
    engine::Image image(3, 2);
    image.At(0, 0) = {1, 2, 3, 4};  // bottom left
    image.At(2, 1) = {9, 8, 7, 6};  // top right
    // 3 x 2 pixels of four bytes make 24. Rows run from the bottom, so pixel (2, 1) starts at byte
    // (1 * 3 + 2) * 4 = 20 and fills the last four.
    const std::vector<uint8_t> raw = TextureUtil::ToRaw(image);
    ASSERT_EQ(raw.size(), 24u);
    EXPECT_EQ((std::vector<uint8_t>(raw.begin(), raw.begin() + 4)),
              (std::vector<uint8_t>{4, 1, 2, 3}));
    EXPECT_EQ((std::vector<uint8_t>(raw.end() - 4, raw.end())), (std::vector<uint8_t>{6, 9, 8, 7}));
    EXPECT_EQ(*TextureUtil::FromRaw(raw, 3, 2), image);
    // The length must match the size asked for: 2 x 2 needs 16 bytes, and these 24 give no
    // texture.
    EXPECT_FALSE(TextureUtil::FromRaw(raw, 2, 2));
}

// The saved file carries a .png name but holds bare pixel bytes with no header, which is why its
// length is exactly 1024 * 768 * 4 = 3145728.
TEST_F(PageConfigs, SavedWorkOfA1024By768PageIsExactlyItsPixelsAndReadsBackBitExact) {
    BlankPageConfig page(PagePath("pages/sheet", 3), 1024, 768);
    auto painting = Noise(1024, 768, 5);
    painting->MutableImage().At(0, 0) = {10, 20, 30, 40};
    page.SaveUserChanges(painting);
    engine::BackgroundWriter::Flush();
    const auto bytes = engine::ReadFileBytes(Saved("pages/sheet/3/user.png"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3145728u);
    EXPECT_EQ((*bytes)[0], 40);  // the bottom-left pixel's alpha comes first
    EXPECT_EQ((*bytes)[1], 10);
    auto loaded = page.LoadUserChanges();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetImage(), painting->GetImage());
}

TEST_F(PageConfigs, ThePagesOfTheContentHaveTheirImagesAndSizes) {
    for (const PageRecord& record : PageContent::Pages()) {
        auto page = PageContent::MakeRecord(record.name);
        TexturePtr outline, regions, start, icon;
        EXPECT_TRUE(Extensions::HasOutlineTexture(page.get(), outline)) << record.name;
        EXPECT_TRUE(Extensions::HasRegionTexture(page.get(), regions)) << record.name;
        EXPECT_TRUE(Extensions::HasStartTexture(page.get(), start)) << record.name;
        EXPECT_TRUE(Extensions::HasDefaultIcon(page.get(), icon)) << record.name;
        const glm::ivec2 size = page->Size();
        EXPECT_TRUE(size == glm::ivec2(1024, 768) || size == glm::ivec2(768, 1024)) << record.name;
        EXPECT_EQ(Extensions::GetIconWidth(page.get()), 400);
        EXPECT_EQ(Extensions::GetName(page.get()), record.name);
        EXPECT_EQ(outline->filterMode, engine::FilterMode::Point);
    }
    auto castle = PageContent::MakeRecord("castle");
    EXPECT_EQ(castle->Size(), glm::ivec2(768, 1024));
    EXPECT_EQ(Extensions::GetIconHeight(castle.get()), 534);
    EXPECT_FALSE(PageContent::MakeRecord("moon"));
}

TEST_F(PageConfigs, APageWithoutImagesIsOneByOneWithItsError) {
    engine::LogCapture log;
    FullPageConfigSO page("ghost", "pages/ghost", 1);
    // The canvas asks every frame: the error and the missing files are told once.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(page.Size(), glm::ivec2(1, 1));
    EXPECT_EQ(
        log.Count("all textures are null, do you want to use BlankPageConfig with proper size? "),
        1);
    for (const char* file :
         {"pages/ghost.regions.png", "pages/ghost.start.png", "pages/ghost.outline.png"})
        EXPECT_EQ(log.Count(std::string("Page: ") + file + " is missing from the data folder"), 1)
            << file;
    TexturePtr icon;
    EXPECT_FALSE(Extensions::HasUserOrDefaultIcon(&page, icon));
    EXPECT_FALSE(icon);
}

TEST_F(PageConfigs, APageWithoutImagesLeavesItsSavedWorkAsItIs) {
    // Work saved while the page's images were there; then the data folder lost them.
    const std::vector<uint8_t> work(1024 * 768 * 4, 9), iconBytes = {1, 2, 3};
    ASSERT_TRUE(engine::WriteFileAtomic(Saved("pages/ghost/1/changes.raw"), work));
    ASSERT_TRUE(engine::WriteFileAtomic(Saved("pages/ghost/1/icon.png"), iconBytes));
    FullPageConfigSO page("ghost", "pages/ghost", 1);
    engine::LogCapture log;
    TexturePtr loaded;
    EXPECT_FALSE(Extensions::HasSavedUserChanges(&page, loaded));
    {
        TextureUtil::SaveGroup group;
        // 1 x 1 is the size this page reports, so the save is turned down for the lack of images
        // and not for a size that does not fit.
        page.SaveUserChanges(Noise(1, 1, 4));
        page.SaveUserIcon(Noise(400, 400, 5));
    }
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(engine::ReadFileBytes(Saved("pages/ghost/1/changes.raw")), work);
    EXPECT_EQ(engine::ReadFileBytes(Saved("pages/ghost/1/icon.png")), iconBytes);
    EXPECT_FALSE(fs::exists(Saved("pages/ghost/1/changes.raw.corrupt")));
    EXPECT_EQ(log.Count("Page: pages/ghost has no images; its saved work is left as it is"), 1);
}

TEST_F(PageConfigs, DisposeDropsTheImagesAndTheRecordBuildsAFreshPageOnNextUse) {
    FullPageConfigSO page("castle", "pages/castle", 1);
    // This pointer is held until the end of the test, so the reloaded texture cannot get the same
    // address and the inequality below means a new object.
    TexturePtr first = page.OutlineTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(page.OutlineTexture(), first);  // kept while the page lives
    page.Dispose();
    TexturePtr again = page.OutlineTexture();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    // A bare page that was disposed answers with nothing rather than reloading.
    FullPageConfig bare(std::make_shared<FullPageConfigPathInfo>(PagePath("pages/castle", 1)));
    // The icon is fetched before Dispose because it outlives it: afterwards the same pointer comes
    // back, while outline and start are empty.
    TexturePtr icon = bare.DefaultIcon();
    bare.Dispose();
    EXPECT_FALSE(bare.OutlineTexture());
    EXPECT_FALSE(bare.StartTexture());
    EXPECT_EQ(bare.DefaultIcon(), icon);
}

TEST_F(PageConfigs, ANewVersionOpensFreshAndLeavesTheOldWorkAlone) {
    FullPageConfigSO v1("garden", "pages/garden", 1);
    v1.SaveUserChanges(Noise(1024, 768, 1));
    engine::BackgroundWriter::Flush();
    ASSERT_TRUE(fs::exists(Saved("pages/garden/1/changes.raw")));
    // The version is a folder in the save path, so version 2 does not see the files below
    // pages/garden/1, while version 1 still reads them.
    FullPageConfigSO v2("garden", "pages/garden", 2);
    TexturePtr work;
    EXPECT_FALSE(Extensions::HasSavedUserChanges(&v2, work));
    EXPECT_TRUE(fs::exists(Saved("pages/garden/1/changes.raw")));
    EXPECT_TRUE(Extensions::HasSavedUserChanges(&v1, work));
}

TEST_F(PageConfigs, TheBlankRecordKeepsItsFilesInTheFolderRoot) {
    BlankPageConfigSO blank("blank");
    EXPECT_EQ(blank.Size(), glm::ivec2(1024, 768));
    EXPECT_EQ(blank.IconSize(), glm::ivec2(400, 300));
    {
        TextureUtil::SaveGroup group;
        blank.SaveUserChanges(Noise(1024, 768, 2));
        blank.SaveUserIcon(Noise(400, 300, 3));
    }
    engine::BackgroundWriter::Flush();
    // The work is stored as raw bytes under its .png name, while the icon next to it is a real PNG
    // that the codec can decode.
    EXPECT_EQ(fs::file_size(Saved("blankPageConfig.png")), 1024u * 768 * 4);
    EXPECT_TRUE(engine::PngCodec::DecodeFile(Saved("blankPageConfig.icon.png")));
    EXPECT_FALSE(Extensions::IsUserIconBehindChanges(&blank));
    TexturePtr work;
    EXPECT_TRUE(Extensions::HasSavedUserChanges(&blank, work));
    EXPECT_EQ(work->Width(), 1024);
}

TEST_F(PageConfigs, RawThroughTheSizelessReadLogsItsErrorAndGivesAnEmptyTwoByTwo) {
    // 64 bytes are 16 pixels, which could be 4 x 4, 2 x 8 or 8 x 2. Without a size raw data cannot
    // be laid out, hence the error and the 2 x 2 texture.
    ASSERT_TRUE(engine::WriteFileAtomic(Saved("w.raw"), std::vector<uint8_t>(64, 1)));
    PersistentPath path("w.raw");
    engine::LogCapture log;
    TexturePtr t = path.GetTexture(Tintwork::TextureSaveFormat::Raw, engine::TextureFormat::RGBA32,
                                   engine::FilterMode::Point, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_TRUE(log.Contains(
        "Save format RAW only works with Size, please use GetTexture method with size"));
    EXPECT_FALSE(PersistentPath("none.raw")
                     .GetTexture(Tintwork::TextureSaveFormat::Raw, {2, 2},
                                 engine::TextureFormat::RGBA32, engine::FilterMode::Point, true));
}

TEST_F(PageConfigs, SavedWorkOfTheWrongLengthIsSetAsideWithAWarning) {
    const fs::path file = Saved("pages/pets/1/changes.raw");
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::vector<uint8_t>(1000, 7)));
    FullPageConfigSO page("pets", "pages/pets", 1);
    engine::LogCapture log;
    TexturePtr work;
    // The failed load itself renames the file, so the bad bytes are kept but no longer stand where
    // the page looks for its work.
    EXPECT_FALSE(Extensions::HasSavedUserChanges(&page, work));
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("1000 bytes"), std::string::npos) << warnings[0];
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(fs::file_size(file.string() + ".corrupt"), 1000u);
    // A second bad file does not replace the first one set aside.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::vector<uint8_t>(10, 7)));
    EXPECT_FALSE(Extensions::HasSavedUserChanges(&page, work));
    EXPECT_EQ(fs::file_size(file.string() + ".corrupt"), 1000u);
    // The first file set aside still has its 1000 bytes, so the second must have got another name.
    // It is counted by its last extension, which leaves the exact name open.
    int asides = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        asides += e.path().extension() == ".corrupt";
    EXPECT_EQ(asides, 2);
}

TEST_F(PageConfigs, TheUsersIconWinsOverTheDefaultOne) {
    FullPageConfigSO page("rainbow", "pages/rainbow", 1);
    TexturePtr icon;
    ASSERT_TRUE(Extensions::HasUserOrDefaultIcon(&page, icon));
    EXPECT_EQ(icon, page.DefaultIcon());
    page.SaveUserIcon(Noise(400, 300, 4));
    engine::BackgroundWriter::Flush();
    ASSERT_TRUE(Extensions::HasUserOrDefaultIcon(&page, icon));
    EXPECT_NE(icon, page.DefaultIcon());
    EXPECT_EQ(icon->Width(), 400);
    EXPECT_EQ(icon->Height(), 300);
}

TEST_F(PageConfigs, AnIconOlderThanItsWorkIsReportedBehind) {
    BlankPageConfig page(PagePath("sheet", 1), 8, 8);
    page.SaveUserIcon(Noise(400, 400, 1));
    engine::BackgroundWriter::Flush();
    EXPECT_FALSE(Extensions::IsUserIconBehindChanges(&page));  // no work yet
    page.SaveUserChanges(Noise(8, 8, 1));
    engine::BackgroundWriter::Flush();
    // The comparison goes by file times. Two saves in a row can carry nearly the same time, so the
    // icon is set five seconds back to make the order certain.
    fs::last_write_time(page.UserIconFile(),
                        fs::last_write_time(page.UserChangesFile()) - std::chrono::seconds(5));
    EXPECT_TRUE(Extensions::IsUserIconBehindChanges(&page));
}

}  // namespace

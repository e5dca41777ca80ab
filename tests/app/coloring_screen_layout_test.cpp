// The coloring screen's layout at any canvas size: every control inside the canvas, at least
// the smallest size, clear of every other and of the page's area; the tool bar and the paint
// strip on the window's short sides; the page as large as the strips leave it.
#include "app/coloring_screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Box = ColoringScreenLayout::Box;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 0.01f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 0.01f;
}
float Gap(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    const float dy = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::max(dx, dy);
}

// Every control with one palette shown: 0 the colours, 1 the patterns, 2 the stickers.
std::vector<std::pair<std::string, Box>> Controls(const ColoringScreenLayout& l, int palette) {
    std::vector<std::pair<std::string, Box>> all = {{"home", l.home},
                                                    {"pages", l.pages},
                                                    {"undo", l.undo},
                                                    {"redo", l.redo},
                                                    {"newSheet", l.newSheet},
                                                    {"capture", l.capture},
                                                    {"fullScreen", l.fullScreen}};
    for (size_t i = 0; i < l.tools.size(); ++i)
        all.push_back({"tool" + std::to_string(i), l.tools[i]});
    for (size_t i = 0; i < l.sizes.size(); ++i)
        all.push_back({"size" + std::to_string(i), l.sizes[i]});
    const auto& shown = palette == 1 ? l.patterns : palette == 2 ? l.stickers : l.colours;
    const char* name = palette == 1 ? "pattern" : palette == 2 ? "sticker" : "colour";
    for (size_t i = 0; i < shown.size(); ++i) all.push_back({name + std::to_string(i), shown[i]});
    return all;
}

TEST(ColoringScreenLayoutTest, EveryControlFitsApartAndClearOfThePageAtAnyCanvasSize) {
    // Canvas sizes the scaler gives (reference pixels): landscape, 16:10, 4:3, phone-wide,
    // portrait tablets, and the smallest landscape and portrait a 9 mm rule leaves.
    const glm::vec2 sizes[] = {{1920, 1080}, {1920, 1200}, {1920, 1440}, {2400, 1080},
                               {1205, 1928}, {1080, 1920}, {1446, 813},  {813, 1446},
                               {3000, 1000}, {1000, 3000}};
    for (const glm::vec2 canvas : sizes) {
        SCOPED_TRACE(std::to_string(int(canvas.x)) + "x" + std::to_string(int(canvas.y)));
        const ColoringScreenLayout l = ColoringScreenLayout::For(canvas, {1024, 768});
        ASSERT_TRUE(l.fits);
        EXPECT_EQ(l.portrait, canvas.y > canvas.x);
        EXPECT_EQ(l.tools.size(), 9u);
        EXPECT_EQ(l.colours.size(), 20u);
        EXPECT_EQ(l.patterns.size(), 6u);
        EXPECT_EQ(l.stickers.size(), 11u);
        EXPECT_EQ(l.sizes.size(), 3u);
        const Rect bounds(0, 0, canvas.x, canvas.y);
        for (int palette : {0, 1, 2}) {
            const auto all = Controls(l, palette);
            for (size_t i = 0; i < all.size(); ++i) {
                const auto& [name, box] = all[i];
                const Rect r = box.Bounds();
                EXPECT_GE(std::min(r.width, r.height), ColoringScreenLayout::kMinControl - 0.01f)
                    << name;
                EXPECT_TRUE(r.xMin() >= bounds.xMin() && r.yMin() >= bounds.yMin() &&
                            r.xMax() <= bounds.xMax() && r.yMax() <= bounds.yMax())
                    << name << " leaves the canvas";
                EXPECT_GE(Gap(r, l.pageArea), ColoringScreenLayout::kPageGap - 0.01f)
                    << name << " is too near the page";
                EXPECT_FALSE(Overlap(r, l.pageArea)) << name;
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(Overlap(r, all[j].second.Bounds()))
                        << name << " overlaps " << all[j].first;
            }
        }
        // The tool bar on one short side, the paint strip (palette, sizes) on the other.
        for (const Box& tool : l.tools) {
            if (l.portrait)
                EXPECT_GT(tool.centre.y, l.pageArea.yMax());
            else
                EXPECT_LT(tool.centre.x, l.pageArea.xMin());
        }
        for (const Box& c : l.colours) {
            if (l.portrait)
                EXPECT_LT(c.centre.y, l.pageArea.yMin());
            else
                EXPECT_GT(c.centre.x, l.pageArea.xMax());
        }
        // A hidden palette lies wholly outside the canvas.
        const Rect hidden{l.palette.Bounds().x + l.paletteHidden.x,
                          l.palette.Bounds().y + l.paletteHidden.y, l.palette.size.x,
                          l.palette.size.y};
        EXPECT_FALSE(Overlap(hidden, bounds));
    }
}

// Where the window allows, the page is as large as the window's height (landscape) or width
// (portrait) lets it be; the controls grow into room the page cannot use.
TEST(ColoringScreenLayoutTest, ThePageTakesTheWholeShortSideWhereTheStripsLeaveIt) {
    const ColoringScreenLayout wide = ColoringScreenLayout::For({1920, 1080}, {1024, 768});
    EXPECT_FLOAT_EQ(wide.pageArea.height, 1080);
    EXPECT_GE(wide.pageArea.width, 1440);  // 1024 x 768 at 1080 high
    const ColoringScreenLayout tall = ColoringScreenLayout::For({1205, 1928}, {1024, 768});
    EXPECT_FLOAT_EQ(tall.pageArea.width, 1205);
    EXPECT_GE(tall.pageArea.height, 1205 * 0.75f);
    EXPECT_GT(tall.scale, 1.0f) << "the portrait window's spare height goes to the buttons";
    EXPECT_EQ(tall.tools.front().centre.y, tall.tools.back().centre.y) << "one row of tools";
}

// A screen too small for every control at 9 mm still shows every control, smaller, and the
// page between them, a quarter of the screen at least (a small phone's canvas, 360 x 640 page
// pixels at 160 to an inch, each way up).
TEST(ColoringScreenLayoutTest, ATinyCanvasShrinksTheControlsRatherThanCuttingThem) {
    for (const glm::vec2 canvas : {glm::vec2{964, 542}, glm::vec2{508, 903}, glm::vec2{903, 508}}) {
        SCOPED_TRACE(std::to_string(int(canvas.x)) + "x" + std::to_string(int(canvas.y)));
        const ColoringScreenLayout l = ColoringScreenLayout::For(canvas, {1024, 768});
        EXPECT_FALSE(l.fits);
        const float page = std::min(l.pageArea.width / 1024, l.pageArea.height / 768);
        EXPECT_GE(page * page * 1024 * 768, canvas.x * canvas.y / 4);
        for (const auto& [name, box] : Controls(l, 0)) {
            const Rect r = box.Bounds();
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= canvas.x &&
                        r.yMax() <= canvas.y)
                << name;
        }
    }
}

// A phone, each way up: the canvas's press scale keeps 80 reference pixels at 9 mm, so a
// screen of W x H page pixels at 160 to an inch (whatever its pixel ratio) gives a canvas of
// its size in millimetres times 80 / 9. The groups share lanes and a long palette shows a page
// at a time, so every control stays at 9 mm and the page a quarter of the screen at least, on
// every page of every palette.
TEST(ColoringScreenLayoutTest, APhoneHoldsEveryControlAtNineMillimetresWithPagedPalettes) {
    struct Phone {
        glm::vec2 pagePixels;
        float ratio;
    };
    const Phone phones[] = {{{412, 915}, 2.6f},
                            {{915, 412}, 2.6f},
                            {{390, 844}, 3.0f},
                            {{844, 390}, 3.0f},
                            {{393, 873}, 2.75f}};
    for (const Phone& phone : phones) {
        const glm::vec2 pixels = glm::floor(phone.pagePixels * phone.ratio + 0.5f);
        const float pixelsPerMm = 160 * phone.ratio / 25.4f;
        const glm::vec2 canvas = pixels / (pixelsPerMm * 9 / ColoringScreenLayout::kMinControl);
        SCOPED_TRACE(std::to_string(int(canvas.x)) + "x" + std::to_string(int(canvas.y)));
        const ColoringScreenLayout l = ColoringScreenLayout::For(canvas, {1024, 768});
        ASSERT_TRUE(l.fits);
        EXPECT_EQ(l.portrait, canvas.y > canvas.x);
        const float page = std::min(l.pageArea.width / 1024, l.pageArea.height / 768);
        EXPECT_GE(page * page * 1024 * 768, canvas.x * canvas.y / 4);
        ASSERT_GE(l.pager.size.x, ColoringScreenLayout::kMinControl);
        // Every palette's pages hold all its buttons; the colours need more than one.
        const std::pair<const std::vector<Box>*, int> palettes[] = {
            {&l.colours, l.coloursPerPage},
            {&l.patterns, l.patternsPerPage},
            {&l.stickers, l.stickersPerPage}};
        EXPECT_LT(l.coloursPerPage, 20);
        const Rect bounds(0, 0, canvas.x, canvas.y);
        for (int palette : {0, 1, 2}) {
            const auto& [boxes, perPage] = palettes[palette];
            ASSERT_GT(perPage, 0);
            const int pages = (static_cast<int>(boxes->size()) + perPage - 1) / perPage;
            for (int shown = 0; shown < pages; ++shown) {
                SCOPED_TRACE("palette " + std::to_string(palette) + " page " +
                             std::to_string(shown));
                // The shown page's buttons with every other control (and the pager).
                std::vector<std::pair<std::string, Box>> all;
                for (const auto& control : Controls(l, palette)) {
                    const std::string& name = control.first;
                    const bool inPalette = name.rfind("colour", 0) == 0 ||
                                           name.rfind("pattern", 0) == 0 ||
                                           name.rfind("sticker", 0) == 0;
                    if (!inPalette) all.push_back(control);
                }
                for (int i = shown * perPage;
                     i < std::min<int>((shown + 1) * perPage, static_cast<int>(boxes->size())); ++i)
                    all.push_back({"button" + std::to_string(i), (*boxes)[static_cast<size_t>(i)]});
                all.push_back({"pager", l.pager});
                for (size_t i = 0; i < all.size(); ++i) {
                    const auto& [name, box] = all[i];
                    const Rect r = box.Bounds();
                    EXPECT_GE(std::min(r.width, r.height),
                              ColoringScreenLayout::kMinControl - 0.01f)
                        << name;
                    EXPECT_TRUE(r.xMin() >= bounds.xMin() && r.yMin() >= bounds.yMin() &&
                                r.xMax() <= bounds.xMax() && r.yMax() <= bounds.yMax())
                        << name << " leaves the canvas";
                    EXPECT_GE(Gap(r, l.pageArea), ColoringScreenLayout::kPageGap - 0.01f)
                        << name << " is too near the page";
                    for (size_t j = i + 1; j < all.size(); ++j)
                        EXPECT_FALSE(Overlap(r, all[j].second.Bounds()))
                            << name << " overlaps " << all[j].first;
                }
            }
        }
        // The tool bar on one short side, the palette on the other.
        for (const Box& tool : l.tools) {
            if (l.portrait)
                EXPECT_GT(tool.centre.y, l.pageArea.yMax());
            else
                EXPECT_LT(tool.centre.x, l.pageArea.xMin());
        }
        for (const Box& c : l.colours) {
            if (l.portrait)
                EXPECT_LT(c.centre.y, l.pageArea.yMin());
            else
                EXPECT_GT(c.centre.x, l.pageArea.xMax());
        }
    }
}

}  // namespace

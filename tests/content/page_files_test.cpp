// The coloring pages' four files as the coloring engine reads them. The build is without
// content tools when JOY_BUILD_CONTENT is off; then there is nothing to check.
#if __has_include("common/png_io.h")
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "common/png_io.h"
#include "content/content_paths.h"

using contenttest::DataPath;
using joytools::Image;
using joytools::Rgba;

namespace {

// A pixel is line art above half coverage; smaller enclosed specks than this are merged
// into a neighbouring region on purpose.
constexpr int kLineAlpha = 128;
constexpr int kSpeckPixels = 150;

uint32_t Key(const Rgba& p) {
    return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
}

struct PageInfo {
    std::string name;
    int width = 0, height = 0, regions = 0;
    bool softStart = false;
};

// Test listings show the page by what the test reads, not as a byte dump.
void PrintTo(const PageInfo& p, std::ostream* os) {
    *os << p.name << " " << p.width << "x" << p.height << ", " << p.regions << " regions"
        << (p.softStart ? ", soft start" : "");
}

std::vector<PageInfo> LoadPages() {
    std::ifstream f(DataPath("pages/pages.json"));
    const auto json = nlohmann::json::parse(f, nullptr, false);
    std::vector<PageInfo> pages;
    if (json.is_discarded()) return pages;
    for (const auto& p : json["pages"])
        pages.push_back({p["name"], p["width"], p["height"], p["regions"], p["softStart"]});
    return pages;
}

Image Load(const std::string& rel) {
    Image img;
    std::string error;
    EXPECT_TRUE(joytools::ReadPng(DataPath(rel), img, &error)) << error;
    return img;
}

// 4-connected components of the non-line pixels, independent of the page tool's code.
std::vector<std::vector<int>> AreasBetweenLines(const Image& outline) {
    const int w = outline.width, h = outline.height;
    std::vector<char> seen(size_t(w) * h, 0);
    std::vector<std::vector<int>> areas;
    for (int s = 0; s < w * h; ++s) {
        if (seen[size_t(s)] || outline.pixels[size_t(s)].a >= kLineAlpha) continue;
        std::vector<int> area, stack{s};
        seen[size_t(s)] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            area.push_back(i);
            const int x = i % w, y = i / w;
            for (int n : {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                          y + 1 < h ? i + w : -1}) {
                if (n < 0 || seen[size_t(n)] || outline.pixels[size_t(n)].a >= kLineAlpha) continue;
                seen[size_t(n)] = 1;
                stack.push_back(n);
            }
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

class PageFiles : public ::testing::TestWithParam<PageInfo> {};

TEST(PageCatalogue, HasEightPagesOneOfThemPortraitAndOneWithASoftStart) {
    const auto pages = LoadPages();
    ASSERT_GE(pages.size(), 8u) << "pages/pages.json missing or short";
    int portrait = 0, soft = 0;
    for (const auto& p : pages) {
        EXPECT_TRUE((p.width == 1024 && p.height == 768) || (p.width == 768 && p.height == 1024))
            << p.name;
        portrait += p.height > p.width;
        soft += p.softStart;
    }
    EXPECT_GE(portrait, 1);
    EXPECT_GE(soft, 1);
}

TEST_P(PageFiles, SizesAgreeAndTheIconIs400Wide) {
    const PageInfo& page = GetParam();
    const std::string base = "pages/" + page.name;
    for (const char* suffix : {".outline.png", ".regions.png", ".start.png"}) {
        const Image img = Load(base + suffix);
        EXPECT_EQ(img.width, page.width) << suffix;
        EXPECT_EQ(img.height, page.height) << suffix;
    }
    const Image icon = Load(base + ".icon.png");
    EXPECT_EQ(icon.width, 400);
    EXPECT_EQ(icon.height, (page.height * 400 + page.width / 2) / page.width);
}

TEST_P(PageFiles, OutlineIsBlackLinesOnTransparency) {
    const Image outline = Load("pages/" + GetParam().name + ".outline.png");
    size_t line = 0, clear = 0;
    for (const Rgba& p : outline.pixels) {
        if (p.a > 0) {
            ASSERT_EQ((Rgba{0, 0, 0, p.a}), p);
        }
        line += p.a >= kLineAlpha;
        clear += p.a == 0;
    }
    // Thick lines, yet mostly open paper.
    EXPECT_GT(line, outline.pixels.size() / 50);
    EXPECT_GT(clear, outline.pixels.size() / 2);
}

TEST_P(PageFiles, EveryEnclosedAreaIsOneRegionOfItsOwn) {
    const PageInfo& page = GetParam();
    const Image outline = Load("pages/" + page.name + ".outline.png");
    const Image regions = Load("pages/" + page.name + ".regions.png");
    ASSERT_EQ(outline.pixels.size(), regions.pixels.size());

    std::map<uint32_t, uint8_t> greenOf;
    for (const Rgba& p : regions.pixels) {
        ASSERT_EQ(p.a, 255) << "the region map is opaque";
        greenOf[Key(p)] = p.g;
    }
    EXPECT_EQ(int(greenOf.size()), page.regions) << "region count differs from pages.json";
    EXPECT_LE(greenOf.size(), 254u);
    std::set<uint8_t> greens;
    for (const auto& [key, g] : greenOf)
        EXPECT_TRUE(greens.insert(g).second) << "green channel shared by two regions";

    // Each area between lines is painted in exactly one region colour, and each region colour
    // holds exactly one such area (specks excepted): a fill neither stops inside an area nor
    // leaks across a line into another.
    std::map<uint32_t, int> bigAreasPerRegion;
    for (const auto& area : AreasBetweenLines(outline)) {
        const uint32_t colour = Key(regions.pixels[size_t(area.front())]);
        for (int i : area)
            ASSERT_EQ(Key(regions.pixels[size_t(i)]), colour) << "area split between regions";
        if (int(area.size()) >= kSpeckPixels) ++bigAreasPerRegion[colour];
    }
    EXPECT_EQ(bigAreasPerRegion.size(), greenOf.size()) << "a region without an area of its own";
    for (const auto& [colour, count] : bigAreasPerRegion)
        EXPECT_EQ(count, 1) << "region spans a line";
}

TEST_P(PageFiles, RegionsChangeOnlyUnderLines) {
    // Line pixels belong to a neighbouring region, so a region changes only along lines (or
    // inside a merged speck); it never changes in the open middle of an area.
    const Image outline = Load("pages/" + GetParam().name + ".outline.png");
    const Image regions = Load("pages/" + GetParam().name + ".regions.png");
    const int w = regions.width, h = regions.height;
    std::vector<char> inked(size_t(w) * h, 0);
    for (size_t i = 0; i < inked.size(); ++i) inked[i] = outline.pixels[i].a > 0;
    for (const auto& area : AreasBetweenLines(outline))
        if (int(area.size()) < kSpeckPixels)
            for (int i : area) inked[size_t(i)] = 1;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const Rgba& p = regions.At(x, y);
            for (const Rgba* q : {&regions.At(x + 1, y), &regions.At(x, y + 1)}) {
                if (Key(p) == Key(*q)) continue;
                const size_t i = size_t(y) * w + x;
                const bool nearLine = inked[i] || inked[i + 1] || inked[i + size_t(w)];
                ASSERT_TRUE(nearLine) << "region boundary away from any line at " << x << "," << y;
            }
        }
}

TEST_P(PageFiles, StartImageIsOpaqueAndWhiteUnlessSoft) {
    const PageInfo& page = GetParam();
    const Image start = Load("pages/" + page.name + ".start.png");
    bool allWhite = true;
    for (const Rgba& p : start.pixels) {
        ASSERT_EQ(p.a, 255);
        allWhite = allWhite && p == Rgba{255, 255, 255, 255};
    }
    EXPECT_EQ(allWhite, !page.softStart);
}

INSTANTIATE_TEST_SUITE_P(Content, PageFiles, ::testing::ValuesIn(LoadPages()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PageFiles);

}  // namespace
#endif

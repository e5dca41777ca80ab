#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/ui_fixture.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class LabelTest : public uitest::UIFixture {};

// White text on a white panel is invisible; its outline makes dark pixels around the glyphs.
TEST_F(LabelTest, OutlineDrawsUnderTheGlyphsOnlyWhenAsked) {
    Label* label = nullptr;
    build = [&](engine::Scene&) {};
    StartUI(480, 270);
    AddImage("panel", 0, 0, 1920, 1080, nullptr, Color::White());
    RectTransform* rt = CreateUIObject("label", Root());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    label = rt->gameObject()->AddComponent<Label>();
    if (!Label::DefaultFont()->IsValid()) GTEST_SKIP() << "no font in the data folder";
    label->text = "Hi";
    label->fontSize = 400;
    label->color = Color::White();
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;

    auto darkPixels = [&] {
        int dark = 0;
        const Image& frame = render->FrameImage();
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) dark += frame.At(x, y).r < 200 ? 1 : 0;
        return dark;
    };
    Step();
    EXPECT_EQ(darkPixels(), 0);
    size_t plainVertices = label->CurrentMesh().vertices.size();
    label->outlineWidth = 6;
    Step();
    EXPECT_GT(darkPixels(), 100);
    EXPECT_EQ(label->CurrentMesh().vertices.size(), plainVertices)
        << "the outline is a picture of its own";
    const uint64_t rebuilds = label->RebuildCount();
    Step(3);
    EXPECT_EQ(label->RebuildCount(), rebuilds) << "an unchanged label makes no new outline";
}

// With a halo colour, dark glyphs are edged in it and light ones keep the outline colour.
TEST_F(LabelTest, DarkGlyphsTakeTheHaloColour) {
    build = [&](engine::Scene&) {};
    StartUI(480, 270);
    AddImage("panel", 0, 0, 1920, 1080, nullptr, Color(0.5f, 0.5f, 0.5f));
    RectTransform* rt = CreateUIObject("label", Root());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    Label* label = rt->gameObject()->AddComponent<Label>();
    if (!Label::DefaultFont()->IsValid()) GTEST_SKIP() << "no font in the data folder";
    label->text = "Hi";
    label->fontSize = 400;
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;
    label->outlineWidth = 8;
    label->outlineColor = Color(0, 0, 1, 1);           // blue round light glyphs
    label->darkGlyphOutlineColor = Color(1, 0, 0, 1);  // red round dark ones
    auto count = [&](auto pick) {
        int n = 0;
        for (const Color32& p : render->FrameImage().pixels) n += pick(p) ? 1 : 0;
        return n;
    };
    auto red = [](Color32 p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto blue = [](Color32 p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    const struct {
        Color glyph;
        bool haloed;
    } cases[] = {{Color(0.1f, 0.1f, 0.1f), true}, {Color::White(), false}};
    for (const auto& c : cases) {
        label->color = c.glyph;
        Step();
        EXPECT_EQ(count(red) > 100, c.haloed);
        EXPECT_EQ(count(blue) > 100, !c.haloed);
    }
}

// A label that leaves its own colour unedged outlines only what a colour tag paints: dark
// words with a white word after them, the outline round the white word alone.
TEST_F(LabelTest, WithoutItsOwnColourEdgedOnlyTaggedTextIsOutlined) {
    build = [&](engine::Scene&) {};
    StartUI(480, 270);
    AddImage("panel", 0, 0, 1920, 1080, nullptr, Color(0.5f, 0.5f, 0.5f));
    RectTransform* rt = CreateUIObject("label", Root());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    Label* label = rt->gameObject()->AddComponent<Label>();
    if (!Label::DefaultFont()->IsValid()) GTEST_SKIP() << "no font in the data folder";
    label->text = "HH<color=#FFFFFF>HH";
    label->fontSize = 300;
    label->color = Color(0.1f, 0.1f, 0.1f);
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;
    label->outlineWidth = 8;
    label->outlineColor = Color(0, 0, 1, 1);
    // The blue pixels left and right of the middle: the dark words' and the white word's edge.
    auto blue = [&](bool right) {
        int n = 0;
        const Image& frame = render->FrameImage();
        for (int y = 0; y < frame.height; ++y)
            for (int x = right ? frame.width / 2 : 0; x < (right ? frame.width : frame.width / 2);
                 ++x) {
                const Color32 p = frame.At(x, y);
                n += p.b > 200 && p.r < 60 && p.g < 60 ? 1 : 0;
            }
        return n;
    };
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own colour edged" : "own colour not edged");
        label->outlineOwnColor = own;
        Step();
        EXPECT_GT(blue(true), 100);
        EXPECT_EQ(blue(false) > 100, own);
        if (!own) {
            EXPECT_EQ(blue(false), 0);
        }
    }
}

// The outline picture looks like eight copies of the glyphs in the outline colour, moved by
// the outline width diagonally and along the axes and drawn under them, at every pixel.
TEST_F(LabelTest, TheOutlinePictureMatchesEightOffsetCopies) {
    build = [&](engine::Scene&) {};
    StartUI(480, 270);  // a quarter of the layout: 8 units are 2 pixels
    if (!Label::DefaultFont()->IsValid()) GTEST_SKIP() << "no font in the data folder";
    AddImage("panel", 0, 0, 1920, 1080, nullptr, Color(0.9f, 0.85f, 0.6f));
    constexpr float kWidth = 8;
    auto makeLabel = [&](const char* name, glm::vec2 offset, Color color) {
        RectTransform* rt = CreateUIObject(name, Root());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition(offset);
        auto* l = rt->gameObject()->AddComponent<Label>();
        l->text = "Big Sky";
        l->fontSize = 300;
        l->color = color;
        l->alignment = TextAlign::Center;
        l->verticalAlignment = TextVerticalAlign::Middle;
        return l;
    };
    const Color outlineColor = Label().outlineColor;
    std::vector<GameObject*> copies;
    for (glm::vec2 o : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1},
                        glm::vec2{-1, 0}, glm::vec2{1, 0}, glm::vec2{0, -1}, glm::vec2{0, 1}})
        copies.push_back(makeLabel("copy", o * kWidth, outlineColor)->gameObject());
    Label* label = makeLabel("label", {0, 0}, Color::White());

    for (GameObject* c : copies) c->SetActive(false);
    label->outlineWidth = kWidth;
    Step();
    const Image outlined = render->FrameImage();
    for (GameObject* c : copies) c->SetActive(true);
    label->outlineWidth = 0;
    Step();
    const Image& reference = render->FrameImage();

    int differing = 0, outlinePixels = 0;
    for (size_t i = 0; i < outlined.pixels.size(); ++i) {
        const Color32 a = outlined.pixels[i], b = reference.pixels[i];
        const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        differing += diff > 24;
        outlinePixels += b.b < 120;  // the dark outline over the pale panel
    }
    EXPECT_GT(outlinePixels, 500) << "the case to compare did not draw";
    // The reference blends eight copies one by one, each rounded to 8 bits: a little more
    // rounding than the picture's single blend accounts for the few pixels that differ.
    EXPECT_LT(differing, outlinePixels / 30)
        << "more than 3 % of the outline differs from the copies";
}

// A size swept every frame (a pulse) rasterises at a few sizes of a ladder, yet the text still
// grows with the size asked for and keeps its centre.
TEST_F(LabelTest, ASweptSizeReusesAFewRastersAndStillScales) {
    build = [&](engine::Scene&) {};
    StartUI(1920, 1080);
    RectTransform* rt = CreateUIObject("label", Root());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    Label* label = rt->gameObject()->AddComponent<Label>();
    if (!Label::DefaultFont()->IsValid()) GTEST_SKIP() << "no font in the data folder";
    label->text = "Purple Unicorns?";
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;
    label->rasterStep = 0.125f;
    auto extent = [&] {
        float lo = 1e30f, hi = -1e30f;
        for (const auto& v : label->CurrentMesh().vertices)
            lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return std::pair{lo, hi};
    };
    std::set<int> rasters;
    float firstWidth = 0, firstSize = 0;
    for (float size = 60; size <= 120; size += 1.5f) {
        label->fontSize = size;
        Step();
        for (const GlyphQuad& q : label->Layout().Quads()) rasters.insert(q.pixelSize);
        const auto [lo, hi] = extent();
        ASSERT_LT(lo, hi);
        if (firstWidth == 0) firstWidth = hi - lo, firstSize = size;
        EXPECT_NEAR((hi - lo) / firstWidth, size / firstSize, 0.08f * size / firstSize) << size;
        EXPECT_NEAR((lo + hi) * 0.5f, rt->rect().center().x, 12.0f) << size;
        // Each glyph is drawn at its raster's own size (one canvas unit is a pixel here), so
        // that its atlas rows are copied rather than resampled.
        const auto& quads = label->Layout().Quads();
        const auto& v = label->CurrentMesh().vertices;
        ASSERT_EQ(v.size(), quads.size() * 4);
        for (size_t i = 0; i < quads.size(); ++i)
            ASSERT_NEAR(v[4 * i + 2].x - v[4 * i].x, quads[i].atlasRect.width, 1e-3f)
                << size << ", glyph " << i;
    }
    EXPECT_LE(rasters.size(), 8u) << "41 sizes shown";
    EXPECT_GE(rasters.size(), 5u);

    // Once the size rests, the text is laid out once more, at exactly the size shown.
    const uint64_t before = label->LayoutCount();
    Step(3);
    EXPECT_EQ(label->LayoutCount(), before + 1);
    for (const GlyphQuad& q : label->Layout().Quads())
        EXPECT_EQ(q.pixelSize, 120) << "the last size asked for";
}

using LabelFontTest = enginetest::EngineFixture;

TEST_F(LabelFontTest, ADamagedBoldFontFallsBackToTheRegularCut) {
    const std::filesystem::path shipped =
        std::filesystem::path(JOY_TEST_DATA_DIR) / "fonts" / "Comfortaa-Regular.ttf";
    if (!std::filesystem::is_regular_file(shipped)) GTEST_SKIP() << "no font in the data folder";
    enginetest::TempFolder data;
    std::filesystem::create_directories(data / "fonts");
    std::filesystem::copy_file(shipped, data / "fonts" / "Comfortaa-Regular.ttf");
    std::ofstream(data / "fonts" / "Comfortaa-Bold.ttf") << "cut short";
    Paths::SetDataFolder(data.Path());
    LogCapture log;
    auto font = Label::DefaultFont();
    Paths::ResetForTests();
    ASSERT_TRUE(font && font->IsValid());
    EXPECT_EQ(font->Path(), (data / "fonts" / "Comfortaa-Regular.ttf").string());
    EXPECT_TRUE(
        log.Contains("Font: cannot load " + (data / "fonts" / "Comfortaa-Bold.ttf").string()));
}

}  // namespace

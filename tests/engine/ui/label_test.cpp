#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fixture.h"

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
    EXPECT_EQ(label->CurrentMesh().vertices.size(), plainVertices * 9);  // eight copies under the glyphs

    // Dark glyphs take the halo colour when one is given; light ones keep the outline colour.
    label->darkGlyphOutlineColor = Color(1, 0, 0, 1);
    for (const Color glyph : {Color(0.1f, 0.1f, 0.1f), Color::White()}) {
        label->color = glyph;
        Step();
        const auto& colors = label->CurrentMesh().colors;
        ASSERT_EQ(colors.size(), plainVertices * 9);
        const Color edge = colors.front();
        if (glyph.r < 0.5f)
            EXPECT_EQ(edge.g, 0.0f) << "the halo";
        else
            EXPECT_EQ(edge.r, label->outlineColor.r) << "the outline";
    }
}

TEST(LabelFont, ADamagedBoldFontFallsBackToTheRegularCut) {
    const std::filesystem::path shipped = std::filesystem::path(JOY_TEST_DATA_DIR) / "fonts" / "Comfortaa-Regular.ttf";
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
    EXPECT_TRUE(log.Contains("Font: cannot load " + (data / "fonts" / "Comfortaa-Bold.ttf").string()));
}

}  // namespace

// Anchors, pivots and the canvas scaler put rectangles where a 1920 x 1080 layout says, on
// screens of other sizes too.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/services/screen.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::RectTransform;

struct Layout {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

struct Case {
    const char* name;
    Layout layout;
    int screenW, screenH;
    float match;                     // below 0: the Expand mode
    glm::vec2 expectMin, expectMax;  // screen pixels
};

// Test listings show a case by its name, not as a byte dump.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " on " << c.screenW << "x" << c.screenH << ", match " << c.match;
}

class RectTransformTest : public uitest::UIFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(RectTransformTest, PlacesTheRectangleOnScreen) {
    const Case& c = GetParam();
    RectTransform* rt = nullptr;
    build = [&](engine::Scene&) {};
    StartUI(c.screenW, c.screenH);
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    if (c.match < 0) scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    rt = engine::CreateUIObject("Box", Root());
    rt->SetAnchors(c.layout.anchorMin, c.layout.anchorMax);
    rt->SetPivot(c.layout.pivot);
    rt->SetAnchoredPosition(c.layout.anchoredPosition);
    rt->SetSizeDelta(c.layout.sizeDelta);
    canvas->CollectGraphics();  // fits the canvas to the screen

    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.expectMin.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.expectMin.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.expectMax.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.expectMax.y, 0.01f);
    // Top-left and bottom-right agree with the other two.
    EXPECT_NEAR(corners[1].x, corners[0].x, 0.01f);
    EXPECT_NEAR(corners[1].y, corners[2].y, 0.01f);
    EXPECT_NEAR(corners[3].x, corners[2].x, 0.01f);
    EXPECT_NEAR(corners[3].y, corners[0].y, 0.01f);
}

// A 200 x 100 button 40 units in from the top-right corner, pivot at its own top-right.
constexpr Layout kTopRight{{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100}};
// A bar stretched along the bottom, 20 units in from the sides, 80 high, pivot bottom-centre.
constexpr Layout kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80}};
// A centred 300 x 300 panel moved 100 left.
constexpr Layout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {300, 300}};
// The right half of the screen, full height.
constexpr Layout kRightHalf{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(
    TwoSizes, RectTransformTest,
    ::testing::Values(
        Case{"TopRightAtReference", kTopRight, 1920, 1080, 0, {1680, 940}, {1880, 1040}},
        // 1280 x 720 is two thirds of the reference: every unit is 2/3 of a pixel.
        Case{"TopRightAt720", kTopRight, 1280, 720, 0, {1120, 626.667f}, {1253.333f, 693.333f}},
        Case{"BottomBarAtReference", kBottomBar, 1920, 1080, 0, {20, 10}, {1900, 90}},
        Case{"BottomBarAt720", kBottomBar, 1280, 720, 0, {13.333f, 6.667f}, {1266.667f, 60}},
        Case{"CentreAt720", kCentre, 1280, 720, 0, {473.333f, 260}, {673.333f, 460}},
        // A square 1080 x 1080 screen: matched on height a unit is a pixel, on width 0.5625 pixel.
        Case{"CentreSquareMatchHeight", kCentre, 1080, 1080, 1, {290, 390}, {590, 690}},
        Case{"CentreSquareMatchWidth",
             kCentre,
             1080,
             1080,
             0,
             {399.375f, 455.625f},
             {568.125f, 624.375f}},
        Case{"RightHalfAt720", kRightHalf, 1280, 720, 0, {640, 0}, {1280, 720}},
        // Expand: the whole reference fits, so the narrower side sets the scale (500 / 1920 in
        // a tall window, 400 / 1080 in a wide one) and the corners stay the screen's.
        Case{"CentreTallExpand", kCentre, 500, 700, -1, {184.896f, 310.938f}, {263.021f, 389.063f}},
        Case{"TopRightWideExpand",
             kTopRight,
             1280,
             400,
             -1,
             {1191.111f, 348.148f},
             {1265.185f, 385.185f}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class RectSizeTest : public uitest::UIFixture {};

TEST_F(RectSizeTest, FollowsTheParentAndSetSizeWithCurrentAnchors) {
    StartUI(1920, 1080);
    RectTransform* panel = engine::CreateUIObject("Panel", Root());
    panel->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    panel->SetSizeDelta({0, 0});
    RectTransform* child = engine::CreateUIObject("Child", panel);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -20});
    canvas->CollectGraphics();
    EXPECT_FLOAT_EQ(child->rect().width, 940);
    EXPECT_FLOAT_EQ(child->rect().height, 520);

    // Growing the parent reaches the stretched child without touching it.
    panel->SetAnchors({0, 0}, {1, 1});
    EXPECT_FLOAT_EQ(child->rect().width, 1900);

    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(child->rect().width, 500);
    EXPECT_FLOAT_EQ(child->sizeDelta().x, 500 - 1920);
}

}  // namespace

// The touch rule: a canvas whose smallest control is pressSize reference pixels shows it at
// least 9 mm across at the screen's density, by a larger scale than the fit when it must (the
// canvas then has fewer reference pixels on a side); where the fit is larger, the fit holds.
class CanvasScalerTest : public enginetest::EngineFixture {};

TEST_F(CanvasScalerTest, TheSmallestControlStaysNineMillimetresAcross) {
    struct Case {
        int w, h;
        float dpi, pressSize, scale;
    };
    const Case cases[] = {
        {1280, 720, 150, 80, 1280.0f / 1920},  // the fit's 80 units are 53.3 px: 9.03 mm
        {800, 1280, 150, 80, 53.1496f / 80},   // the fit (0.417) would make 5.6 mm
        {1280, 720, 300, 80, 106.299f / 80},   // a dense screen
        {2400, 1080, 150, 80, 1.0f},           // the fit is larger
        {800, 1280, 150, 0, 800.0f / 1920},    // no rule
    };
    for (const Case& c : cases) {
        StopEngine();  // a fresh state for each density
        engine::Screen::SetDpiOverride(c.dpi);
        engine::CanvasScaler scaler;
        scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
        scaler.pressSize = c.pressSize;
        const float scale = scaler.ScaleFor({static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_NEAR(scale, c.scale, 1e-3f) << c.w << "x" << c.h << " at " << c.dpi;
        if (c.pressSize > 0) {
            EXPECT_GE(c.pressSize * scale, engine::Screen::PixelsFor(9) - 1e-3f);
        }
    }
}

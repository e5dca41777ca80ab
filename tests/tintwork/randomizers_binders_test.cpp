// Randomizers and binders on the points a stroke has not stamped yet.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "support/engine_fixture.h"
#include "tintwork/stroke_test_support.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/randomizers/randomizers.h"
#include "tintwork/utils/color_util.h"

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
using tintworktest::StrokeBench;

namespace {

// Gives each test a list with one stamped point in front and 200 unstamped ones behind it. Filters
// may change the latter but must leave the former alone.
class FilterOnPoints : public enginetest::EngineFixture {
  protected:
    StrokeBench b;
    // Holds pointers into b, so b has to be declared first and live as long.
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    void SetUp() override {
        // A fixed seed makes each run draw the same random values.
        engine::Random::InitState(11);
        // GetPointNode appends a new point to the list and returns it, so the first one made stays
        // at the front, where Stamped() finds it and EachFresh skips it.
        Point& stamped = *BrushContext::GetPointNode(ctx.Points());
        stamped.Status = PointStatus::CopiedToCanvas;
        for (int i = 0; i < 200; ++i) {
            Point& p = *BrushContext::GetPointNode(ctx.Points());
            p.Status = PointStatus::ReadyToApply;
            p.Position = {static_cast<float>(i), 0};
        }
    }
    Point& Stamped() { return ctx.Points().front(); }
    template <class F>
    void EachFresh(F&& f) {
        for (auto it = std::next(ctx.Points().begin()); it != ctx.Points().end(); ++it) f(*it);
    }
};

TEST_F(FilterOnPoints, RandomizersStayInTheirRanges) {
    // The scale range checked below, 0.2 to 2.0, is 0.1 to 1 times this value.
    b.line.scale = 2;
    Randomizers::JitterPosition jitter;
    jitter.FilterBody(ctx);
    EachFresh([](Point& p) { EXPECT_LE(glm::length(p.Offset), 5.0f + 1e-4f); });
    Randomizers::RandomScale scale;
    scale.FilterBody(ctx);
    EachFresh([](Point& p) {
        EXPECT_GE(p.Scale, 0.2f - 1e-6f);
        EXPECT_LE(p.Scale, 2.0f + 1e-6f);
    });
    Randomizers::RandomRotation turn;
    turn.minAngle = 10;
    turn.maxAngle = 20;
    turn.FilterBody(ctx);
    EachFresh([](Point& p) {
        EXPECT_GE(p.Rotation, 10);
        EXPECT_LE(p.Rotation, 20);
    });
    Randomizers::RandomColor colour;
    colour.FilterBody(ctx);
    EachFresh([](Point& p) {
        EXPECT_EQ(p.PointColor.alpha, 1);
        float h, s, v;
        // A point keeps its colour both as RGB and as HSV. Working out the value again from the
        // RGB shows whether the filter updated both sides.
        Tintwork::Utils::ColorUtil::RgbToHsv(p.PointColor.r, p.PointColor.g, p.PointColor.b, h, s,
                                             v);
        EXPECT_FLOAT_EQ(p.PointColor.v, v);  // HSV recomputed
    });
    // The new hues are not checked here; what matters is that the stamped point is still white at
    // the end.
    Randomizers::RandomHue hue;
    hue.FilterBody(ctx);
    Randomizers::MoveToRandomOffset move;
    move.radius = 3;
    // The radius is multiplied by the line's scale, so the limit is 3 * 2 = 6.
    move.multiplyToBrushSize = true;
    // The jitter has already moved this point, and the new offset is added to the old one, so the
    // distance is measured from here and not from zero.
    const glm::vec2 before = ctx.Points().back().Offset;
    move.FilterBody(ctx);
    EXPECT_LE(glm::distance(ctx.Points().back().Offset, before), 6.0f + 1e-4f);
    // The stamped point was never touched.
    EXPECT_EQ(Stamped().Offset, glm::vec2(0, 0));
    // Scale 1 and white are the values a new point starts with.
    EXPECT_EQ(Stamped().Scale, 1);
    EXPECT_EQ(Stamped().PointColor, PointColor::White());
}

TEST_F(FilterOnPoints, StrokeStartOffsets) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("MaskStamp"));
    // The points share one material, so a texture offset set through one of them holds for them
    // all.
    EachFresh([&](Point& p) { p.Material = material; });
    BrushContext::GetPointNode(ctx.BasePoints())->IsBasePoint =
        true;  // the stroke's first input point
    ctx.IsFirstPointInLine = true;
    Randomizers::RandomTileTexOffsetOnBegining tile;
    tile.FilterBody(ctx);
    const glm::vec2 o = material->GetTextureOffset("_TileTex");
    EXPECT_NE(o, glm::vec2(0, 0));
    EXPECT_LE(o.x, 100);
    Randomizers::RandomClippingMaskOnBegining clip;
    clip.FilterBody(ctx);
    // The filter keeps its random start in baseVector. Later updates count the drift from it, so
    // the same filter object must serve the whole stroke.
    const glm::vec2 start = clip.baseVector;
    EXPECT_EQ(ctx.ClippingMaskOffset, start);
    ctx.IsFirstPointInLine = false;
    // Half a second at 0.01 a second gives the 0.005 expected in y; x does not drift.
    engine::Time::AdvanceFrame(0.5);
    clip.FilterBody(ctx);
    EXPECT_NEAR(ctx.ClippingMaskOffset.y, start.y + 0.005f, 1e-5);  // drifts 0.01 a second
    EXPECT_EQ(ctx.ClippingMaskOffset.x, start.x);
    tile.FilterBody(ctx);  // later updates leave the tile offset alone
    EXPECT_EQ(material->GetTextureOffset("_TileTex"), o);
}

using VelocityBindersTest = enginetest::EngineFixture;

TEST_F(VelocityBindersTest, MappingTable) {
    struct Case {
        float velocity, scale, hueFrom, hue;
    };
    // The scale rows fit a straight line from 1 at velocity 500 to 0.1 at 10000, held at both
    // ends: 5250 is halfway, so 1 - 0.9 / 2 = 0.55. The hue offset grows from 0 at 500 to 0.1 at
    // 1000 and then stays: 750 adds 0.05. Hue wraps at 1, so 0.95 + 0.1 becomes 0.05.
    const Case cases[] = {
        {0, 1, 0.95f, 0.95f},        {500, 1, 0.3f, 0.3f},
        {5250, 0.55f, 0.95f, 0.05f}, {1000, 0.9526316f, 0.95f, 0.05f},
        {20000, 0.1f, 0.2f, 0.3f},   {750, 0.9763158f, 0.5f, 0.55f},
    };
    for (const Case& c : cases) {
        StrokeBench b;
        // The velocity factor multiplies the line's scale instead of replacing it, hence c.scale *
        // 2 below.
        b.line.scale = 2;
        BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
        Point& p = *BrushContext::GetPointNode(ctx.Points());
        p.Velocity = c.velocity;
        p.PointColor.SetColor(Tintwork::Utils::ColorUtil::HsvToRgb(c.hueFrom, 1, 1));
        PropertyBinders::BindScaleToVelocity scale;
        scale.FilterBody(ctx);
        EXPECT_NEAR(p.Scale, c.scale * 2, 1e-5) << c.velocity;
        PropertyBinders::BindHueOffsetToVelocity hue;
        hue.FilterBody(ctx);
        EXPECT_NEAR(p.PointColor.h, c.hue, 1e-5) << c.velocity;
        EXPECT_GE(p.PointColor.r, 0);
    }
}

using BindersTest = enginetest::EngineFixture;

// One point goes through the binders in turn, each overwriting what the one before it wrote, so
// every check must come before the next filter runs.
TEST_F(BindersTest, LineCanvasAndScaleBindings) {
    StrokeBench b;
    b.line.color.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    b.line.scale = 3;
    b.canvas.background = {0.1f, 0.2f, 0.3f, 1};
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    Point& p = *BrushContext::GetPointNode(ctx.Points());
    PropertyBinders::BindColorToLineConfig line;
    line.FilterBody(ctx);
    EXPECT_EQ(p.PointColor, b.line.color);
    PropertyBinders::BindColorToDefaultCanvasColor bg;
    bg.FilterBody(ctx);
    EXPECT_EQ(p.PointColor.Color(), b.canvas.background);
    PropertyBinders::BindScaleToLineConfig s;
    s.FilterBody(ctx);
    EXPECT_EQ(p.Scale, 3);

    struct Case {
        PropertyBinders::ChangeType type;
        // A pointer to member lets one loop check every channel.
        float PointColor::*field;
    };
    const Case cases[] = {{PropertyBinders::ChangeType::Red, &PointColor::r},
                          {PropertyBinders::ChangeType::Green, &PointColor::g},
                          {PropertyBinders::ChangeType::Blue, &PointColor::b},
                          {PropertyBinders::ChangeType::Alpha, &PointColor::alpha},
                          {PropertyBinders::ChangeType::Hue, &PointColor::h},
                          {PropertyBinders::ChangeType::Saturation, &PointColor::s},
                          {PropertyBinders::ChangeType::Value, &PointColor::v}};
    for (const Case& c : cases) {
        // Set afresh each time, as the previous binder changed it. None of its channels, in RGB or
        // HSV, is 0.5, so a binder that did nothing would fail.
        p.PointColor.SetColor({0.9f, 0.3f, 0.1f, 1});
        const PointColor before = p.PointColor;
        p.Scale = 0.5f;
        PropertyBinders::BindColorToScale bind;
        bind.changeType = c.type;
        bind.FilterBody(ctx);
        EXPECT_EQ(p.PointColor.*c.field, 0.5f) << static_cast<int>(c.type);
        // Writing a colour channel brings the other form of the colour along, but alpha belongs to
        // neither, so hue and red must stay exactly as they were.
        if (c.type == PropertyBinders::ChangeType::Alpha) {
            EXPECT_EQ(p.PointColor.h, before.h);  // alpha leaves HSV as it was
            EXPECT_EQ(p.PointColor.r, before.r);
        }
    }

    auto material = std::make_shared<engine::Material>(engine::Shader::Find("MaskStamp"));
    // The sides differ so that swapping width and height would show. The binder reads them from
    // the main texture of the point's material, which must be set first.
    material->SetMainTexture(std::make_shared<engine::Texture>(12, 7));
    p.Material = material;
    PropertyBinders::BindSizeToSourceTexture size;
    size.FilterBody(ctx);
    EXPECT_EQ(p.Size, glm::vec2(12, 7));
}

}  // namespace

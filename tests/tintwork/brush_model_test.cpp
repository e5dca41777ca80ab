// Points, colours, the point pool and the brush context's list operations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"
#include "tintwork/canvas/paint_target.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/utils/color_util.h"

using namespace Tintwork::Tools;
using Tintwork::Utils::ColorUtil;

namespace {

// One row of the conversion table: an RGB colour and the HSV expected for it. Hue is a fraction of
// a full turn, from 0 up to 1, and -1 marks black, which has no hue.
struct HsvCase {
    float r, g, b, h, s, v;
};

using ColorUtilTest = enginetest::EngineFixture;

// Checks RGB to HSV against the table, then converts the computed values back. For (0.5, 0.25, 0)
// the largest channel gives v = 0.5, the smallest is 0 so s = 1, and the hue is (0.25 - 0) / 0.5 /
// 6 = 1/12.
TEST_F(ColorUtilTest, RgbToHsvTable) {
    const HsvCase cases[] = {
        {1, 0, 0, 0, 1, 1},
        {0, 0, 0, -1, 0, 0},
        {0.5f, 0.25f, 0, 1.0f / 12, 1, 0.5f},
        {0, 1, 0, 1.0f / 3, 1, 1},
        {0, 0, 1, 2.0f / 3, 1, 1},
        {1, 0, 1, 5.0f / 6, 1, 1},
        {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},  // a grey keeps saturation 0
        {1, 1, 1, 0, 0, 1},
    };
    for (const HsvCase& c : cases) {
        float h, s, v;
        ColorUtil::RgbToHsv(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(v, c.v, 1e-6);
        // Black skips the way back, since its hue of -1 lies outside the range HsvToRgb turns into
        // a colour.
        if (c.v > 0) {  // and back
            float r, g, b;
            ColorUtil::HsvToRgb(h, s, v, r, g, b);
            EXPECT_NEAR(r, c.r, 1e-5);
            EXPECT_NEAR(g, c.g, 1e-5);
            EXPECT_NEAR(b, c.b, 1e-5);
        }
    }
}

// The valid hue range excludes 1: a hue of 1 or below 0 is not wrapped round but gives opaque
// black. Just under 1 it is still red: 0.999 * 6 = 5.994 falls in the last sixth, leaving blue at
// about 0.006 and green at exactly 0.
TEST_F(ColorUtilTest, HsvToRgbEdges) {
    EXPECT_EQ(ColorUtil::HsvToRgb(1, 1, 1), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(ColorUtil::HsvToRgb(-0.2f, 1, 1), engine::Color(0, 0, 0, 1));
    const engine::Color nearlyRed = ColorUtil::HsvToRgb(0.999f, 1, 1);
    EXPECT_NEAR(nearlyRed.r, 1, 1e-6);
    EXPECT_LT(nearlyRed.b, 0.01f);
    EXPECT_EQ(nearlyRed.g, 0);
}

// The fixed seed makes the 50 picks repeatable. The hue stored by the reset is the first one
// compared against, so the first pick must keep its distance too.
TEST_F(ColorUtilTest, RandomColoursStepTheHueByAtLeastAFifth) {
    engine::Random::InitState(7);
    ColorUtil::ResetLastHue();
    float previous = ColorUtil::LastHue();
    for (int i = 0; i < 50; ++i) {
        const engine::Color32 c = ColorUtil::GetRandomColor();
        EXPECT_EQ(c.a, 255);
        const float h = ColorUtil::LastHue();
        float d = std::fabs(h - previous);
        // Hue is a circle, so the shorter way round counts: 0.95 and 0.05 differ by 0.9 as numbers
        // but by only 0.1 as hues.
        d = std::fmin(d, 1 - d);
        EXPECT_GE(d, 0.2f - 1e-5f);
        previous = h;
    }
}

// A PointColor stores RGB and HSV side by side, and its setters update the other model after a
// write. This needs no engine state, hence the plain TEST.
TEST(PointColor, ChannelWritesKeepTheModelsInStep) {
    PointColor white = PointColor::White();
    EXPECT_EQ(white.h, 0);
    EXPECT_EQ(white.s, 0);
    EXPECT_EQ(white.v, 1);

    PointColor grey;
    grey.SetColor({0.4f, 0.4f, 0.4f, 1});
    grey.SetH(0.7f);  // a hue change on a grey stays grey
    EXPECT_NEAR(grey.r, 0.4f, 1e-6);
    EXPECT_NEAR(grey.b, 0.4f, 1e-6);
    grey.SetS(1);  // and a saturation change gives a valid colour
    EXPECT_GE(grey.r, 0);
    EXPECT_LE(grey.b, 1);

    PointColor red;
    red.SetColor({1, 0, 0, 1});
    // Half a turn from red is cyan, so red drops to 0 and green rises to 1.
    red.SetH(0.5f);
    EXPECT_NEAR(red.g, 1, 1e-6);
    EXPECT_NEAR(red.r, 0, 1e-6);

    // Writing the stored value does nothing, even when RGB and HSV disagree.
    PointColor odd;
    // Writing the fields directly goes round the setters and leaves the two models in
    // disagreement. A setter that recomputed on an unchanged value would overwrite the field
    // checked after it.
    odd.r = 0.2f;
    odd.h = 0.3f;
    odd.SetH(0.3f);
    EXPECT_EQ(odd.r, 0.2f);
    odd.SetR(0.2f);
    EXPECT_EQ(odd.h, 0.3f);
    odd.SetAlpha(0.5f);
    EXPECT_EQ(odd.h, 0.3f);
}

// The canvas is 200 by 100 units around (50, 20), so it covers x from -50 to 150 and y from -30 to
// 70. The positions in the tests below are worked out from these numbers.
class BrushContextTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        brush->baseSize = {40, 40};
        line.brush = brush;
    }

    std::shared_ptr<Brush> brush = std::make_shared<Brush>();
    LineConfig line;
    Tintwork::Canvas::PaintTarget canvas{200, 100, {50, 20, 0}};
    // The context holds plain pointers to the canvas and the line, so it must stay declared after
    // them: members are built in order and destroyed in reverse.
    BrushContext ctx{&canvas, &line, nullptr, nullptr};

    // Refills a list with one node per status, in the given order, each appended by GetPointNode.
    void Statuses(PointList& list, std::initializer_list<PointStatus> statuses) {
        BrushContext::ClearPointList(list);
        for (PointStatus s : statuses) BrushContext::GetPointNode(list)->Status = s;
    }
    static std::vector<PointStatus> StatusesOf(const PointList& list) {
        std::vector<PointStatus> out;
        for (const Point& p : list) out.push_back(p.Status);
        return out;
    }
};

// Positions go in as world coordinates. The first point of a stroke is also kept as a UV, where
// the centre is (0.5, 0.5), and as a pixel offset from the centre.
TEST_F(BrushContextTest, FirstPointPositionsAndVelocities) {
    ctx.ResetBrushContext();
    ctx.AddPoint({50, 20});  // the canvas centre
    EXPECT_EQ(ctx.FirstPointUVPosition, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(ctx.FirstPointPixelPosition, glm::vec2(0, 0));
    EXPECT_TRUE(ctx.IsFirstPointInLine);
    const Point& first = ctx.BasePoints().back();
    EXPECT_EQ(first.Velocity, 0);
    EXPECT_EQ(first.basePointId, 0);
    EXPECT_TRUE(first.IsFirstBasePointFromInput());
    EXPECT_EQ(first.Size, glm::vec2(40, 40));
    EXPECT_EQ(first.Status, PointStatus::NotSet);

    engine::Time::AdvanceFrame(0.2);  // the step is capped at 0.05 s
    // 10 units over the capped 0.05 s make 200; the real 0.2 s would have given 50.
    ctx.AddPoint({60, 20});
    EXPECT_FALSE(ctx.IsFirstPointInLine);
    EXPECT_NEAR(ctx.BasePoints().back().Velocity, 200, 1e-3);
    EXPECT_EQ(ctx.BasePoints().back().BasePointId(), 1);

    engine::Time::AdvanceFrame(0.0001);  // and raised to 0.001 s
    // 10 units over the raised 0.001 s make 10000, where the real step would have given 100000.
    ctx.AddPoint({70, 20});
    EXPECT_NEAR(ctx.BasePoints().back().Velocity, 10000, 1);

    BrushContext corner{&canvas, &line, nullptr, nullptr};
    corner.ResetBrushContext();
    corner.AddPoint({-50, -30});  // lower left corner
    EXPECT_NEAR(corner.FirstPointUVPosition.x, 0, 1e-6);
    EXPECT_NEAR(corner.FirstPointUVPosition.y, 0, 1e-6);
}

// Warms the pool up with 20 steps, then runs 4980 more and expects no new node to be created.
TEST_F(BrushContextTest, PoolReusesNodesOverALongStroke) {
    ctx.ResetBrushContext();
    // One move of a stroke: add a base point, clone it into the points, then trim both lists to a
    // single node so the rest can be used again.
    auto step = [&](int i) {
        ctx.AddPoint({static_cast<float>(i), 0});
        BrushContext::GetNormalCloneFromBasePoint(ctx.BasePoints().back(), ctx.Points());
        ctx.RemoveAllBasePointsExceptLast(1);
        while (ctx.Points().size() > 1) ctx.RemoveFirstNodePointAndReturnToPull();
    };
    for (int i = 0; i < 20; ++i) step(i);
    const int64_t created = GetBrushState().pointsCreated;
    for (int i = 20; i < 5000; ++i) step(i);
    EXPECT_EQ(GetBrushState().pointsCreated, created);
    // A node from the pool comes back reset, whatever it held.
    ctx.Points().back().Rotation = 33;
    ctx.RemoveLastNodePointAndReturnToPull();
    PointList list;
    for (size_t i = 0; i < GetBrushState().pointPool.size() + 1; ++i) {
        const Point& p = *BrushContext::GetPointNode(list);
        EXPECT_EQ(p.Rotation, 0);
        EXPECT_EQ(p.Scale, 1);
        EXPECT_EQ(p.Status, PointStatus::NotSet);
        EXPECT_EQ(p.PointColor, PointColor::White());
    }
    BrushContext::ClearPointList(list);
}

// Both trims work from one end and stop at the first point that does not match. Dropping applied
// points starts at the front and keeps the last of the leading run, so a copied point behind a
// ready one stays. Dropping temporary points starts at the back, so a temporary point before a
// ready one stays.
TEST_F(BrushContextTest, ListTrimming) {
    using S = PointStatus;
    struct Case {
        std::initializer_list<S> before;
        int op;  // 0 applied-except-last, 1 temp points
        std::vector<S> after;
    };
    const Case cases[] = {
        {{S::CopiedToCanvas, S::CopiedToCanvas, S::CopiedToCanvas, S::ReadyToApply},
         0,
         {S::CopiedToCanvas, S::ReadyToApply}},
        {{S::CopiedToCanvas, S::ReadyToApply, S::CopiedToCanvas},
         0,
         {S::CopiedToCanvas, S::ReadyToApply, S::CopiedToCanvas}},
        {{S::CopiedToCanvas, S::Temporary, S::Temporary}, 1, {S::CopiedToCanvas}},
        {{S::Temporary, S::ReadyToApply}, 1, {S::Temporary, S::ReadyToApply}},
    };
    for (const Case& c : cases) {
        Statuses(ctx.Points(), c.before);
        if (c.op == 0)
            ctx.RemoveAllAppliedToCanvasPointsExceptLast();
        else
            ctx.RemoveAllTempPoints();
        EXPECT_EQ(StatusesOf(ctx.Points()), c.after);
    }
}

// The walk runs from the newest point to the oldest, so the expected order is the reverse of the
// list, without the copied point that ends it.
TEST_F(BrushContextTest, IterationStopsAtTheFirstStampedPoint) {
    Statuses(ctx.Points(), {PointStatus::CopiedToCanvas, PointStatus::Temporary,
                            PointStatus::ReadyToApply, PointStatus::NotSet});
    std::vector<PointStatus> seen;
    ctx.ForEachUncopiedToCanvasPoint(PointType::InterpolatedPoint,
                                     [&](Point& p) { seen.push_back(p.Status); });
    EXPECT_EQ(seen, (std::vector<PointStatus>{PointStatus::NotSet, PointStatus::ReadyToApply,
                                              PointStatus::Temporary}));
}

// Removing from an empty list must do nothing. The two calls for the last node also warn, while
// the two for the first stay silent.
TEST_F(BrushContextTest, EmptyListsWarnOnlyForTheLastNode) {
    engine::LogCapture log;
    ctx.RemoveLastNodePointAndReturnToPull();
    ctx.RemoveLastBaseNodePointAndReturnToPull();
    ctx.RemoveFirstNodePointAndReturnToPull();
    ctx.RemoveFirstBaseNodePointAndReturnToPull();
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"points list is empty", "base points list is empty"}));
    // With fewer than two base points there is no distance to measure, and the answer is false
    // however large the limit.
    EXPECT_FALSE(ctx.IsDistanceBetweenLastTwoBasePointLessThan(100));
}

TEST(LineConfig, MissingBrushIsReported) {
    engine::LogCapture log;
    LineConfig line;
    line.Start();
    EXPECT_TRUE(log.Contains("you must provide default Brush tool here "));
}

}  // namespace

// The chain protocol, the status filters, path alignment and the two interpolators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"
#include "tintwork/stroke_test_support.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/filters/conditions/is_default_color_opaque.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/interpolators/spline_interpolator.h"
#include "tintwork/tools/filters/point_filters.h"

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
using namespace Tintwork::Tools::Filters::Interpolators;
using tintworktest::Chain;
using tintworktest::Recorder;
using tintworktest::StrokeBench;

namespace {

// Records the order in which bodies and finalizers run.
class Probe : public FilterWithNextNode {
  public:
    Probe(std::vector<std::string>& log, std::string name, bool cont)
        : log(log), name(std::move(name)), cont(cont) {}
    const char* MenuPath() const override { return "Test/Probe"; }
    bool FilterBody(BrushContext&) override {
        log.push_back(name + ".body");
        return cont;
    }
    void FilterFinalizer(BrushContext&) override { log.push_back(name + ".final"); }
    std::vector<std::string>& log;
    std::string name;
    bool cont;
};

using FilterChainTest = enginetest::EngineFixture;

TEST_F(FilterChainTest, StopContinueAndFinalizersInPostOrder) {
    std::vector<std::string> log;
    StrokeBench b;
    auto* a = b.brush->Add<Probe>(log, "a", true);
    auto* s = b.brush->Add<Probe>(log, "b", false);
    auto* c = b.brush->Add<Probe>(log, "c", true);
    Chain(*b.brush, {a, s, c});
    engine::LogCapture capture;
    BrushContext empty{&b.canvas, &b.line, nullptr, nullptr};
    empty.ApplyFilters(false);  // an empty context warns and still runs
    EXPECT_EQ(log, (std::vector<std::string>{"a.body", "b.body", "b.final", "a.final"}));
    EXPECT_EQ(capture.Count("No points in brush context"), 2);
}

TEST_F(FilterChainTest, ConditionBranchesOnTheBackgroundAlpha) {
    std::vector<std::string> log;
    StrokeBench b;
    auto* cond = b.brush->Add<Conditions::IsDefaultColorOpaque>();
    cond->yes = b.brush->Add<Probe>(log, "yes", true);
    cond->no = b.brush->Add<Probe>(log, "no", true);
    b.brush->startFilter = cond;
    b.Dot({0, 0});
    b.canvas.background = engine::Color(1, 1, 1, 0);
    b.Dot({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"yes.body", "yes.final", "no.body", "no.final"}));
}

using StatusFiltersTest = enginetest::EngineFixture;

TEST_F(StatusFiltersTest, SetLastBasePointStatusByUpdateKind) {
    struct Case {
        PointState state;
        bool first, last;
        bool changed;
    };
    const Case cases[] = {
        {PointState::MiddlePoints, true, true, false},  // a dot is not a middle point
        {PointState::MiddlePoints, false, false, true},
        {PointState::FirstPoint, true, true, true},
        {PointState::LastPoint, true, true, true},
        {PointState::LastPoint, false, false, false},
        {PointState::FirstPoint, false, true, false},
    };
    for (const Case& c : cases) {
        StrokeBench b;
        SetLastBasePointStatus f;
        f.pointState = c.state;
        BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
        BrushContext::GetPointNode(ctx.BasePoints());
        ctx.IsFirstPointInLine = c.first;
        ctx.IsLastPointInLine = c.last;
        EXPECT_TRUE(f.FilterBody(ctx));
        EXPECT_EQ(ctx.BasePoints().back().Status == PointStatus::ReadyToApply, c.changed)
            << static_cast<int>(c.state);
    }
}

TEST_F(StatusFiltersTest, ListFilters) {
    StrokeBench b;
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    auto add = [&](PointList& l, glm::vec2 p, PointStatus s) {
        Point& n = *BrushContext::GetPointNode(l);
        n.Position = p;
        n.Status = s;
        return &n;
    };
    // Duplicate input positions: exactly one is removed.
    add(ctx.BasePoints(), {1, 1}, PointStatus::NotSet);
    add(ctx.BasePoints(), {1, 1}, PointStatus::NotSet);
    add(ctx.BasePoints(), {1, 1}, PointStatus::NotSet);
    RemoveDuplicateLastInputPositions dup;
    dup.FilterBody(ctx);
    EXPECT_EQ(ctx.BasePoints().size(), 2u);

    // DrawFirstPoint: a preview while the stroke has one position, ready with two.
    ctx.Reset();
    Point* first = add(ctx.BasePoints(), {0, 0}, PointStatus::NotSet);
    first->IsBasePoint = true;
    DrawFirstPoint draw;
    draw.FilterBody(ctx);
    EXPECT_EQ(first->Status, PointStatus::Temporary);
    add(ctx.BasePoints(), {5, 0}, PointStatus::NotSet);
    draw.FilterBody(ctx);
    EXPECT_EQ(first->Status, PointStatus::ReadyToApply);

    // Ready-all walks back to the first stamped point; fixed alpha only on unstamped points.
    ctx.Reset();
    add(ctx.Points(), {0, 0}, PointStatus::CopiedToCanvas);
    add(ctx.Points(), {1, 0}, PointStatus::Temporary);
    add(ctx.Points(), {2, 0}, PointStatus::NotSet);
    SetReadyAllPointsExceptLast ready;
    ready.FilterBody(ctx);
    SetFixedAlpha alpha;
    alpha.alpha = 0.25f;
    alpha.FilterBody(ctx);
    std::vector<PointStatus> statuses;
    std::vector<float> alphas;
    for (const Point& p : ctx.Points()) {
        statuses.push_back(p.Status);
        alphas.push_back(p.PointColor.alpha);
    }
    EXPECT_EQ(statuses,
              (std::vector<PointStatus>{PointStatus::CopiedToCanvas, PointStatus::ReadyToApply,
                                        PointStatus::ReadyToApply}));
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.25f, 0.25f}));

    // Close positions: the last point is dropped and the chain stops.
    IgnorePositionsCloseThanSpacing ignore;
    ignore.spacing.value = 10;
    ctx.Reset();
    add(ctx.Points(), {0, 0}, PointStatus::CopiedToCanvas);
    add(ctx.Points(), {3, 0}, PointStatus::NotSet);
    add(ctx.BasePoints(), {0, 0}, PointStatus::NotSet);
    add(ctx.BasePoints(), {3, 0}, PointStatus::NotSet);
    EXPECT_FALSE(ignore.FilterBody(ctx));
    EXPECT_EQ(ctx.Points().size(), 1u);
}

using AlignAlongPathTest = enginetest::EngineFixture;

TEST_F(AlignAlongPathTest, EachPointFacesItsSuccessor) {
    StrokeBench b;
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    const glm::vec2 path[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (glm::vec2 p : path) BrushContext::GetPointNode(ctx.Points())->Position = p;
    AlignAlongPath align;
    align.angleAdd = 5;
    align.FilterBody(ctx);
    std::vector<float> angles;
    for (const Point& p : ctx.Points()) angles.push_back(std::round(p.Rotation));
    EXPECT_EQ(angles, (std::vector<float>{5, 95, 185, 185}));

    ctx.Reset();
    Point& single = *BrushContext::GetPointNode(ctx.Points());
    single.Rotation = 42;
    align.FilterBody(ctx);
    EXPECT_EQ(single.Rotation, 42);
}

using LinearInterpolatorTest = enginetest::EngineFixture;

TEST_F(LinearInterpolatorTest, StampsExactlyOneSpacingApartAcrossUpdates) {
    StrokeBench b;
    auto* status = b.brush->Add<SetLastBasePointStatus>();
    auto* lin = b.brush->Add<LinearInterpolator>();
    lin->spacing.value = 10;
    auto* rec = b.brush->Add<Recorder>();
    Chain(*b.brush, {status, lin, rec});
    b.Begin({0, 0});
    EXPECT_EQ(rec->stamped, (std::vector<glm::vec2>{{0, 0}}));
    rec->stamped.clear();
    b.Move({25, 0});
    b.Move({29, 0});  // the circle around (20, 0) meets the axis at 30: beyond this segment
    b.Move({45, 0});
    ASSERT_EQ(rec->stamped.size(), 4u);
    // The renderer walks newest first within an update.
    const glm::vec2 expected[] = {{20, 0}, {10, 0}, {40, 0}, {30, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rec->stamped[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(rec->stamped[i].y, expected[i].y, 1e-4);
    }
    // Between updates only the last input position and the anchor remain.
    EXPECT_EQ(b.ctx->BasePoints().size(), 1u);
    EXPECT_EQ(b.ctx->Points().size(), 1u);
}

TEST_F(LinearInterpolatorTest, ZeroSpacingIsAnErrorAndStampsNothing) {
    StrokeBench b;
    auto* lin = b.brush->Add<LinearInterpolator>();
    auto* rec = b.brush->Add<Recorder>();
    Chain(*b.brush, {lin, rec});
    engine::LogCapture log;
    b.Begin({0, 0});
    EXPECT_TRUE(log.Contains("Spacing must be greater than 0 (setup on canvas)"));
    EXPECT_TRUE(rec->stamped.empty());
}

// A spacing far below a pixel (the line settings' adjustable one, which no file checks) makes
// no frame unbounded: each frame stamps at most its budget, and says so once.
TEST_F(LinearInterpolatorTest, OneFrameStampsAtMostItsBudget) {
    StrokeBench b;
    auto* status = b.brush->Add<SetLastBasePointStatus>();
    auto* lin = b.brush->Add<LinearInterpolator>();
    lin->spacing.value = 1e-4f;
    auto* rec = b.brush->Add<Recorder>();
    Chain(*b.brush, {status, lin, rec});
    engine::LogCapture log;
    b.Begin({0, 0});   // the first stamp
    b.Move({100, 0});  // the next frame: a million stamps asked for
    const size_t budget = Tintwork::Tools::BrushState::kMaxPointsPerFrame;
    EXPECT_EQ(rec->stamped.size(), 1 + budget);
    b.Move({100, 50}, true);  // later frames are bounded the same way
    EXPECT_LE(rec->stamped.size(), 1 + 2 * budget);
    EXPECT_EQ(log.Count("Brushes: a stroke asked for more than 20000 stamps in one frame; the rest "
                        "of that frame's stroke is left out"),
              1);
}

TEST_F(LinearInterpolatorTest, FirstPointAndStep) {
    float rel, step;
    EXPECT_FALSE(LinearInterpolator::GetFirstPointAndStep(10, {5, 20}, {0, 0}, {30, 0}, rel, step));
    ASSERT_TRUE(LinearInterpolator::GetFirstPointAndStep(10, {0, 0}, {0, 0}, {40, 0}, rel, step));
    EXPECT_FLOAT_EQ(rel, 0.25f);
    EXPECT_FLOAT_EQ(step, 0.25f);
    // A stroke that turns back continues from the crossing nearer the segment start.
    ASSERT_TRUE(LinearInterpolator::GetFirstPointAndStep(10, {20, 0}, {40, 0}, {0, 0}, rel, step));
    EXPECT_FLOAT_EQ(rel, 0.25f);  // at x = 30
}

// A brush of one spline interpolator of the given spacing, ending in a recorder.
struct SplineStroke : StrokeBench {
    // The initialisers can use the brush because the base class is constructed first; the
    // constructor body then links two nodes that both exist already.
    SplineInterpolator* spline = brush->Add<SplineInterpolator>();
    Recorder* rec = brush->Add<Recorder>();
    explicit SplineStroke(float spacing) {
        spline->spacing.value = spacing;
        Chain(*brush, {spline, rec});
    }
};

using SplineInterpolatorTest = enginetest::EngineFixture;

TEST_F(SplineInterpolatorTest, PreviewsTheNewestSectionAndResamples) {
    SplineStroke b(4);
    Recorder* rec = b.rec;
    b.Begin({0, 0});
    EXPECT_TRUE(rec->stamped.empty());
    EXPECT_EQ(rec->previewed.size(), 1u);
    b.Move({40, 0});
    EXPECT_TRUE(rec->stamped.empty());
    EXPECT_GE(rec->previewed.size(), 10u);
    b.Move({80, 20});
    EXPECT_FALSE(rec->stamped.empty());
    EXPECT_FALSE(rec->previewed.empty());
    b.Move({120, 20}, true);
    EXPECT_TRUE(rec->previewed.empty());
    // Consecutive stamps lie one spacing apart (measured along the resampled polyline).
    std::vector<glm::vec2> s = rec->stamped;
    std::sort(s.begin(), s.end(), [](glm::vec2 a, glm::vec2 c) { return a.x < c.x; });
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_NEAR(glm::distance(s[i - 1], s[i]), 4.0f, 0.05f) << i;
    EXPECT_NEAR(s.front().x, 0, 1e-4);
    EXPECT_GT(s.back().x, 115);
    EXPECT_LE(b.ctx->BasePoints().size(), 3u);
}

TEST_F(SplineInterpolatorTest, TwoPositionsEndingStampEverythingBetween) {
    SplineStroke b(5);
    Recorder* rec = b.rec;
    b.Begin({0, 0});
    b.Move({50, 0}, true);
    EXPECT_TRUE(rec->previewed.empty());
    EXPECT_EQ(rec->stamped.size(), 11u);  // 0, 5, ..., 50
}

// The page positions of a mouse drawn across a real window in steps of 25 pixels: the curve's
// joints lie a whole number of spacings apart, so a stamp falls exactly on a joint between two
// of its segments, where rounding once let both segments miss it and the rest of the stroke
// was never stamped.
TEST_F(SplineInterpolatorTest, AStrokeWhoseStampsFallOnItsJointsIsStampedToItsEnd) {
    SplineStroke b(2);
    Recorder* rec = b.rec;
    const float y = -321.066681f;
    const float xs[] = {-287.999969f, -287.999969f, -261.333313f, -234.666626f, -207.999954f,
                        -181.333298f, -154.666641f, -127.999954f, -101.333290f, -74.666634f,
                        -47.999973f,  -21.333315f,  5.333377f,    32.000004f,   58.666695f,
                        85.333321f,   112.000015f,  138.666641f,  192.000031f,  218.666656f,
                        245.333344f,  271.999969f,  298.666656f};
    b.Begin({-314.666626f, y});
    for (float x : xs) b.Move({x, y});
    b.Move({xs[std::size(xs) - 1], y}, true);
    std::vector<glm::vec2> s = rec->stamped;
    std::sort(s.begin(), s.end(), [](glm::vec2 a, glm::vec2 c) { return a.x < c.x; });
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s.front().x, -314.666626f, 1e-3);
    EXPECT_GT(s.back().x, 296.6f);
    for (size_t i = 1; i < s.size(); ++i)
        ASSERT_NEAR(glm::distance(s[i - 1], s[i]), 2.0f, 0.05f) << "after " << s[i - 1].x;
}

TEST_F(SplineInterpolatorTest, WarnsWithoutBasePoints) {
    StrokeBench b;
    auto* spline = b.brush->Add<SplineInterpolator>();
    spline->spacing.value = 5;
    b.brush->startFilter = spline;
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    engine::LogCapture log;
    ctx.ApplyFilters(false);
    EXPECT_TRUE(log.Contains("No input base points here"));
}

}  // namespace

// Strokes and dots through the input controller: several fingers at once, one history entry
// per group and a save per stroke, and strokes cut at the input box.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/engine_fixture.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/stroke_test_support.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/material_filter/material_filters.h"
#include "tintwork/tools/filters/point_filters.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/render/renderers.h"
#include "tintwork/tools/filters/render/swatch_shaders.h"

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
using Tintwork::Controllers::InputController;
using tintworktest::Chain;

namespace {

class CanvasInput : public enginetest::EngineFixture {
  protected:
    Tintwork::Canvas::PaintTarget canvas{40, 20};
    std::shared_ptr<Brush> brush = std::make_shared<Brush>();
    LineConfig line;
    InputController input;

    void SetUp() override {
        input.canvas = &canvas;
        input.requireEventSystem = false;
        // Left half area 10, right half area 20.
        auto regions = std::make_shared<engine::Texture>(40, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                regions->MutableImage().At(x, y) = {0, static_cast<uint8_t>(x < 20 ? 10 : 20), 0,
                                                    255};
        regions->filterMode = engine::FilterMode::Point;
        regions->Apply();
        canvas.regions = regions;
        brush->baseSize = {4, 4};
        auto* status = brush->Add<SetLastBasePointStatus>();
        auto* lin = brush->Add<Interpolators::LinearInterpolator>();
        lin->spacing.value = 1;
        auto* material = brush->Add<MaterialFilter::SetMaterial>();
        auto shape = std::make_shared<engine::Texture>(1, 1);
        shape->SetPixel(0, 0, {255, 255, 255, 255});
        material->material =
            std::make_shared<engine::Material>(Render::FindSwatchShader("Tintwork/SwatchRegion"));
        material->material->SetMainTexture(shape);
        auto* colour = brush->Add<PropertyBinders::BindColorToLineConfig>();
        auto* render = brush->Add<Render::RenderSwatchWithPointMaterial>();
        Chain(*brush, {status, lin, material, colour, render});
        line.brush = brush;
        line.color.SetColor({1, 0, 0, 1});
    }
    void Frame() { engine::Time::AdvanceFrame(1.0 / 60); }
    int Painted(int x0, int x1) const {
        int n = 0;
        const engine::Image& img = canvas.painting->GetImage();
        for (int y = 0; y < 20; ++y)
            for (int x = x0; x < x1; ++x) n += img.At(x, y) != engine::Color32{255, 255, 255, 255};
        return n;
    }
};

// One history entry for the group; every stroke or dot that ends is saved at once, whatever
// the other fingers do (a finger resting on the page must not hold the work back).
TEST_F(CanvasInput, TwoFingersPaintAtOnceEachInItsOwnAreaWithOneEntryAndASavePerStroke) {
    input.BeginLine(&line, 0, {-15, -4}, nullptr, true);
    input.BeginLine(&line, 1, {15, 4}, nullptr, true);
    for (int i = 1; i <= 10; ++i) {
        Frame();
        input.ContinueLine(0, {-15.0f + i * 3, -4}, nullptr, true);  // runs into the right half
        input.ContinueLine(1, {15.0f - i * 3, 4}, nullptr, true);    // runs into the left half
    }
    EXPECT_EQ(canvas.saves, 0);
    input.MakeSingleDot(&line, 7, {-15, 9}, nullptr, true);  // a dot while fingers draw
    EXPECT_EQ(canvas.saves, 1);
    input.EndLine(0, {15, -4});
    EXPECT_TRUE(canvas.history.empty());
    EXPECT_EQ(canvas.saves, 2);
    input.EndLine(1, {-15, 4});
    EXPECT_EQ(canvas.history.size(), 1u);
    EXPECT_EQ(canvas.saves, 3);
    EXPECT_EQ(canvas.history.back(), canvas.painting->GetPixels());
    // Each finger stayed in the area it began in, although both share one material copy.
    const engine::Image& img = canvas.painting->GetImage();
    for (int x = 5; x <= 35; ++x) {  // the columns both fingers swept (white reads g = 255)
        EXPECT_EQ(img.At(x, 6).g == 255, x >= 20) << x;  // finger 0's row (y = -4)
        EXPECT_EQ(img.At(x, 14).g == 255, x < 20) << x;  // finger 1's row (y = 4)
    }
    EXPECT_EQ(input.strokesEnded, 2);
    EXPECT_EQ(input.dotsMade, 1);
}

TEST_F(CanvasInput, ATapIsOneDotOneEntryOneSave) {
    input.MakeSingleDot(&line, 0, {-10, 0}, nullptr, true);
    EXPECT_EQ(canvas.history.size(), 1u);
    EXPECT_EQ(canvas.saves, 1);
    EXPECT_EQ(Painted(0, 40), 16);
    input.EndLine(3, {0, 0});  // not in progress: nothing
    EXPECT_EQ(canvas.saves, 1);
}

TEST_F(CanvasInput, BeginningALineIdInProgressEndsTheOldStrokeFirst) {
    input.BeginLine(&line, 0, {-15, 0}, nullptr, true);
    Frame();
    input.BeginLine(&line, 0, {-5, 0}, nullptr, true);
    EXPECT_EQ(input.strokesEnded, 1);
    EXPECT_EQ(input.ContextByLineId.size(), 1u);
    EXPECT_EQ(canvas.history.size(), 1u);   // the old stroke closed its group
    EXPECT_GT(Painted(5, 16), 10 * 4 - 1);  // it ended at the new position
}

TEST_F(CanvasInput, ACutStrokeDoesNotPaintAfterItsSave) {
    canvas.inputMargin = 0;
    input.BeginLine(&line, 0, {-15, 0}, nullptr, true);
    Frame();
    input.ContinueLine(0, {-12, 0}, nullptr, true);
    Frame();
    input.ContinueLine(0, {-30, 0}, nullptr, true);  // leaves the box: the stroke ends at (-12, 0)
    ASSERT_EQ(canvas.history.size(), 1u);
    EXPECT_TRUE(input.lineTerminated);
    EXPECT_EQ(canvas.history.back(),
              canvas.painting->GetPixels());  // nothing painted after the save
    Frame();
    input.ContinueLine(0, {-31, 0}, nullptr, true);  // still outside: nothing
    EXPECT_EQ(canvas.history.back(), canvas.painting->GetPixels());
    Frame();
    input.ContinueLine(0, {-8, 0}, nullptr, true);  // back inside: the ended stroke stays ended
    input.EndLine(0, {-4, 0});
    EXPECT_TRUE(input.ContextByLineId.empty());
    EXPECT_EQ(canvas.history.size(), 1u);
    EXPECT_EQ(canvas.history.back(), canvas.painting->GetPixels());
    input.BeginLine(&line, 0, {-8, 0}, nullptr, true);  // a new touch starts a new stroke
    EXPECT_FALSE(input.lineTerminated);
}

TEST_F(CanvasInput, WithoutAnEventSystemNothingIsDrawn) {
    input.requireEventSystem = true;
    engine::LogCapture log;
    input.BeginLine(&line, 0, {0, 0}, nullptr, true);
    input.MakeSingleDot(&line, 0, {0, 0}, nullptr, true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(input.ContextByLineId.empty());
    EXPECT_EQ(Painted(0, 40), 0);
}

}  // namespace

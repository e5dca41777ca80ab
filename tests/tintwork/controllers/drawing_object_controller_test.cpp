// A moving object that paints: one line while it is enabled, nothing in the first 20 frames.
#include "tintwork/controllers/drawing_object_controller.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"
#include "tintwork/canvas/paint_target.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/stroke_test_support.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/material_filter/material_filters.h"
#include "tintwork/tools/filters/point_filters.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/render/renderers.h"
#include "tintwork/tools/filters/render/swatch_shaders.h"
#include "tintwork/tools/line_config.h"

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
using Tintwork::Controllers::DrawingObjectController;
using Tintwork::Controllers::InputController;

namespace {

// Builds a scene with a pen object and an input controller that paints into a bare paint target,
// without a full canvas. The brush is a complete chain of filters, so the tests can count painted
// pixels as well as history entries and saves.
class DrawingObject : public enginetest::EngineFixture {
  protected:
    // The input controller gets a plain pointer to this member, so it has to live as long as the
    // scene.
    Tintwork::Canvas::PaintTarget canvas{40, 20};
    std::shared_ptr<Brush> brush = std::make_shared<Brush>();
    // Owned by the scene and set while the scene is built, so it is null until `StartEngine` has
    // run.
    DrawingObjectController* pen = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        brush->baseSize = {4, 4};
        auto* status = brush->Add<SetLastBasePointStatus>();
        auto* lin = brush->Add<Interpolators::LinearInterpolator>();
        // The pen jumps 3 units a frame in the test. With a spacing of 1 the points between are
        // filled in.
        lin->spacing.value = 1;
        auto* material = brush->Add<MaterialFilter::SetMaterial>();
        // A single opaque white pixel makes the swatch a solid shape, whose colour then comes from
        // the line settings.
        auto shape = std::make_shared<engine::Texture>(1, 1);
        shape->SetPixel(0, 0, {255, 255, 255, 255});
        material->material =
            std::make_shared<engine::Material>(Render::FindSwatchShader("Tintwork/SwatchRegion"));
        material->material->SetMainTexture(shape);
        auto* colour = brush->Add<PropertyBinders::BindColorToLineConfig>();
        auto* render = brush->Add<Render::RenderSwatchWithPointMaterial>();
        // The order is the order of work: the points are marked and interpolated before material
        // and colour are set, and drawing comes last because it needs all of them.
        tintworktest::Chain(*brush, {status, lin, material, colour, render});
        // Only stored here. It has to be assigned before `StartEngine`, which builds the scene.
        build = [this](engine::Scene& s) {
            engine::GameObject* holder = s.CreateGameObject("Input");
            auto* input = holder->AddComponent<InputController>();
            input->canvas = &canvas;
            // This scene has no event system.
            input->requireEventSystem = false;
            auto* line = holder->AddComponent<LineConfig>();
            line->brush = brush;
            line->color.SetColor({1, 0, 0, 1});
            engine::GameObject* object = s.CreateGameObject("Pen");
            object->transform()->SetPosition({-15, 0, 0});
            pen = object->AddComponent<DrawingObjectController>();
            pen->inputController = input;
            pen->lineConfig = line;
        };
        StartEngine();
    }
    // Counts what differs from opaque white, the colour of the untouched target, so 0 means that
    // nothing was painted.
    int Painted() const {
        int n = 0;
        for (const auto& p : canvas.painting->GetImage().pixels)
            n += p != engine::Color32{255, 255, 255, 255};
        return n;
    }
    void Move(float x) { pen->transform()->SetPosition({x, 0, 0}); }
};

TEST_F(DrawingObject, PaintsOneLineWhileEnabledAndNothingInTheFirstTwentyFrames) {
    // 15 frames stay below the limit of 20, and the 10 that follow bring the total to 25.
    Step(15);
    EXPECT_EQ(Painted(), 0);
    EXPECT_FALSE(pen->previousStatus);
    Step(10);  // past frame 20: the line begins where the object is
    EXPECT_TRUE(pen->previousStatus);
    for (int i = 1; i <= 10; ++i) {
        Move(-15.0f + i * 3);
        Step(1);
    }
    EXPECT_GT(Painted(), 60);
    // An open line has no history entry yet, however many frames it has painted in.
    EXPECT_TRUE(canvas.history.empty());
    pen->SetStatus(false);
    // The line is closed in the frame after the switch, and that adds the one entry and the one
    // save.
    Step(1);
    EXPECT_EQ(canvas.history.size(), 1u) << "the line ended: one entry";
    EXPECT_EQ(canvas.saves, 1);
    const int painted = Painted();
    Move(-10);
    Step(5);
    EXPECT_EQ(Painted(), painted) << "a disabled object does not paint";
}

}  // namespace

// The sticker brush, through the screen as a child uses it: the sticker tool opens the
// stickers in the patterns' place, a tap places one sticker in its own colours, a drag a
// spaced trail, and every sticker stays inside the area where the finger came down.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "app/app_fixture.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/render/texture.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"

namespace {

class StickerBrushTest : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
    }
    glm::vec2 Centre(const char* name) { return enginetest::ScreenCentre(name); }
    void Tap(glm::vec2 at) {
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
        Step();
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
        Step(3);
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        engine::Input::InjectTouch(0, from, engine::TouchPhase::Began);
        Step();
        for (int i = 1; i <= 30; ++i) {
            engine::Input::InjectTouch(0, from + (to - from) * (i / 30.0f),
                                       engine::TouchPhase::Moved);
            Step();
        }
        engine::Input::InjectTouch(0, to, engine::TouchPhase::Ended);
        Step(3);
    }
    Tintwork::Controllers::CanvasController* Canvas() {
        return engine::FindObjectOfType<Tintwork::Controllers::CanvasController>();
    }
    const engine::Image& Painting() { return Canvas()->BackLayer()->RenderTexture->GetImage(); }
    // The painting's pixels that changed, with the page's area (region map green) of each.
    struct Changed {
        int pixels = 0;
        std::set<int> areas;
        std::set<std::tuple<int, int, int>> colours;
    };
    Changed Since(const engine::Image& before) {
        const engine::Image& now = Painting();
        const auto& regions = Canvas()->regionTexture;
        Changed c;
        for (int y = 0; y < now.height; ++y)
            for (int x = 0; x < now.width; ++x) {
                const engine::Color32 a = before.At(x, y), b = now.At(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                ++c.pixels;
                c.areas.insert(regions->GetPixel(x, y).g);
                c.colours.insert({b.r / 32, b.g / 32, b.b / 32});
            }
        return c;
    }
    int64_t Stamps() const { return Tintwork::Tools::GetBrushState().stampsDrawn; }
};

TEST_F(StickerBrushTest, ATapPlacesOneStickerADragASpacedTrailEachInsideItsArea) {
    Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("garden");
    build = BuildColoringScene;
    StartEngine();
    Step(2);
    Tap(Centre("sticker"));
    Step(30);                       // the palettes slide
    Tap(Centre("StickerButton1"));  // the heart
    auto* line = engine::Camera::main()->GetComponent<Tintwork::Tools::LineConfig>();
    ASSERT_TRUE(line && line->texture);
    EXPECT_NE(line->texture->name.find("Sticker_Heart"), std::string::npos);

    // In the sky, left of the butterfly.
    const glm::vec2 sky{0.40f * engine::Screen::Width(), 0.72f * engine::Screen::Height()};
    engine::Image before = Painting();
    int64_t stamps = Stamps();
    Tap(sky);
    EXPECT_EQ(Stamps() - stamps, 1) << "one sticker for a tap";
    Changed tap = Since(before);
    EXPECT_GT(tap.pixels, 2000) << "no sticker to see";
    EXPECT_EQ(tap.areas.size(), 1u);
    EXPECT_GE(tap.colours.size(), 3u) << "a sticker shows its own colours, not one tint";

    // Across the sky, over flowers and the butterfly: a trail, clipped to the sky.
    before = Painting();
    stamps = Stamps();
    Drag(sky, sky + glm::vec2(0.35f * engine::Screen::Width(), 0));
    const int64_t trail = Stamps() - stamps;
    EXPECT_GE(trail, 3) << "a drag leaves a trail";
    EXPECT_LE(trail, 8) << "the trail is spaced, not a smear";
    const Changed drag = Since(before);
    EXPECT_EQ(drag.areas.size(), 1u) << "a sticker reached past the area it began in";
    EXPECT_EQ(drag.areas, tap.areas);
}

}  // namespace

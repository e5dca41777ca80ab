// The page picker as the app assembles it: every page's picture at its own shape on its button.
#include "app/page_picker_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/app_fixture.h"
#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/page_content.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "shell/menu_scene_manager.h"
#include "support/screen_modules.h"

namespace {

class PagePicker : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application, false);
    }
};

TEST_F(PagePicker, EachPictureKeepsItsShapeCentredOnItsButton) {
    build = BuildPagePickerScene;
    StartEngine();
    Step(2);
    std::vector<std::string> names;
    for (const PageRecord& p : PageContent::Pages()) names.push_back(p.name);
    bool sawTall = false;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::GameObject* button = Scene().Find("Page_" + name);
        ASSERT_TRUE(button);
        auto* raw = button->GetComponent<engine::RawImage>();
        ASSERT_TRUE(raw->texture);
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->rect();
        const auto& v = raw->CurrentMesh().vertices;
        ASSERT_EQ(v.size(), 4u);
        const float w = v[2].x - v[0].x, h = v[2].y - v[0].y;
        const float textureAspect =
            static_cast<float>(raw->texture->Width()) / static_cast<float>(raw->texture->Height());
        EXPECT_NEAR(w / h, textureAspect, 0.01f);
        EXPECT_LE(w, r.width + 0.01f);
        EXPECT_LE(h, r.height + 0.01f);
        EXPECT_TRUE(std::abs(w - r.width) < 0.01f || std::abs(h - r.height) < 0.01f)
            << "as big as the button allows";
        EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, r.x + r.width * 0.5f, 0.01f);
        EXPECT_NEAR((v[0].y + v[2].y) * 0.5f, r.y + r.height * 0.5f, 0.01f);
        sawTall = sawTall || textureAspect < 1;
    }
    EXPECT_TRUE(sawTall) << "the castle's page stands upright";
}

// Home: the menu opens on the picker's lilac with its layers out of view, turns to its own sky
// and slides in, the way it left, instead of cutting from the lilac to the burrow.
TEST_F(PagePicker, HomeOpensTheMenuOnThePickersLilacAndSlidesItIn) {
    engine::SceneManager::Register(kMenuSceneIndex, "MainMenu", BuildMenuScene);
    sceneName = std::string(kPagePickerSceneName);
    build = BuildPagePickerScene;
    StartEngine();
    Step(2);
    Scene().Find("Home")->GetComponent<engine::Button>()->Press();
    for (int frame = 0; frame < 10 && Scene().name() != "MainMenu"; ++frame) Step();
    ASSERT_EQ(Scene().name(), "MainMenu");
    Step();  // its components start
    const engine::Color first = engine::Camera::main()->backgroundColor;
    EXPECT_NEAR(first.r, kPagePickerBackground.r, 0.05f);
    EXPECT_NEAR(first.g, kPagePickerBackground.g, 0.05f);
    EXPECT_NEAR(first.b, kPagePickerBackground.b, 0.05f);
    engine::Transform* sheet = Scene().Find("CanvasMenu")->transform();
    EXPECT_LT(sheet->Position().y, MenuSceneManager::kRestY - 5) << "the buttons wait out of view";
    StepSeconds(1.5);
    EXPECT_NEAR(sheet->Position().y, MenuSceneManager::kRestY, 1e-3f) << "and have slid in";
}

// The free sheet is no empty white frame: a brush picture marks it, and a tap on the brush
// still opens the sheet.
TEST_F(PagePicker, TheFreeSheetShowsABrushThatLeavesItsTapToTheSheet) {
    build = BuildPagePickerScene;
    StartEngine();
    Step(2);
    engine::GameObject* hint = Scene().Find("BlankPageHint");
    ASSERT_TRUE(hint);
    auto* image = hint->GetComponent<engine::UIImage>();
    EXPECT_TRUE(image->sprite);
    EXPECT_FALSE(image->raycastTarget);
    glm::vec3 h[4], page[4];
    dynamic_cast<engine::RectTransform*>(hint->transform())->GetWorldCorners(h);
    Scene()
        .Find("Page_" + std::string(PageContent::kBlankPageName))
        ->GetComponent<engine::RectTransform>()
        ->GetWorldCorners(page);
    EXPECT_TRUE(h[0].x >= page[0].x && h[0].y >= page[0].y && h[2].x <= page[2].x &&
                h[2].y <= page[2].y)
        << "on its sheet";
}

}  // namespace

// The page picker as the app assembles it: every page's picture at its own shape on its button.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_fixture.h"
#include "app/page_content.h"
#include "app/page_picker_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace {

class PagePicker : public apptest::AppFixture {
protected:
    void AddModules(engine::Application& application) override {
        application.AddModule(std::make_unique<engine::RenderModule>());
        application.AddModule(std::make_unique<engine::UIModule>());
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
        const float textureAspect = static_cast<float>(raw->texture->Width()) / static_cast<float>(raw->texture->Height());
        EXPECT_NEAR(w / h, textureAspect, 0.01f);
        EXPECT_LE(w, r.width + 0.01f);
        EXPECT_LE(h, r.height + 0.01f);
        EXPECT_TRUE(std::abs(w - r.width) < 0.01f || std::abs(h - r.height) < 0.01f) << "as big as the button allows";
        EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, r.x + r.width * 0.5f, 0.01f);
        EXPECT_NEAR((v[0].y + v[2].y) * 0.5f, r.y + r.height * 0.5f, 0.01f);
        sawTall = sawTall || textureAspect < 1;
    }
    EXPECT_TRUE(sawTall) << "the castle's page stands upright";
}

}  // namespace

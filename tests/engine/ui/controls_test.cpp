// Buttons, toggles, sliders and canvas groups driven by touches.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_fixture.h"

namespace {

// Places controls at known canvas coordinates, sends touches at points worked out from those
// coordinates, then compares tints, values, pixels and callback records with exact expectations.
// Each test calls StartUI before it adds objects, since they hang under the canvas root that
// exists from then on. Down, Move and Up are followed by a Step, which runs the frame that handles
// the touch; after Tap the results are read at once. Callbacks write into counters and vectors
// local to the test, so both the state reached and the number of notifications can be checked.
class ControlsTest : public uitest::UIFixture {
  protected:
    engine::Button* AddButton(const std::string& name, float x, float y, int* clicks,
                              engine::Transform* parent = nullptr) {
        engine::UIImage* image = AddImage(name, x, y, 200, 100, parent);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        // The pointer is captured by value because the lambda outlives this call; the counter it
        // points to must live as long as the button can be clicked.
        button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }
    // Toggles share the row y = 500 to 600, so a tap at (x + 50, 550) hits the middle of one. The
    // 50-unit check mark sits 25 units in, centred on its 100-unit back.
    engine::Toggle* AddToggle(const std::string& name, float x, engine::ToggleGroup* group) {
        engine::UIImage* back = AddImage(name, x, 500, 100, 100);
        engine::UIImage* check = AddImage(name + "Check", 25, 25, 50, 50, back->transform());
        auto* toggle = back->gameObject()->AddComponent<engine::Toggle>();
        toggle->graphic = check;
        if (group) toggle->SetGroup(group);
        return toggle;
    }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractableAndTintsItsGraphic) {
    int clicks = 0;
    StartUI();
    engine::Button* button = AddButton("Play", 100, 100, &clicks);
    // With no fade the tint reaches its target within one Step, which the exact colour comparisons
    // below rely on.
    button->colors.fadeDuration = 0;
    Step();
    auto* image = button->GetComponent<engine::UIImage>();
    EXPECT_EQ(image->tint, button->colors.normalColor);

    // Press and release get separate frames; otherwise the pressed tint could not be seen between
    // them.
    Down(0, {150, 150});
    Step();
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    Up(0, {150, 150});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->colors.normalColor);

    button->interactable = false;
    Step();
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// A control switched off before it is first drawn shows greyed out at once; a later switch fades.
TEST_F(ControlsTest, AStateSetBeforeTheFirstFrameShowsAtOnceALaterOneFades) {
    int clicks = 0;
    StartUI();
    engine::Button* button = AddButton("Undo", 100, 100, &clicks);
    auto* image = button->GetComponent<engine::UIImage>();
    button->interactable = false;
    Step();
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    button->interactable = true;
    Step();
    EXPECT_NE(image->tint, button->colors.normalColor)
        << "fading over " << button->colors.fadeDuration << " s";
    // The extra 0.05 s carries the clock past the end of the fade, so the tint can be compared
    // exactly.
    StepSeconds(button->colors.fadeDuration + 0.05);
    EXPECT_EQ(image->tint, button->colors.normalColor);
}

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
    StartUI();
    engine::GameObject* groupObject = engine::CreateUIObject("Group", Root())->gameObject();
    auto* group = groupObject->AddComponent<engine::ToggleGroup>();
    engine::Toggle* a = AddToggle("A", 100, group);
    engine::Toggle* b = AddToggle("B", 300, group);
    std::vector<std::string> changes;
    a->onValueChanged.Add([&](bool on) { changes.push_back(std::string("A") + (on ? "+" : "-")); });
    b->onValueChanged.Add([&](bool on) { changes.push_back(std::string("B") + (on ? "+" : "-")); });
    Step();

    Tap({150, 550});
    Tap({350, 550});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The order matters: the tap on B switches A off and reports that before B reports itself on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
    EXPECT_EQ(a->graphic->rendererAlpha, 0.0f);
    EXPECT_EQ(b->graphic->rendererAlpha, 1.0f);

    Tap({350, 550});  // the one on stays on
    EXPECT_TRUE(b->isOn());
    // From here a tap on the toggle that is on may leave the group with none on.
    group->allowSwitchOff = true;
    Tap({350, 550});
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without a group a toggle just flips; SetIsOnWithoutNotify tells no one.
    engine::Toggle* solo = AddToggle("Solo", 600, nullptr);
    int soloChanges = 0;
    solo->onValueChanged.Add([&](bool) { ++soloChanges; });
    Step();
    Tap({650, 550});
    Tap({650, 550});
    // The two taps went on and off, so this is a real change to on; the count staying at 2 shows
    // that no callback ran.
    solo->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(solo->isOn());
    EXPECT_EQ(soloChanges, 2);
}

TEST_F(ControlsTest, SliderSetsItsValueByPressAndDrag) {
    StartUI();
    engine::UIImage* back = AddImage("Slider", 100, 100, 1000, 50);
    engine::RectTransform* fillArea = engine::CreateUIObject("Fill Area", back->transform());
    // Stretched anchors with a zero size delta give the area the slider's own rectangle, x from
    // 100 to 1100, so a fraction along it is (x - 100) / 1000.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({0, 0});
    engine::RectTransform* fill = AddImage("Fill", 0, 0, 0, 0, fillArea)->rectTransform();
    // With no size of its own the fill spans exactly its anchors, so moving anchorMax.x alone sets
    // its length.
    fill->SetSizeDelta({0, 0});
    engine::RectTransform* handle = AddImage("Handle", 0, 0, 40, 0, fillArea)->rectTransform();
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    Step();

    Down(0, {350, 125});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    Move(0, {852, 125});  // past the drag threshold at once: a slider drags from the start
    Step();
    // (852 - 100) / 1000 = 0.752 of the maximum 10.
    EXPECT_NEAR(slider->value(), 7.52f, 1e-4f);
    Move(0, {5000, 125});  // past the end: clamped
    Step();
    Up(0, {5000, 125});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(3.2f);  // rounds to the same value: no event
    // The four events are 2.5, 7.52, 10 and 3: neither the release at the end nor turning on whole
    // numbers at 10 adds one. ASSERT stops the test here on a mismatch, so back() is not called on
    // an empty vector.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values.back(), 3.0f);
}

TEST_F(ControlsTest, CanvasGroupAlphaBlockingAndInteractable) {
    int backClicks = 0, frontClicks = 0;
    StartUI();
    AddButton("Back", 100, 100, &backClicks);
    // Created after Back, the panel is drawn and hit above it. It fills the root, so Front at the
    // same coordinates covers Back exactly.
    engine::RectTransform* panel = engine::CreateUIObject("Panel", Root());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    AddButton("Front", 100, 100, &frontClicks, panel);
    // A red square under two nested groups of alpha 0.5: a quarter of red over black.
    engine::RectTransform* inner = engine::CreateUIObject("Inner", panel);
    inner->SetAnchors({0, 0}, {1, 1});
    inner->SetSizeDelta({0, 0});
    inner->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage("Red", 1000, 500, 100, 100, inner, engine::Color::Red());
    group->alpha = 0.5f;
    Step();
    // The point is the middle of the red square, clear of both buttons: 255 * 0.5 * 0.5 = 63.75,
    // with one step allowed for rounding.
    EXPECT_NEAR(Pixel(1050, 550).r, 64, 1);
    EXPECT_EQ(Pixel(1050, 550).g, 0);

    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);  // on top
    EXPECT_EQ(backClicks, 0);

    group->blocksRaycasts = false;  // pointers pass through to the button below
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    group->blocksRaycasts = true;
    group->interactable = false;  // still hit, but the button does nothing
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // Alphas multiply down the hierarchy, so zero here hides the square although the inner group
    // still has 0.5.
    group->alpha = 0;
    Step();
    EXPECT_EQ(Pixel(1050, 550).r, 0);
}

}  // namespace

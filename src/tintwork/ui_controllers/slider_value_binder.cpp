/*
 * Ties a slider to one number of a line configuration, which holds the value that counts. The base
 * class runs the listener and the per-frame sync through Value and SetValue; the middle class
 * turns these into Read and Write on its config, so the small classes at the end supply just the
 * number. Start must have found the slider before the later steps do anything.
 */
#include "tintwork/ui_controllers/slider_value_binder.h"

#include "engine/core/log.h"

namespace Tintwork::UIControllers::Sliders {

void SliderValueBinder::Start() {
    slider = GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Error("a slider binder needs a slider on its object", this);
        return;
    }
    listener = slider->onValueChanged.Add([this](float v) { OnValueChanged(v); }, this);
}

void SliderValueBinder::LateUpdate() {
    if (!slider) return;
    const float v = Value();
    if (slider->value() != v) slider->SetValueWithoutNotify(v);
}

void SliderValueBinder::OnDestroy() {
    // The listener's lambda holds a bare `this`, so it has to go before the binder does.
    if (slider) slider->onValueChanged.RemoveOwner(this);
}

void LineConfigSliderBinder::Start() {
    if (!lineConfig) engine::Log::Error("LineConfig must be provided", this);
    SliderValueBinder::Start();
}

float LineConfigSliderBinder::Value() const {
    // Without a config the slider's own value comes back, so LateUpdate sees no difference and
    // leaves the slider alone.
    return lineConfig ? Read(*lineConfig) : (slider ? slider->value() : 0.0f);
}

void LineConfigSliderBinder::SetValue(float value) {
    if (lineConfig) Write(*lineConfig, value);
}

float BrushAlphaSliderController::Read(const Tools::LineConfig& c) const {
    return c.color.Alpha();
}
void BrushAlphaSliderController::Write(Tools::LineConfig& c, float v) const {
    c.color.SetAlpha(v);
}

float BrushHueSliderController::Read(const Tools::LineConfig& c) const {
    return c.color.H();
}
void BrushHueSliderController::Write(Tools::LineConfig& c, float v) const {
    c.color.SetH(v);
}

float BrushSizeSliderController::Read(const Tools::LineConfig& c) const {
    return c.scale;
}
void BrushSizeSliderController::Write(Tools::LineConfig& c, float v) const {
    c.scale = v;
}

float BrushSpacingSliderController::Read(const Tools::LineConfig& c) const {
    return c.spacing;
}
void BrushSpacingSliderController::Write(Tools::LineConfig& c, float v) const {
    c.spacing = v;
}

}  // namespace Tintwork::UIControllers::Sliders

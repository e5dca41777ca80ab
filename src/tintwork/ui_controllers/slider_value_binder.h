#pragma once
// Sliders bound to the line settings. A binder finds the slider on its own object when it
// starts; every change the user makes writes Value, and after every frame's updates the slider
// is moved to Value when they differ, so it follows changes made by any other control.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::UIControllers::Sliders {

class SliderValueBinder : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;

    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;

    // Writes Value (what the slider's change event does).
    void OnValueChanged(float newValue) { SetValue(newValue); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::ListenerId listener = 0;
};

// The binders below act on `lineConfig`; without one they log the error and do nothing.
class LineConfigSliderBinder : public SliderValueBinder {
  public:
    engine::Ref<Tools::LineConfig> lineConfig;

    float Value() const override;
    void SetValue(float value) override;
    void Start() override;

  protected:
    virtual float Read(const Tools::LineConfig& config) const = 0;
    virtual void Write(Tools::LineConfig& config, float value) const = 0;
};

// The colour's alpha; hue, saturation and value stay.
class BrushAlphaSliderController : public LineConfigSliderBinder {
  protected:
    float Read(const Tools::LineConfig& config) const override;
    void Write(Tools::LineConfig& config, float value) const override;
};

// The colour's hue; the RGB is recomputed from the new hue and the colour's saturation and value.
class BrushHueSliderController : public LineConfigSliderBinder {
  protected:
    float Read(const Tools::LineConfig& config) const override;
    void Write(Tools::LineConfig& config, float value) const override;
};

// The size factor of the stamps.
class BrushSizeSliderController : public LineConfigSliderBinder {
  protected:
    float Read(const Tools::LineConfig& config) const override;
    void Write(Tools::LineConfig& config, float value) const override;
};

// The spacing between stamps.
class BrushSpacingSliderController : public LineConfigSliderBinder {
  protected:
    float Read(const Tools::LineConfig& config) const override;
    void Write(Tools::LineConfig& config, float value) const override;
};

}  // namespace Tintwork::UIControllers::Sliders

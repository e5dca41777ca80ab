#pragma once
// Scales its object with the shape of a camera's view (the main camera unless set). Cover:
// a world-space rectangle of `size` (at the object's authored scale) is widened until it
// covers the view's width, centred on the object (backgrounds never leave the clear colour
// showing at the sides of a wide window; their height is the scene's own layout, as they
// move up and down). Fit: the rectangle shrinks until it fits inside the view with `margin`
// free on each side (a panel stays whole in a tall window). The factor never goes below 1
// for Cover nor above 1 for Fit, so the authored look holds at the shape the scene was made
// for.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;

class ViewFit : public Component {
  public:
    enum class Mode { Cover, Fit };

    Mode mode = Mode::Cover;
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 margin{0.0f, 0.0f};  // Fit only
    Ref<Camera> camera;

    void Awake() override;
    void LateUpdate() override;
    // The factor applied to the authored scale in the last LateUpdate.
    float Factor() const { return factor; }
    // The factor for a view of this world size, seen from `offsetX` beside the rectangle's centre.
    float FactorFor(glm::vec2 view, float offsetX) const;

  private:
    glm::vec3 authoredScale{1.0f};
    float factor = 1.0f;
};

}  // namespace engine

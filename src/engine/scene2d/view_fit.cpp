/*
 * Rescales the object after each update from the scale saved in Awake, not from the current one,
 * so factors never compound. FactorFor holds the arithmetic and touches no state.
 */
#include "engine/scene2d/view_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"

namespace engine {

void ViewFit::Awake() {
    authoredScale = transform()->LocalScale();
}

float ViewFit::FactorFor(glm::vec2 view, float offsetX) const {
    if (size.x <= 0 || size.y <= 0 || view.x <= 0 || view.y <= 0) return 1.0f;
    if (mode == Mode::Cover) {
        // Growth is even about the centre, so the farther edge decides: a view 20 wide, 3 off
        // centre, needs 26, and a size.x of 13 gives 2.
        const float needWidth = view.x + 2.0f * std::abs(offsetX);
        return std::max(1.0f, needWidth / size.x);
    }
    const float roomX = view.x - 2.0f * margin.x, roomY = view.y - 2.0f * margin.y;
    if (roomX <= 0 || roomY <= 0) return 1.0f;
    return std::min({1.0f, roomX / size.x, roomY / size.y});
}

void ViewFit::LateUpdate() {
    Camera* cam = camera ? camera.Get() : Camera::main();
    if (!cam) return;
    const float height = 2.0f * cam->orthographicSize;
    const glm::vec2 view{height * cam->aspect(), height};
    const float offsetX = cam->transform()->Position().x - transform()->Position().x;
    const float f = FactorFor(view, offsetX);
    // Comparing the scale too puts it back when other code has changed it.
    if (f == factor && transform()->LocalScale() == authoredScale * f) return;
    factor = f;
    transform()->SetLocalScale(authoredScale * f);
}

}  // namespace engine

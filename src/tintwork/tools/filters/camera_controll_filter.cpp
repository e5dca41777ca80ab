/*
 * Pans and zooms the camera from the fingers of a stroke. Each update projects every finger's
 * newest base point to the screen and compares it with the positions stored when the set of
 * fingers last changed. Sizes and shifts are worked out from that stored start, not from the
 * previous update.
 */
#include "tintwork/tools/filters/camera_controll_filter.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/tools/brush_context.h"

namespace Tintwork::Tools::Filters {

namespace {
// Distance between fingers 0 and 1 on each axis, whichever is further right or up. Both ids must
// be present, since at() throws otherwise.
glm::vec2 Spread(const std::map<int, CameraControllFilter::WsPosition>& m) {
    const glm::vec2 a = m.at(0).ScreenPosition, b = m.at(1).ScreenPosition;
    return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
}  // namespace

bool CameraControllFilter::FilterBody(BrushContext& context) {
    // All fingers are read in one pass below, so other contexts end their chain here.
    if (!context.IsFinalAcrossAllTouches()) return false;
    engine::Camera* camera = context.SourceInputCamera;
    auto* view = camera ? camera->GetComponent<Controllers::ScreenCameraController>() : nullptr;
    if (!view) return false;

    std::map<int, WsPosition> current;
    auto add = [&](int id, const BrushContext& c) {
        if (c.BasePoints().empty()) return;
        const glm::vec2 world = c.BasePoints().back().Position;
        current[id] = {world, glm::vec2(camera->WorldToScreenPoint({world, 0}))};
    };
    if (context.SourceInputHandler()) {
        for (const auto& [id, c] : context.SourceInputHandler()->ContextByLineId)
            if (c) add(id, *c);
    }
    if (current.empty()) add(0, context);  // a dot, or a context outside the input

    // Also true on a gesture's first update, when no start is stored yet.
    if (current.size() != startPositions.size()) {
        // A finger landed or lifted: the gesture starts again from here, without a jump.
        startPositions = current;
        view->cameraSize.enabled = false;
        startCamSize = {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
    } else {
        if (current.size() >= 2 && current.count(0) && current.count(1) &&
            startPositions.count(0) && startPositions.count(1)) {
            // The axis whose spread changed more sets the size, and spreading zooms in. From a
            // start of (800, 500) at aspect 1.6, 100 more in y gives 400; 80 more in x gives 720 /
            // 1.6 = 450.
            const glm::vec2 delta = Spread(current) - Spread(startPositions);
            if (delta.x != 0 || delta.y != 0) {
                const float size = std::fabs(delta.y) > std::fabs(delta.x)
                                       ? startCamSize.y - delta.y
                                       : (startCamSize.x - delta.x) / camera->aspect();
                view->cameraSize.SetCameraNewOrthoSize(size);
            }
        }
        glm::vec2 world{0}, screen{0};
        int shared = 0;
        for (const auto& [id, start] : startPositions) {
            auto it = current.find(id);
            // Only fingers present in both maps count, so both averages cover the same ones.
            if (it == current.end()) continue;
            world += start.WorldPosition;
            screen += it->second.ScreenPosition;
            ++shared;
        }
        // With no shared finger the averages would divide by zero.
        if (shared > 0) {
            world /= static_cast<float>(shared);
            screen /= static_cast<float>(shared);
            const glm::vec2 under = glm::vec2(camera->ScreenToWorldPoint({screen, 0}));
            // The canvas point that was under the fingers when they landed stays under them.
            view->transform()->Translate(glm::vec3(world - under, 0));
        }
    }
    if (context.IsLastPointInLine) {
        // The next gesture then takes a fresh start.
        startPositions.clear();
        view->cameraSize.CheckBounds();
    }
    return true;
}

}  // namespace Tintwork::Tools::Filters

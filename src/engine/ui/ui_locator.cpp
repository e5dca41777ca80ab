#include "engine/ui/ui_locator.h"

#include "engine/core/scene_manager.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

bool UILocator::ScreenCentre(std::string_view name, glm::vec2& point) {
    GameObject* go = FindGameObject(name);
    return go && ScreenCentre(*go, point);
}

bool UILocator::ScreenCentre(const GameObject& object, glm::vec2& point) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return false;
    if (auto* rt = dynamic_cast<RectTransform*>(object.transform())) {
        Canvas* root = nullptr;
        for (Transform* t = rt; t; t = t->Parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
        if (!root) return false;
        if (root->renderMode == RenderMode::ScreenSpaceOverlay) root->CollectGraphics();  // fits it to the screen
        Camera* camera = root->eventCamera();
        if (root->renderMode == RenderMode::WorldSpace && !camera) return false;
        point = RectTransformUtility::WorldToScreenPoint(camera, rt->WorldPointOf({0.5f, 0.5f}));
        return true;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    point = glm::vec2(camera->WorldToScreenPoint(object.transform()->Position()));
    return true;
}

}  // namespace engine

#include "coloringbook/scale_image_to_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tintwork/controllers/back_layer_controller.h"

void ScaleImageToPage::Start() {
    mainCamera = GetComponent<engine::Camera>();
    if (!mainCamera || !canvasController) {
        engine::Log::Error("ScaleImageToPage: a camera on this object and the canvas are needed",
                           this);
        return;
    }
    if (auto* back = canvasController->BackLayer()) colorCanvas = back->gameObject();
    // The painting's plane lies behind the canvas's own object; only x and y matter to an
    // orthographic camera, which keeps its distance.
    engine::Transform* page =
        colorCanvas ? colorCanvas->transform() : canvasController->transform();
    const glm::vec3 at = page->Position();
    engine::Transform* self = transform();
    self->SetPosition({at.x, at.y, self->Position().z});
    LateUpdate();
}

void ScaleImageToPage::LateUpdate() {
    // After the canvas camera's zoom and glide of this frame.
    if (!mainCamera || !canvasCamera) return;
    mainCamera->orthographicSize = canvasCamera->orthographicSize;
    if (!mainCamera->targetTexture) mainCamera->SetPixelRect(canvasCamera->pixelRect());
}

#pragma once
// A camera that frames the page as the canvas camera does: when it starts it stands in front of
// the painting (the canvas's back layer) and takes the canvas camera's rectangle on the screen;
// every frame it takes the canvas camera's zoom (orthographic size) and rectangle again. The
// capture camera is one: it renders only when a picture is taken, from where it stands.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/camera.h"
#include "tintwork/controllers/canvas_controller.h"

class ScaleImageToPage : public engine::Component {
  public:
    engine::Ref<Tintwork::Controllers::CanvasController> canvasController;
    engine::Ref<engine::GameObject> colorCanvas;  // found when it starts
    engine::Ref<engine::Camera> mainCamera;       // this object's camera, found when it starts
    engine::Ref<engine::Camera> canvasCamera;

    void Start() override;
    void LateUpdate() override;
};

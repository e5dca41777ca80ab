#pragma once
// The capture button's work: the picture of the page (painting and outline) as the capture
// camera sees it from in front of the page (see ScaleImageToPage), over the whole picture
// whatever part of the screen the camera shows, one pixel per page unit, saved as an RGB PNG
// into the gallery album
// "Zimmi's Joyburrow Coloringbook". The flash overlay grows and fades while the button rests:
// it works again 3.7 s after the press. The size is the canvas's page at each capture, so a
// page switched within the screen comes out at its own size. Encoding and saving run off the
// main thread; a failed save is logged with its reason and the flash runs all the same.
#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "tintwork/controllers/canvas_controller.h"

class Screenshot : public engine::Component {
  public:
    static constexpr const char* kAlbum = "Zimmi's Joyburrow Coloringbook";
    // The flash: fade in 0.2 s while growing to 3 over 0.5 s, hold 0.2 s, fade out 1 s.
    static constexpr float kGrow = 0.5f, kFadeIn = 0.2f, kHold = 0.2f, kFadeOut = 1.0f;

    float screenShotCooldown = 2.0f;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Tintwork::Controllers::CanvasController> canvasController;
    engine::Ref<engine::GameObject> flashComponent;
    engine::Ref<engine::UIImage> flashImg;
    engine::Ref<engine::Button> screenShotBtn;

    void Start() override;
    void Update() override;
    Screenshot();
    void LateUpdate() override;  // publishes "capturesSaved", the pictures saved this run
    void OnDestroy() override;

    // Starts a capture at the end of this frame (the capture button's click).
    void CustomScreenCapture();
    bool CoolingDown() const { return cooling; }
    // The camera's orthographic size during the last capture.
    float LastCaptureOrthoSize() const { return lastOrthoSize; }
    static float FlashLength() { return kGrow + kHold + kFadeOut; }

  private:
    void Capture();
    void SetFlash(float alpha, float scale);

    bool pending = false, cooling = false;
    float elapsed = 0, lastOrthoSize = 0;
    unsigned captures = 0;
    std::shared_ptr<std::atomic<int>> saved;
};

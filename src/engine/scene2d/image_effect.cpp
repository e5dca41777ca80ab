/*
 * Registers the effect with the Camera beside it while enabled, remembering which one so that
 * disabling or destruction deregisters from that camera.
 */
#include "engine/scene2d/image_effect.h"

#include "engine/scene2d/camera.h"

namespace engine {

void ImageEffect::OnEnable() {
    attached = GetComponent<Camera>();
    if (attached) attached->AddImageEffect(this);
}

void ImageEffect::OnDisable() {
    if (attached) attached->RemoveImageEffect(this);
    attached = nullptr;
}

ImageEffect::~ImageEffect() {
    if (attached) attached->RemoveImageEffect(this);
}

}  // namespace engine

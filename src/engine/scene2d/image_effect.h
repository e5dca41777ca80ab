#pragma once
// A post-process on a camera's rendered image. While enabled on an object that has a Camera,
// the camera draws its frame into a temporary target of its target's size (holding the
// target's pixels first, so what the camera leaves untouched stays), then hands it to
// OnRenderImage as `source` with its own target as `destination`. Several effects on one
// camera run in the order they were enabled, each one's destination the next one's source.
// An effect must fill the destination (a plain Graphics::Blit(source, destination) passes the
// image on). A camera with no enabled effect renders straight into its target as before.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"

namespace engine {

class Camera;

class ImageEffect : public Component {
  public:
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~ImageEffect() override;

  private:
    friend class Camera;
    void Detach(Camera* camera) {
        if (attached == camera) attached = nullptr;
    }
    Camera* attached = nullptr;
};

}  // namespace engine

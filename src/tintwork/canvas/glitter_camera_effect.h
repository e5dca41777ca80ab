#pragma once
// Sparkle over the canvas camera's image: every frame the image goes through the glitter
// shader into a small single-channel mask (the image's size shifted right by downSample),
// then through the mix shader, which adds the mask's sparkle, into the camera's destination.
// Disabled at start when the glitter or the mix shader is missing; the materials are made on
// first use and destroyed when the component is disabled.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene2d/image_effect.h"

namespace Tintwork::Canvas {

class GlitterCameraEffect : public engine::ImageEffect {
  public:
    int downSample = 1;
    std::shared_ptr<const engine::Shader> glitterPostprocessShader;
    std::shared_ptr<const engine::Shader> mixGlittersPostprocessShader;

    // Create the material from its shader when there is none yet.
    const std::shared_ptr<engine::Material>& GlitterMaterial();
    const std::shared_ptr<engine::Material>& MixMaterial();
    bool HasMaterials() const { return mGlitterMaterial || mMixMaterial; }

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

  private:
    std::shared_ptr<engine::Material> mGlitterMaterial;
    std::shared_ptr<engine::Material> mMixMaterial;
};

}  // namespace Tintwork::Canvas

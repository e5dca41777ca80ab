#include "tintwork/canvas/glitter_camera_effect.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/graphics.h"

namespace Tintwork::Canvas {

const std::shared_ptr<engine::Material>& GlitterCameraEffect::GlitterMaterial() {
    if (!mGlitterMaterial && glitterPostprocessShader)
        mGlitterMaterial = std::make_shared<engine::Material>(glitterPostprocessShader, "Glitter");
    return mGlitterMaterial;
}

const std::shared_ptr<engine::Material>& GlitterCameraEffect::MixMaterial() {
    if (!mMixMaterial && mixGlittersPostprocessShader)
        mMixMaterial =
            std::make_shared<engine::Material>(mixGlittersPostprocessShader, "MixGlitters");
    return mMixMaterial;
}

void GlitterCameraEffect::Start() {
    // Every image effect runs on the software renderer; what can be missing is a shader.
    if (!glitterPostprocessShader || !GlitterMaterial() || !MixMaterial()) SetEnabled(false);
}

void GlitterCameraEffect::OnDisable() {
    mGlitterMaterial.reset();
    mMixMaterial.reset();
    ImageEffect::OnDisable();
}

void GlitterCameraEffect::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                        const std::shared_ptr<engine::RenderTexture>& destination) {
    const std::shared_ptr<engine::Material>& glitter = GlitterMaterial();
    const std::shared_ptr<engine::Material>& mix = MixMaterial();
    if (!glitter || !mix) {
        engine::Graphics::Blit(source, destination);  // pass the image on untouched
        return;
    }
    // A shift of a small image must still leave at least one pixel.
    const int shift = std::clamp(downSample, 0, 16);
    const int w = std::max(1, source->Width() >> shift), h = std::max(1, source->Height() >> shift);
    std::shared_ptr<engine::RenderTexture> mask =
        engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::R8);
    mask->filterMode = engine::FilterMode::Bilinear;
    glitter->SetFloat("_Time", static_cast<float>(engine::Time::time()));
    mix->SetTexture("_GlitterMaskTex", mask);
    engine::Graphics::Blit(source, mask, glitter);
    engine::Graphics::Blit(source, destination, mix);
    mix->SetTexture("_GlitterMaskTex", nullptr);  // the pool may hand the target to others
    engine::RenderTexture::ReleaseTemporary(mask);
}

}  // namespace Tintwork::Canvas

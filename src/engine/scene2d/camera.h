#pragma once
// An orthographic camera. It looks along its object's forward axis (+z for an unrotated
// object: a camera at z = -10 sees sprites at z = 0), shows orthographicSize world units from
// the centre to the top edge, and the width that the aspect (of its pixel rectangle, unless
// set) gives. Every frame the RenderModule renders the enabled cameras in depth order; each
// clears its viewport, draws the renderers on the layers of its culling mask (see renderer.h
// for the order), then its command lists, then the one-frame mesh draws of Graphics.
//
// Screen points are pixels of the camera's target with (0, 0) at the lower left corner and z
// the distance in front of the camera; viewport points are 0..1 over the camera's rectangle.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/command_buffer.h"
#include "engine/render/render_texture.h"
#include "engine/scene2d/bounds.h"
#include "engine/scene2d/frame_layer.h"
#include "engine/scene2d/rect.h"

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // fill the viewport with backgroundColor first
    Depth,       // keep what is there (there is no depth buffer: same as Nothing)
    Nothing,
};

class Camera : public Component, public FrameLayer {
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};  // normalised viewport on the target
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;          // lower depths render first
    uint32_t cullingMask = ~0u;  // bit n: objects on layer n are drawn
    float nearClipPlane = 0.3f, farClipPlane = 1000.0f;
    // Empty: the window's frame. A camera with a target draws into it every frame too.
    std::shared_ptr<RenderTexture> targetTexture;
    // Keeps what the camera draws on the frame in a picture of its own and draws it again
    // only where its own renderers changed; the frame copies from the picture. For a camera
    // under screen-space UI that changes more often than the camera's view (the coloring page
    // under its tool bar and palettes): repainting the UI over it then costs a copy instead of
    // the camera's layers. Only a camera that clears with a colour keeps one.
    bool keepPicture = false;

    // The viewport in pixels of the target (window frame or targetTexture).
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);  // stored as a normalised rect
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle, unless SetAspect fixed it.
    float aspect() const;
    void SetAspect(float widthOverHeight);
    void ResetAspect();

    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    // The world area in view (x, y), for culling.
    Bounds ViewBounds() const;

    // Renders once now into targetTexture (or the window frame without one), whether or not
    // the camera is enabled. Logs "Camera: nothing to render into" when neither exists.
    void Render();
    // Renders into `target` with this camera's settings (the RenderModule's per-frame path).
    void RenderInto(const std::shared_ptr<RenderTexture>& target);

    // Lists run after everything the camera draws, every time it renders. Adding a list that
    // is already attached does nothing.
    void AddCommandBuffer(std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveAllCommandBuffers() { commandBuffers.clear(); }
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers() const {
        return commandBuffers;
    }

    // Post-processes of the rendered image (see image_effect.h); effects attach themselves.
    void AddImageEffect(class ImageEffect* effect);
    void RemoveImageEffect(class ImageEffect* effect);
    const std::vector<class ImageEffect*>& ImageEffects() const { return imageEffects; }

    // The enabled camera tagged "MainCamera" that was created first, else the first enabled
    // camera; null when there is none.
    static Camera* main();
    // Enabled cameras of active objects, in creation order.
    static const std::vector<Camera*>& allCameras() { return registry(); }
    // The camera rendering right now (null outside a render).
    static Camera* current() { return currentCamera(); }
    // The window frame that cameras without a target draw into (the RenderModule sets it).
    static void SetScreenTarget(std::shared_ptr<RenderTexture> frame) {
        screenTarget() = std::move(frame);
    }
    static const std::shared_ptr<RenderTexture>& ScreenTarget() { return screenTarget(); }

    void OnEnable() override;
    void OnDisable() override;

    // As a layer of the frame (the RenderModule's steps, see frame_layer.h).
    void PrepareLayer(const std::shared_ptr<RenderTexture>& frame, DamageRegion& damage,
                      std::vector<RectInt>& covers) override;
    void DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt& rect,
                   const std::vector<RectInt>& above) override;
    void DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) override;

  private:
    struct FrameState;
    std::unique_ptr<FrameState> frameState;
    // Collects the renderers this camera draws on `target` now, prepares each and describes
    // them into the state's parts; false when there is nothing to draw into.
    bool CollectFrame(const std::shared_ptr<RenderTexture>& target, FrameState& state);
    // Draws what CollectFrame readied into `target`, inside `clip` (none: all of it), leaving
    // out what `above` hides there.
    void DrawCollected(FrameState& state, const std::shared_ptr<RenderTexture>& target,
                       const RectInt* clip, const std::vector<RectInt>& above);

    glm::vec2 TargetSize() const;
    // Half sizes of the view in world units.
    glm::vec2 HalfExtents() const;

    float fixedAspect = 0;  // 0: follow the pixel rectangle
    std::vector<std::shared_ptr<CommandBuffer>> commandBuffers;
    std::vector<class ImageEffect*> imageEffects;
    void RenderEffects(const std::shared_ptr<RenderTexture>& target);

    static std::vector<Camera*>& registry();
    static Camera*& currentCamera();
    static std::shared_ptr<RenderTexture>& screenTarget();
};

}  // namespace engine

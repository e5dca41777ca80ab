#pragma once
// The frame renderer (frame step 7). It owns the frame image (the window's size, 1280 x 720
// unless the application or the window says otherwise) and every frame:
//   1. renders the enabled cameras that have a target of their own, in depth order (ties:
//      creation order), into their targets (see camera.h);
//   2. prepares the layers of the frame: the cameras without a target, in depth order, then
//      the overlays (screen-space UI) in the order they were added (see frame_layer.h); each
//      says where the frame changed since the last one;
//   3. draws the frame again there only (nothing at all when nothing changed): inside each
//      changed rectangle the parts no camera clears are black, then every layer in order,
//      leaving out what a later opaque picture paints over;
//   4. drops the one-frame mesh draws of Graphics;
//   5. writes the screenshots that are due.
// A frame drawn this way is pixel for pixel the frame drawn whole (SetDamageTracking(false)
// draws every frame whole, the plain way, to compare).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/render/damage.h"
#include "engine/render/render_texture.h"
#include "engine/scene2d/frame_layer.h"

namespace engine {

class RenderModule : public EngineModule {
  public:
    // An overlay drawn whole on the frame every frame (the whole frame counts as changed).
    using Overlay = std::function<void(const std::shared_ptr<RenderTexture>& frame)>;

    RenderModule();
    ~RenderModule() override;

    void Startup() override;
    void Render() override;
    void Shutdown() override;

    // Resizes the frame (the window calls this) and keeps engine::Screen in step. Sizes
    // below 1 become 1.
    void Resize(int width, int height);
    const Image& FrameImage() const { return frame->GetImage(); }
    const std::shared_ptr<RenderTexture>& Frame() const { return frame; }

    // Returns an id for RemoveOverlay.
    int AddOverlay(Overlay overlay);
    int AddOverlay(std::shared_ptr<FrameLayer> layer);
    void RemoveOverlay(int id);

    // The rectangles of the frame the last Render drew again (disjoint; empty when the frame
    // is as it was), for a window to show only those.
    const std::vector<RectInt>& FrameDamage() const { return frameDamage; }
    // Frames in which something was drawn, and the pixels drawn again over all frames.
    int64_t DrawnFrames() const { return drawnFrames; }
    int64_t DrawnPixels() const { return drawnPixels; }
    // On by default. Off: every frame is drawn whole, the plain way.
    void SetDamageTracking(bool on) { tracking = on; }
    bool DamageTracking() const { return tracking; }

    // Writes the first frame whose unscaled time is at least `simulatedTime` (minus 1e-6) to
    // `path` as PNG (RGB), logging "Screenshot: wrote <path>" or, when writing fails,
    // "Screenshot: could not write <path>". Requests still waiting at shutdown log
    // "Screenshot: the run ended before <time> s (<path>)".
    void RequestScreenshot(double simulatedTime, std::string path);
    size_t PendingScreenshots() const { return screenshots.size(); }
    // Writes the current frame now; false (logged) on failure.
    bool WritePng(const std::string& path) const;

  private:
    struct Screenshot {
        double time;
        std::string path;
    };
    void WriteDueScreenshots();
    void DrawWhole(const std::vector<FrameLayer*>& layers);

    std::shared_ptr<RenderTexture> frame;
    std::vector<std::pair<int, std::shared_ptr<FrameLayer>>> overlays;
    int nextOverlayId = 1;
    std::vector<Screenshot> screenshots;
    std::vector<class Camera*> cameras;  // scratch, kept between frames
    std::vector<FrameLayer*> layers;     // scratch
    std::vector<std::vector<RectInt>> covers;
    DamageRegion damage;
    std::vector<RectInt> frameDamage;
    uint64_t layersKey = 0;  // the frame's size and its layers, last frame
    bool drewBefore = false;
    bool tracking = true;
    int64_t drawnFrames = 0, drawnPixels = 0;
};

}  // namespace engine

#pragma once
// The frame renderer (frame step 7). It owns the frame image (the window's size, 1280 x 720
// unless the application or the window says otherwise) and every frame:
//   1. renders the enabled cameras of the loaded scenes in depth order (ties: creation order),
//      each into its target texture or the frame (see camera.h);
//   2. drops the one-frame mesh draws of Graphics;
//   3. calls the overlays (screen-space UI) in the order they were added, on the frame;
//   4. writes the screenshots that are due.
// Parts of the frame that no camera clears are black.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/render/render_texture.h"

namespace engine {

class RenderModule : public EngineModule {
  public:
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
    void RemoveOverlay(int id);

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

    std::shared_ptr<RenderTexture> frame;
    std::vector<std::pair<int, Overlay>> overlays;
    int nextOverlayId = 1;
    std::vector<Screenshot> screenshots;
    std::vector<class Camera*> cameras;  // scratch, kept between frames
};

}  // namespace engine

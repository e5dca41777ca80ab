#pragma once
// The root of a UI: it draws every active, enabled Graphic below it in hierarchy order (a
// parent before its children, siblings in order), so later ones are drawn over earlier ones
// and are hit first. Its object needs a RectTransform (see CreateUIObject).
//  - ScreenSpaceOverlay: drawn on the finished frame after every camera (canvases by
//    sortingOrder, then creation order); the canvas covers the screen, its units scaled by a
//    CanvasScaler on the same object (1 screen pixel a unit without one).
//  - WorldSpace: a Renderer that cameras draw among the sprites; its rectangle sits and
//    moves in the world like any object (sizeDelta in canvas units, the Transform's scale
//    turns them into world units). worldCamera is the camera pointers see it through
//    (Camera::main() when unset).
// A canvas below another canvas draws nothing itself: the root draws its graphics.
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene2d/renderer.h"

namespace engine {

class Camera;
class CanvasScaler;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Renderer {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Screen pixels per canvas unit of an overlay canvas (1 for world space).
    float scaleFactor() const;
    // The camera pointers see this canvas through: null for overlays.
    Camera* eventCamera() const;

    // A graphic in draw order with what the canvas groups above it give.
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
    };
    // Walks the hierarchy now (the list is kept and reused; it holds until the hierarchy
    // changes). Also fits an overlay canvas to the screen first.
    const std::vector<Entry>& CollectGraphics();
    // Fits an overlay canvas's rectangle to a screen of this size.
    void FitToScreen(int width, int height);

    // Once a frame before drawing: collects the graphics and prepares each for `context` (an
    // overlay's context maps screen pixels), describing them into `parts` when given.
    void PrepareGraphics(const RenderContext& context, DrawParts* parts);
    // Draws the graphics PrepareGraphics readied, leaving out those `hidden` marks (indexed
    // like the entries; none when empty).
    void DrawPrepared(const RenderContext& context, const std::vector<char>& hidden = {});
    // Both.
    void DrawGraphics(const RenderContext& context);
    // The graphics PrepareGraphics readied, in draw order, and the part each added (-1: none).
    const std::vector<Entry>& PreparedEntries() const { return entries; }
    const std::vector<int>& PreparedParts() const { return entryParts; }

    // Root canvases that are enabled in active objects, in creation order.
    static const std::vector<Canvas*>& All() { return registry(); }
    // The overlay canvases in draw order, and the context they draw on a frame with.
    static const std::vector<Canvas*>& Overlays();
    static RenderContext OverlayContext(const std::shared_ptr<RenderTexture>& frame);
    // Draws the overlay canvases onto a frame.
    static void DrawOverlays(const std::shared_ptr<RenderTexture>& frame);

    Bounds GetBounds() const override;
    void Prepare(const RenderContext& context, DrawParts& parts) override;
    void Draw(const RenderContext& context) override;

  protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;

  private:
    void Collect(Transform* t, float alpha, bool blocks);

    std::vector<Entry> entries;
    std::vector<int> entryParts;
    static std::vector<Canvas*>& registry();
    static std::vector<Canvas*>& overlayScratch();
};

}  // namespace engine

#pragma once
// Base of everything a camera draws in the world: sprites, meshes, particle systems and
// world-space UI canvases. A camera collects the enabled renderers of active objects whose
// layer is in its culling mask and whose bounds meet its view, sorts them by sorting layer,
// then sortingOrder, then distance from the camera (farther first, so that transparent things
// are drawn back to front), then creation order, and calls Draw on each.
//
// Writing a renderer: override GetBounds (world space; a generous box is fine, an empty one
// hides the renderer) and Draw, which draws through Graphics::DrawMeshNow with the context it
// is given (the camera's target, matrices, viewport and scissor). Draw must not add or remove
// renderers. The registry() that cameras read is kept in OnEnable/OnDisable, so derived classes
// hook OnRendererEnable/OnRendererDisable instead.
//
// A frame is drawn again only where it changed. Before any drawing, the frame renderer asks
// each renderer it will draw to Prepare: bring its state up to date for the frame and describe
// what it will draw (damage.h): the pixels it reaches and a fingerprint of everything that
// decides them. Then Draw runs for each changed rectangle it reaches (context.scissor), and
// must draw the same each time. A renderer that does not describe itself (the default) is
// taken to change everywhere it reaches, every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/damage.h"
#include "engine/render/graphics.h"
#include "engine/scene2d/bounds.h"

namespace engine {

class Renderer : public Component {
  public:
    Renderer() = default;
    ~Renderer() override;

    int sortingLayerID = 0;  // see SortingLayer
    int sortingOrder = 0;
    const std::string& sortingLayerName() const;
    // Unknown names log a warning and select "Default".
    void SetSortingLayerName(std::string_view layerName);

    virtual Bounds GetBounds() const = 0;
    virtual void Prepare(const RenderContext& context, DrawParts& parts);
    virtual void Draw(const RenderContext& context) = 0;

    // Enabled renderers of active objects, in no particular order (cameras sort them).
    static const std::vector<Renderer*>& All() { return registry(); }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

  private:
    friend class Camera;
    static std::vector<Renderer*>& registry();
    size_t registryIndex = static_cast<size_t>(-1);
    // The camera whose Prepare ran last, and in which frame: a renderer two cameras see is
    // prepared again before the other one draws it.
    const void* preparedFor = nullptr;
    int64_t preparedFrame = -1;
};

}  // namespace engine

#pragma once
// Base of everything a canvas draws (images, raw images, labels). A graphic keeps its mesh in
// its rectangle's local space and rebuilds it only when the rectangle's size or what the
// subclass draws changes; colour, alpha and fades change only the material's colour.
//
// The colour drawn is color x tint x (1, 1, 1, the canvas groups' alpha x rendererAlpha):
// `color` is the graphic's own (tweens fade it), `tint` belongs to the control that targets
// the graphic (button states), `rendererAlpha` to a toggle showing or hiding its checkmark.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/damage.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene2d/rect.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Graphic();
    ~Graphic() override;

    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();
    float rendererAlpha = 1.0f;

    RectTransform* rectTransform() const;
    // The root canvas above (or on) this object; null outside a canvas.
    Canvas* canvas() const;

    // True when the screen point lies in the rectangle (seen through `eventCamera`, null for
    // screen-space overlays).
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

    // Once a frame, before drawing: brings the mesh and the material up to date for the
    // canvas's context and describes what the graphic draws (damage.h) into `parts` (when
    // given; nothing for an invisible graphic). `alpha` is what the canvas groups above give,
    // and `pixelScale` how many target pixels one canvas unit covers (for crisp text).
    void Prepare(const RenderContext& context, float alpha, float pixelScale, DrawParts* parts);
    // Draws what Prepare readied (nothing for a graphic it found invisible); the same every
    // time until the next Prepare.
    void Draw(const RenderContext& context);
    // Both at once.
    void Render(const RenderContext& context, float alpha, float pixelScale);

    // Asks for a new mesh before the next draw.
    void SetVerticesDirty() { dirty = true; }
    const Mesh& CurrentMesh() const { return mesh; }
    // Counts mesh rebuilds, so tests and benchmarks can see that unchanged graphics cost none.
    uint64_t RebuildCount() const { return rebuilds; }

  protected:
    // True when a field the mesh depends on changed since the last build.
    virtual bool ContentChanged() { return false; }
    virtual void BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) = 0;
    // The material colour, before the canvas alpha; labels keep their colour in the mesh.
    virtual Color MaterialColor() const { return color * tint; }
    virtual void BindMaterial(Material& material) { (void)material; }
    virtual std::shared_ptr<const Shader> GetShader() const;
    // Lets a subclass draw another way, or draw what goes under the mesh, with `material`
    // (bound and coloured): true when the mesh is not to be drawn as well. PrepareOwnWay runs
    // in Prepare, once a frame, with the same arguments: what DrawOwnWay draws is decided there.
    virtual void PrepareOwnWay(const RenderContext& context, const glm::mat4& model,
                               const Material& material) {
        (void)context, (void)model, (void)material;
    }
    virtual bool DrawOwnWay(const RenderContext& context, const glm::mat4& model,
                            const Material& material) {
        (void)context, (void)model, (void)material;
        return false;
    }
    // For the draw's fingerprint: what the subclass's own way of drawing depends on beyond the
    // mesh and the material.
    virtual void AddToKey(DrawKey& key) const { (void)key; }
    // The local rectangle everything drawn lies in (the mesh's by default).
    virtual Rect DrawnArea() const;
    // Whether the graphic paints its mesh's quad opaquely wherever it is drawn at full alpha
    // (an opaque picture or a plain colour): then what lies beneath it needs no drawing.
    virtual bool OpaqueAtFullAlpha() const { return false; }
    static Rect MeshArea(const Mesh& mesh);

    // Helpers for subclasses: a quad of the local rectangle and uv area.
    static void AddQuad(Mesh& mesh, const Rect& area, const Rect& uv);

  private:
    Mesh mesh;
    std::unique_ptr<Material> material;
    glm::mat4 preparedModel{1.0f};
    bool prepared = false;  // Prepare found something to draw
    Rect builtRect{0, 0, -1, -1};
    float builtScale = 0;
    bool dirty = true;
    uint64_t rebuilds = 0;
};

}  // namespace engine

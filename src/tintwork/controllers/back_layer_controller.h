#pragma once
// The painting: a render target of the page's size shown on a plane of the page's size.
// Brushes draw into it through CreateCommandBuffer's matrices, which map the page area
// centred on this object onto the whole target.
#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/command_buffer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tintwork::Controllers {

class CanvasController;

class BackLayerController : public engine::Component {
  public:
    void Init(CanvasController& tintworkCanvas);
    void UpdateMeshSize();
    void SetNewSize();
    void InitMatrices(glm::vec2 size);

    // Scaled to the other target's size.
    void BlitTo(const std::shared_ptr<engine::RenderTexture>& target) const;
    void BlitFrom(const std::shared_ptr<engine::Texture>& source);
    // Back to the page's start image, or the canvas's background colour.
    void Clear();
    std::shared_ptr<engine::CommandBuffer> CreateCommandBuffer() const;

    std::shared_ptr<engine::Mesh> Mesh() const;
    engine::MeshFilter* meshFilter();
    engine::MeshRenderer* Renderer();

    CanvasController* canvas = nullptr;
    glm::mat4 projectionMatrix{1.0f};
    glm::mat4 viewMatrix{1.0f};
    std::shared_ptr<engine::RenderTexture> RenderTexture;
};

// A plane of width x height centred on its object's origin, uv 0..1 (shared by the layers).
std::shared_ptr<engine::Mesh> MakePlaneMesh(float width, float height, const std::string& name);
void ResizePlaneMesh(engine::Mesh& mesh, float width, float height);

}  // namespace Tintwork::Controllers

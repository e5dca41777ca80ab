#include "engine/scene2d/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/scene2d/mesh_filter.h"

namespace engine {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    materials.clear();
    if (m) materials.push_back(std::move(m));
}

MeshFilter* MeshRenderer::Filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::GetBounds() const {
    MeshFilter* filter = Filter();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty())
        return Bounds(transform()->Position(), glm::vec3(0));
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : filter->mesh->vertices) {
        glm::vec3 p = glm::vec3(m * glm::vec4(v, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

void MeshRenderer::Draw(const RenderContext& context) {
    MeshFilter* filter = Filter();
    if (!filter || !filter->mesh) return;
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    for (const auto& material : materials)
        if (material) Graphics::DrawMeshNow(*filter->mesh, m, *material, context);
}

}  // namespace engine

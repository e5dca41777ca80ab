/*
 * Reports and draws the mesh held by the filter on the same object. Prepare finds the pixels the
 * mesh touches and folds the matrix, the mesh data and the materials into a key; it may also
 * report a texture to follow and a rectangle the mesh hides. Draw then sends the mesh through the
 * materials in list order. The filter is looked up again on each use, so no pointer to it is kept
 * between calls.
 */
#include "engine/scene2d/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/scene2d/mesh_filter.h"

namespace engine {

// A null argument leaves the list empty, so material() then gives null and Draw draws nothing.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    materials.clear();
    if (m) materials.push_back(std::move(m));
}

MeshFilter* MeshRenderer::Filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::GetBounds() const {
    MeshFilter* filter = Filter();
    // A missing or empty mesh gives a zero-size box at the object, not the inverted limits set up
    // below.
    if (!filter || !filter->mesh || filter->mesh->vertices.empty())
        return Bounds(transform()->Position(), glm::vec3(0));
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : filter->mesh->vertices) {
        // Every vertex is transformed, not just the corners of a local box, so the result stays
        // tight under rotation.
        glm::vec3 p = glm::vec3(m * glm::vec4(v, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

namespace {
// Four corners of an axis-aligned rectangle on screen (two triangles of a plane).
bool IsScreenRect(const RenderContext& context, const glm::mat4& model, const Mesh& mesh) {
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
    if (!IsScreenAligned(context, model)) return false;
    // Checked before the indices are used to read the four vertices further down.
    for (uint32_t i : mesh.indices)
        if (i >= 4) return false;
    float xs[2] = {mesh.vertices[0].x, mesh.vertices[0].x},
          ys[2] = {mesh.vertices[0].y, mesh.vertices[0].y};
    for (const glm::vec3& v : mesh.vertices) {
        xs[0] = std::min(xs[0], v.x), xs[1] = std::max(xs[1], v.x);
        ys[0] = std::min(ys[0], v.y), ys[1] = std::max(ys[1], v.y);
    }
    // The limits are copies of vertex coordinates, so exact comparison works; a vertex between
    // them means the outline is no upright rectangle.
    for (const glm::vec3& v : mesh.vertices)
        if ((v.x != xs[0] && v.x != xs[1]) || (v.y != ys[0] && v.y != ys[1])) return false;
    if (!(xs[0] < xs[1] && ys[0] < ys[1])) return false;
    // Two triangles of half the rectangle each that use all four corners: its two halves.
    const double half = 0.5 * (double(xs[1]) - xs[0]) * (double(ys[1]) - ys[0]);
    unsigned used = 0;
    for (int t = 0; t < 2; ++t) {
        const glm::vec3& a = mesh.vertices[mesh.indices[3 * t]];
        const glm::vec3& b = mesh.vertices[mesh.indices[3 * t + 1]];
        const glm::vec3& c = mesh.vertices[mesh.indices[3 * t + 2]];
        const double area = 0.5 * std::abs((double(b.x) - a.x) * (double(c.y) - a.y) -
                                           (double(c.x) - a.x) * (double(b.y) - a.y));
        // For a 2 by 1 rectangle half is 1, so a triangle that repeats a corner has area 0 and is
        // refused. The tolerance scales with the rectangle's area.
        if (std::abs(area - half) > 1e-6 * half) return false;
        for (int k = 0; k < 3; ++k) used |= 1u << mesh.indices[3 * t + k];
    }
    return used == 15u;
}
}  // namespace

void MeshRenderer::Prepare(const RenderContext& context, DrawParts& parts) {
    MeshFilter* filter = Filter();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return;
    const Mesh& mesh = *filter->mesh;
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    DrawPart part;
    part.id = GetInstanceID();
    RectInt inside;
    part.screen = PixelsOf(context, m, mesh.vertices.data(), mesh.vertices.size(), &inside);
    // A mesh with no pixels on screen adds no part and skips the cost of hashing its vertices.
    if (part.screen.Empty()) return;
    DrawKey key;
    key.Add(m);
    key.AddAll(mesh.vertices);
    key.AddAll(mesh.colors);
    for (const auto& uv : mesh.uv) key.AddAll(uv);
    key.AddAll(mesh.indices);
    // One material showing one texture on an affine mesh (the painting on its plane): its
    // changed texels are followed where they land.
    const Material* only = materials.size() == 1 ? materials.front().get() : nullptr;
    // main is non-null only when there is exactly one material, so the code below can use that
    // material without another test. Clamp matters because a repeating texture could show one
    // texel in several places.
    const std::shared_ptr<Texture> main = only ? only->MainTexture() : nullptr;
    const bool placed =
        main && main->wrapMode == WrapMode::Clamp && !mesh.uv[0].empty() &&
        PlaceTexels(context, m, mesh.vertices.data(), mesh.uv[0].data(), mesh.vertices.size(),
                    only->GetTextureScaleOffset(Material::MainTexID()), main->Width(),
                    main->Height(), part.texelToScreen);
    key.Add(materials.size());
    for (const auto& material : materials) {
        key.Add(material.get());
        if (material) material->AddTo(key, placed ? main.get() : nullptr);
    }
    part.key = key.Value();
    if (placed) {
        part.texture = main.get();
        part.textureId = main->GetInstanceID();
        part.textureVersion = main->Version();
    }
    // An opaque shader over an unrotated rectangle hides whatever lies beneath it.
    if (only && only->GetShader() && only->GetShader()->PaintsOpaque() &&
        IsScreenRect(context, m, mesh))
        part.cover = inside;
    parts.Add(part);
}

void MeshRenderer::Draw(const RenderContext& context) {
    MeshFilter* filter = Filter();
    if (!filter || !filter->mesh) return;
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    for (const auto& material : materials)
        if (material) Graphics::DrawMeshNow(*filter->mesh, m, *material, context);
}

}  // namespace engine

/*
 * Brings one UI element's mesh, material and model matrix up to date, reports the pixels it
 * touches, and draws it. Prepare must run before Draw: it decides whether there is anything to
 * draw and stores the mesh and matrix that Draw then uses unchanged. Subclasses supply geometry
 * and colour through virtual calls made from Prepare, and may take over the drawing from Draw. The
 * pointer test here uses the rectangle alone, so it needs neither the mesh nor Prepare.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas: one found higher up replaces the last, so
    // nested canvases yield the outermost.
    for (Transform* t = transform(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

std::shared_ptr<const Shader> Graphic::GetShader() const {
    static std::shared_ptr<const Shader> shader = Shader::Find("UI/Image");
    return shader;
}

void Graphic::Prepare(const RenderContext& context, float alpha, float pixelScale,
                      DrawParts* parts) {
    prepared = false;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = MaterialColor();
    // With a material alpha of 0.8, groups at 0.5 and rendererAlpha 1 the result is 0.4. At 0 the
    // return comes before ContentChanged, so a change made while hidden is picked up at the next
    // visible Prepare.
    c.a *= alpha * rendererAlpha;
    if (c.a <= 0.0f) return;
    Rect r = rt->rect();
    // ContentChanged runs every time so that the subclass keeps its copy current.
    bool changed = ContentChanged();
    if (changed || dirty || !(r == builtRect) || pixelScale != builtScale) {
        // BuildMesh must start from an emptied mesh, since helpers such as AddQuad append.
        mesh.vertices.clear();
        for (auto& channel : mesh.uv) channel.clear();
        mesh.colors.clear();
        mesh.indices.clear();
        BuildMesh(mesh, r, pixelScale);
        builtRect = r;
        builtScale = pixelScale;
        dirty = false;
        ++rebuilds;
    }
    if (mesh.indices.empty()) return;
    auto shader = GetShader();
    if (!shader) return;
    if (!material)
        material = std::make_unique<Material>(shader, name);
    else if (material->GetShader() != shader)
        material->SetShader(shader);  // an image got (or lost) its sprite
    BindMaterial(*material);
    material->SetMainColor(c);
    preparedModel = rt->LocalToWorldMatrix();
    PrepareOwnWay(context, preparedModel, *material);
    prepared = true;
    if (!parts) return;

    const Rect area = DrawnArea();
    const glm::vec3 corners[4] = {{area.xMin(), area.yMin(), 0},
                                  {area.xMax(), area.yMin(), 0},
                                  {area.xMax(), area.yMax(), 0},
                                  {area.xMin(), area.yMax(), 0}};
    DrawPart part;
    part.id = GetInstanceID();
    RectInt inside;
    part.screen = PixelsOf(context, preparedModel, corners, 4, &inside);
    // prepared stays true here: Draw still issues the mesh, only no part is reported.
    if (part.screen.Empty()) return;
    DrawKey key;
    key.Add(preparedModel);
    // The rebuild count stands in for the mesh's contents, so the vertices need not be fed to the
    // key.
    key.Add(rebuilds);
    key.Add(pixelScale);
    material->AddTo(key);
    AddToKey(key);
    part.key = key.Value();
    // cover is set only when a lone quad, aligned with the screen, fills its whole bounds: a
    // rotated one would leave corners open, and alpha below 1 would let what lies beneath show.
    if (c.a >= 1.0f && mesh.vertices.size() == 4 && OpaqueAtFullAlpha() &&
        IsScreenAligned(context, preparedModel)) {
        const Rect quad = MeshArea(mesh);
        const glm::vec3 q[4] = {{quad.xMin(), quad.yMin(), 0},
                                {quad.xMax(), quad.yMin(), 0},
                                {quad.xMax(), quad.yMax(), 0},
                                {quad.xMin(), quad.yMax(), 0}};
        PixelsOf(context, preparedModel, q, 4, &part.cover);
    }
    parts->Add(part);
}

void Graphic::Draw(const RenderContext& context) {
    if (!prepared || !material) return;
    if (DrawOwnWay(context, preparedModel, *material)) return;
    Graphics::DrawMeshNow(mesh, preparedModel, *material, context);
}

void Graphic::Render(const RenderContext& context, float alpha, float pixelScale) {
    Prepare(context, alpha, pixelScale, nullptr);
    Draw(context);
}

Rect Graphic::MeshArea(const Mesh& m) {
    if (m.vertices.empty()) return {};
    float x0 = m.vertices[0].x, x1 = x0, y0 = m.vertices[0].y, y1 = y0;
    for (const glm::vec3& v : m.vertices) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Graphic::DrawnArea() const {
    return MeshArea(mesh);
}

void Graphic::AddQuad(Mesh& mesh, const Rect& a, const Rect& uv) {
    // Indices start after the vertices already there: for a second quad base is 4, giving the
    // triangles 4, 5, 6 and 4, 6, 7.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a.x, a.y, 0});
    mesh.vertices.push_back({a.x, a.yMax(), 0});
    mesh.vertices.push_back({a.xMax(), a.yMax(), 0});
    mesh.vertices.push_back({a.xMax(), a.y, 0});
    auto& t = mesh.uv[0];
    t.push_back({uv.x, uv.y});
    t.push_back({uv.x, uv.yMax()});
    t.push_back({uv.xMax(), uv.yMax()});
    t.push_back({uv.xMax(), uv.y});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace engine

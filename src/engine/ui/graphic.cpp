#include "engine/ui/graphic.h"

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

void Graphic::Render(const RenderContext& context, float alpha, float pixelScale) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = MaterialColor();
    c.a *= alpha * rendererAlpha;
    if (c.a <= 0.0f) return;
    Rect r = rt->rect();
    // ContentChanged runs every time so that the subclass keeps its copy current.
    bool changed = ContentChanged();
    if (changed || dirty || !(r == builtRect) || pixelScale != builtScale) {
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
    const glm::mat4& model = rt->LocalToWorldMatrix();
    if (DrawOwnWay(context, model, *material)) return;
    Graphics::DrawMeshNow(mesh, model, *material, context);
}

void Graphic::AddQuad(Mesh& mesh, const Rect& a, const Rect& uv) {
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

/*
 * Builds and resizes the two textured planes of the page: the back layer, whose render texture
 * holds the painting, and the outline layer, which shows the canvas's outline texture. Init stores
 * the canvas pointer before anything else because the size methods read it. UpdateMeshSize creates
 * new meshes, while SetNewSize adapts the existing ones. The back layer also computes the matrices
 * with which command lists draw into its texture.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/scene2d/mesh_filter.h"
#include "engine/scene2d/mesh_renderer.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/outline_layer_controller.h"
#include "tintwork/utils/go_util.h"
#include "tintwork/utils/texture_util.h"

namespace Tintwork::Controllers {

using Utils::GOUtil;
using Utils::TextureUtil;

std::shared_ptr<engine::Mesh> MakePlaneMesh(float width, float height, const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Both triangles share the diagonal from corner 0 to corner 2 and wind clockwise when x points
    // right and y points up. Reversing the order would flip the side the plane faces.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    ResizePlaneMesh(*mesh, width, height);
    return mesh;
}

void ResizePlaneMesh(engine::Mesh& mesh, float width, float height) {
    const float w = width / 2, h = height / 2;
    // Replaces positions only, so the corner order must keep matching the UVs and triangles set in
    // MakePlaneMesh. A plane of 1024 by 768 gets corners at x = ±512 and y = ±384, centred on the
    // object.
    mesh.SetVertices({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
}

namespace {
// The built-in materials of the back layer: "Unlit" for an opaque background, and
// "UnlitTransparent" when the background colour lets what is behind show through.
std::shared_ptr<engine::Material> BuiltInMaterial(bool transparent) {
    if (transparent)
        return std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"),
                                                  "UnlitTransparent");
    return std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"), "Unlit");
}
}  // namespace

// ---------------------------------------------------------------- back layer

void BackLayerController::Init(CanvasController& tintworkCanvas) {
    canvas = &tintworkCanvas;
    UpdateMeshSize();
}

engine::MeshFilter* BackLayerController::meshFilter() {
    return GOUtil::GetOrAddComponent<engine::MeshFilter>(*gameObject());
}
engine::MeshRenderer* BackLayerController::Renderer() {
    return GOUtil::GetOrAddComponent<engine::MeshRenderer>(*gameObject());
}

// Only looks the filter up and never adds one, unlike meshFilter(), so the result can be null.
std::shared_ptr<engine::Mesh> BackLayerController::Mesh() const {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

void BackLayerController::UpdateMeshSize() {
    const glm::vec2 size = canvas->RenderTextureSize;
    meshFilter()->mesh = MakePlaneMesh(size.x, size.y, "BackLayer plane");
    engine::MeshRenderer* renderer = Renderer();
    std::shared_ptr<engine::Material> material = canvas->BgMaterial();
    // The canvas's own material takes precedence. Without one, the background alpha decides: 0.5
    // gives the transparent material, 1.0 the opaque one.
    if (!material) material = BuiltInMaterial(canvas->defaultBgColor.a < 1.0f);
    renderer->SetMaterial(material);
    RenderTexture =
        TextureUtil::SetupRenderTextureOnMaterial(*material, size.x, size.y, "back layer");
    // The matrices use the canvas size, whereas mesh and texture use RenderTextureSize. Drawing
    // coordinates thus stay in canvas units whatever the texture's resolution.
    InitMatrices(canvas->Size());
}

void BackLayerController::SetNewSize() {
    const glm::vec2 size = canvas->RenderTextureSize;
    RenderTexture =
        TextureUtil::UpdateRenderTextureSize(RenderTexture, size.x, size.y, "backLayer");
    // The resize call may return a different texture, so the material is pointed at the result.
    if (auto material = Renderer()->material()) material->SetMainTexture(RenderTexture);
    if (auto mesh = Mesh()) ResizePlaneMesh(*mesh, size.x, size.y);
    InitMatrices(canvas->Size());
}

void BackLayerController::InitMatrices(glm::vec2 size) {
    const glm::vec2 half = size / 2.0f;
    constexpr float kNear = -100, kFar = 100;
    // The engine's orthographic convention: x and y onto -1..1, view depth forward (+z) from
    // near onto -1 to far onto +1.
    glm::mat4 p(1.0f);
    // glm indexes the column first. For a canvas of 800 by 600, half is (400, 300), so x = 400
    // maps to 1 and y = -300 to -1.
    p[0][0] = 1.0f / half.x;
    p[1][1] = 1.0f / half.y;
    p[2][2] = 2.0f / (kFar - kNear);
    // With near and far at -100 and 100 this offset is zero and the depth scale is 0.01, so a view
    // depth of 50 lands on 0.5.
    p[3][2] = -(kFar + kNear) / (kFar - kNear);
    projectionMatrix = p;
    // Read once here, so the matrix reflects the object's transform at the time of this call and
    // does not follow later movement.
    viewMatrix = transform()->WorldToLocalMatrix();
}

void BackLayerController::BlitTo(const std::shared_ptr<engine::RenderTexture>& target) const {
    if (RenderTexture && target) engine::Graphics::Blit(RenderTexture, target);
}

void BackLayerController::BlitFrom(const std::shared_ptr<engine::Texture>& source) {
    if (RenderTexture && source) engine::Graphics::Blit(source, RenderTexture);
}

void BackLayerController::Clear() {
    if (!RenderTexture || !canvas) return;
    engine::CommandBuffer commands("BackLayer clear");
    Canvas::Configs::TexturePtr start;
    // A page with a start texture returns to that picture; otherwise the painting is filled with
    // the default background colour.
    if (Canvas::Configs::Extensions::HasStartTexture(canvas->PageConfig().get(), start)) {
        commands.Blit(start, RenderTexture);
    } else {
        // The clear acts on the current target, so the target has to be set first.
        commands.SetRenderTarget(RenderTexture);
        commands.ClearRenderTarget(canvas->defaultBgColor);
    }
    engine::Graphics::ExecuteCommandBuffer(commands);
}

// Returns a new list already aimed at the painting. It is set up with the matrices and texture of
// this moment, so a list made before SetNewSize does not match the resized layer.
std::shared_ptr<engine::CommandBuffer> BackLayerController::CreateCommandBuffer() const {
    auto commands = std::make_shared<engine::CommandBuffer>("BackLayer commandBuffer");
    commands->SetViewProjectionMatrices(viewMatrix, projectionMatrix);
    commands->SetRenderTarget(RenderTexture);
    return commands;
}

// ---------------------------------------------------------------- outline layer

void OutlineLayerController::Init(CanvasController& c) {
    canvas = &c;
    UpdateMeshSize();
}

void OutlineLayerController::UpdateMeshSize() {
    // The plane takes the canvas's width and height, not the render texture's size as the back
    // layer does.
    GOUtil::GetOrAddComponent<engine::MeshFilter>(*gameObject())->mesh = MakePlaneMesh(
        static_cast<float>(canvas->Width()), static_cast<float>(canvas->Height()), "Outline plane");
    material =
        std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"), "Outline");
    material->SetMainTexture(canvas->outlineTexture);
    GOUtil::GetOrAddComponent<engine::MeshRenderer>(*gameObject())->SetMaterial(material);
}

void OutlineLayerController::SetNewSize() {
    auto* filter = GOUtil::GetOrAddComponent<engine::MeshFilter>(*gameObject());
    if (filter->mesh)
        ResizePlaneMesh(*filter->mesh, static_cast<float>(canvas->Width()),
                        static_cast<float>(canvas->Height()));
    // Assigned again because the canvas may hold another outline texture since the material was
    // made.
    if (material) material->SetMainTexture(canvas->outlineTexture);
}

}  // namespace Tintwork::Controllers

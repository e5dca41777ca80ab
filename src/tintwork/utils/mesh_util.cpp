/*
 * Builds the rectangle a swatch is drawn with and rewrites its sizes, colours and canvas
 * coordinates. CreatePlaneMesh fills each array once; the Change and Update methods then replace
 * one array each and leave the others as they were. The arrays run in parallel, so the corner
 * order of SetRectVertexPositions binds the texture coordinates, the indices and UpdateMeshUV2
 * alike.
 */
#include "tintwork/utils/mesh_util.h"

#include <cmath>

namespace Tintwork::Utils {

namespace {
constexpr int kVertices = 6;
}

void MeshUtil::SetRectVertexPositions(glm::vec3* v, float w, float h) {
    // Centred on the origin. For w = 4 and h = 2 the vertices are (-2, -1), (-2, 1), (2, -1), then
    // (2, -1), (2, 1), (-2, 1).
    glm::vec3 p{-w / 2, -h / 2, 0};
    v[0] = p;
    p.y += h;
    v[1] = p;
    p.x += w;
    p.y -= h;
    v[2] = p;
    v[3] = p;
    p.y += h;
    v[4] = p;
    p.x -= w;
    v[5] = p;
}

void MeshUtil::SetRectVertexColors(engine::Color* colors, const engine::Color& color) {
    for (int i = 0; i < kVertices; ++i) colors[i] = color;
}

void MeshUtil::SetCoords(glm::vec2& vec, glm::vec2 position, float xOffset, float yOffset,
                         float sinAlfa, float cosAlfa) {
    // Turns the offset counterclockwise before moving it: (1, 0) at 90 degrees becomes (0, 1).
    vec = position +
          glm::vec2(xOffset * cosAlfa - yOffset * sinAlfa, xOffset * sinAlfa + yOffset * cosAlfa);
}

std::shared_ptr<engine::Mesh> MeshUtil::CreatePlaneMesh(float width, float height) {
    auto mesh = std::make_shared<engine::Mesh>("Swatch");
    mesh->vertices.resize(kVertices);
    SetRectVertexPositions(mesh->vertices.data(), width, height);
    mesh->uv[0] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->uv[1].assign(kVertices, glm::vec2(0));
    mesh->uv[3].assign(kVertices, glm::vec2(0));
    mesh->colors.assign(kVertices, engine::Color::White());
    // 5 comes before 4 so that both triangles wind the same way, clockwise with y up.
    mesh->indices = {0, 1, 2, 3, 5, 4};
    mesh->MarkDynamic();
    return mesh;
}

void MeshUtil::ChangeMeshSize(engine::Mesh& mesh, float width, float height) {
    mesh.vertices.resize(kVertices);
    SetRectVertexPositions(mesh.vertices.data(), width, height);
}

void MeshUtil::ChangeMeshColor(engine::Mesh& mesh, const engine::Color& color) {
    mesh.colors.resize(kVertices);
    SetRectVertexColors(mesh.colors.data(), color);
}

void MeshUtil::UpdateMeshUV2(engine::Mesh& mesh, float swatchWidth, float swatchHeight,
                             glm::vec2 swatchPosition, float rotation, float canvasWidth,
                             float canvasHeight, glm::vec2 canvasPosition) {
    const float a = rotation * (3.14159265358979f / 180.0f);
    const float s = std::sin(a), c = std::cos(a);
    const float hw = swatchWidth / 2, hh = swatchHeight / 2;
    const glm::vec2 corners[kVertices] = {{-hw, -hh}, {-hw, hh}, {hw, -hh},
                                          {hw, -hh},  {hw, hh},  {-hw, hh}};
    auto& uv = mesh.uv[1];
    uv.resize(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        glm::vec2 p;
        SetCoords(p, swatchPosition, corners[i].x, corners[i].y, s, c);
        // canvasPosition is the canvas's centre and maps to 0.5: on a canvas 200 wide centred at
        // 0, x = 50 gives 0.75. Corners beyond the canvas fall outside 0..1. The canvas sizes are
        // divisors and must not be 0.
        uv[i] = {(p.x - canvasPosition.x) / canvasWidth + 0.5f,
                 (p.y - canvasPosition.y) / canvasHeight + 0.5f};
    }
}

void MeshUtil::UpdateMeshUV3(engine::Mesh& mesh, glm::vec2 uv) {
    mesh.uv[3].assign(kVertices, uv);
}

}  // namespace Tintwork::Utils

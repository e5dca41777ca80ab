#pragma once
// The swatch plane: six unshared vertices, two triangles, texture coordinates 0..1 in channel
// 0, the canvas coordinates of each corner in channel 1 and those of the stroke's first
// point in channel 3.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace Tintwork::Utils {

class MeshUtil {
  public:
    static std::shared_ptr<engine::Mesh> CreatePlaneMesh(float width, float height);
    static std::shared_ptr<engine::Mesh> CreatePlaneMesh(glm::vec2 size) {
        return CreatePlaneMesh(size.x, size.y);
    }
    // The three below write into the mesh's arrays in place, so a lent mesh is reshaped
    // without allocating.
    static void ChangeMeshSize(engine::Mesh& mesh, float width, float height);
    static void ChangeMeshColor(engine::Mesh& mesh, const engine::Color& color);
    static void UpdateMeshUV2(engine::Mesh& mesh, float swatchWidth, float swatchHeight,
                              glm::vec2 swatchPosition, float rotation, float canvasWidth,
                              float canvasHeight, glm::vec2 canvasPosition);
    static void UpdateMeshUV3(engine::Mesh& mesh, glm::vec2 uv);

    static void SetRectVertexPositions(glm::vec3* vertices, float width, float height);
    static void SetRectVertexColors(engine::Color* colors, const engine::Color& color);
    static void SetCoords(glm::vec2& vec, glm::vec2 position, float xOffset, float yOffset,
                          float sinAlfa, float cosAlfa);
};

}  // namespace Tintwork::Utils

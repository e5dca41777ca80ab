#pragma once
// Triangles to draw: positions, optional per-vertex colours (white when absent), up to four
// texture-coordinate channels (zero when absent) and a triangle index list.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"

namespace engine {

class Mesh : public Object {
  public:
    static constexpr int kUVChannels = 4;

    Mesh();
    explicit Mesh(std::string name);

    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::array<std::vector<glm::vec2>, kUVChannels> uv;
    std::vector<uint32_t> indices;  // three per triangle

    void SetVertices(std::vector<glm::vec3> v) { vertices = std::move(v); }
    void SetColors(std::vector<Color> c) { colors = std::move(c); }
    void SetUVs(int channel, std::vector<glm::vec2> values);  // channel outside 0..3 is ignored
    void SetTriangles(std::vector<uint32_t> triangleIndices) {
        indices = std::move(triangleIndices);
    }

    // A hint that the mesh changes every frame; it changes no result.
    void MarkDynamic() { dynamic = true; }
    bool IsDynamic() const { return dynamic; }
    void Clear();  // drops all vertex data and indices

    // False when an index points past the vertices, the index count is not a multiple of 3,
    // or a present colour/uv array differs in length from the vertices. The rasteriser draws
    // nothing from such a mesh and logs "Mesh: invalid vertex data (<name>)".
    bool IsValid() const;

  private:
    bool dynamic = false;
};

}  // namespace engine

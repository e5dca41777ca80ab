/*
 * Fills and empties a mesh's arrays and checks that they fit together. Setters take arrays of any
 * length, so a mismatch shows only in IsValid.
 */
#include "engine/render/mesh.h"

namespace engine {

Mesh::Mesh() = default;
Mesh::Mesh(std::string meshName) : Object(std::move(meshName)) {}

void Mesh::SetUVs(int channel, std::vector<glm::vec2> values) {
    if (channel < 0 || channel >= kUVChannels) return;
    uv[static_cast<size_t>(channel)] = std::move(values);
}

// The name and the dynamic hint stay.
void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    for (auto& channel : uv) channel.clear();
    indices.clear();
}

// An empty mesh passes, as do absent colours and uvs.
bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (const auto& channel : uv)
        if (!channel.empty() && channel.size() != vertices.size()) return false;
    for (uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

}  // namespace engine

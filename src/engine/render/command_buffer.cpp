/*
 * Each call only appends one entry to the list, moving shared pointers in and checking nothing, so
 * a null mesh, material or target is recorded as it is and gets its meaning when
 * Graphics::ExecuteCommandBuffer visits the entries in the order they were recorded.
 */
#include "engine/render/command_buffer.h"

namespace engine {

void CommandBuffer::SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection) {
    commands.emplace_back(SetMatrices{view, projection});
}

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    commands.emplace_back(SetTarget{std::move(target)});
}

void CommandBuffer::ClearRenderTarget(Color color) {
    commands.emplace_back(ClearTarget{color});
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix,
                             std::shared_ptr<Material> material) {
    commands.emplace_back(Draw{std::move(mesh), matrix, std::move(material)});
}

void CommandBuffer::Blit(std::shared_ptr<Texture> src, std::shared_ptr<RenderTexture> dst,
                         std::shared_ptr<Material> material) {
    commands.emplace_back(BlitCopy{std::move(src), std::move(dst), std::move(material)});
}

}  // namespace engine

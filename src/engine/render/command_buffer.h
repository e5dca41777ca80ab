#pragma once
// A recorded list of drawing commands, run later by Graphics::ExecuteCommandBuffer (at once)
// or by a camera after everything it draws. Commands hold shared ownership of what they use,
// so a list stays valid however long it is kept.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace engine {

class CommandBuffer {
  public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name(std::move(name)) {}

    std::string name;

    void SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection);
    // Empty target: the target the list started with (the camera's, or the active one).
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    // Clears colour only (there is no depth buffer to clear).
    void ClearRenderTarget(Color color);
    void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix,
                  std::shared_ptr<Material> material);
    // Copies src into dst scaled to fill it; with a material, draws a full-target quad through
    // it with src as "_MainTex". Empty dst: the current target. Afterwards dst is the current
    // target (later draws of the list go there).
    void Blit(std::shared_ptr<Texture> src, std::shared_ptr<RenderTexture> dst,
              std::shared_ptr<Material> material = nullptr);

    void Clear() { commands.clear(); }
    size_t Size() const { return commands.size(); }
    bool Empty() const { return commands.empty(); }

    struct SetMatrices {
        glm::mat4 view, projection;
    };
    struct SetTarget {
        std::shared_ptr<RenderTexture> target;
    };
    struct ClearTarget {
        Color color;
    };
    struct Draw {
        std::shared_ptr<Mesh> mesh;
        glm::mat4 matrix;
        std::shared_ptr<Material> material;
    };
    struct BlitCopy {
        std::shared_ptr<Texture> src;
        std::shared_ptr<RenderTexture> dst;
        std::shared_ptr<Material> material;
    };
    using Command = std::variant<SetMatrices, SetTarget, ClearTarget, Draw, BlitCopy>;
    const std::vector<Command>& Commands() const { return commands; }

  private:
    std::vector<Command> commands;
};

}  // namespace engine

#pragma once
// Draws the mesh of the MeshFilter on its object at the object's transform, once through each
// material in order (a second material is a second pass over the same triangles).
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene2d/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
  public:
    std::vector<std::shared_ptr<Material>> materials;

    std::shared_ptr<Material> material() const {
        return materials.empty() ? nullptr : materials.front();
    }
    void SetMaterial(std::shared_ptr<Material> m);  // replaces the list with this one

    Bounds GetBounds() const override;
    void Prepare(const RenderContext& context, DrawParts& parts) override;
    void Draw(const RenderContext& context) override;

  private:
    MeshFilter* Filter() const;
};

}  // namespace engine

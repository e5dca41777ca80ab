#pragma once
// A capsule: a box `size` long with round ends along `direction`. When the size is no longer
// than it is wide, it is a circle.
#include "engine/physics/collider2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  public:
    glm::vec2 size() const { return capsuleSize; }
    void SetSize(glm::vec2 value);
    CapsuleDirection2D direction() const { return capsuleDirection; }
    void SetDirection(CapsuleDirection2D value);

  protected:
    void BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) override;

  private:
    glm::vec2 capsuleSize{0.5f, 1.0f};
    CapsuleDirection2D capsuleDirection = CapsuleDirection2D::Vertical;
};

}  // namespace engine

#pragma once
// A box, `size` wide and high before the Transform's scale, centred on the offset.
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size() const { return boxSize; }
    void SetSize(glm::vec2 value);

  protected:
    void BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) override;

  private:
    glm::vec2 boxSize{1.0f};
};

}  // namespace engine

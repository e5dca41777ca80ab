#pragma once
// A circle of `radius` around the offset; the larger of the Transform's x and y scales
// scales it.
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return circleRadius; }
    void SetRadius(float value);

  protected:
    void BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) override;

  private:
    float circleRadius = 0.5f;
};

}  // namespace engine

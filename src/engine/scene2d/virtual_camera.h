#pragma once
// A view that a CameraBrain can hand to its real camera: a position (its own object's, or
// the followed transform's plus an offset) and a lens size. The live virtual camera is the
// enabled one of highest priority; on a tie, the one most recently enabled or given a new
// priority.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

class VirtualCamera : public Component {
  public:
    int priority = 10;
    float orthographicSize = 5;  // the lens
    // When set, the view sits at the followed transform's position plus followOffset.
    Ref<Transform> follow;
    glm::vec3 followOffset{0, 0, -10};

    glm::vec3 ViewPosition() const;

    // Enabled virtual cameras of active objects.
    static const std::vector<VirtualCamera*>& All() { return registry(); }
    // The live one (null when none is enabled); also notices priority changes for the ties.
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

  private:
    int seenPriority = 0;
    uint64_t stamp = 0;
    static uint64_t& nextStamp();
    static std::vector<VirtualCamera*>& registry();
};

}  // namespace engine

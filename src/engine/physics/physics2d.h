#pragma once
// Queries and settings of the 2D physics of the active scene (and of the objects kept
// across scene loads).
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static constexpr int AllLayers = -1;

    // One setting for every scene's world (default (0, -9.81)).
    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 g);

    // Every enabled, simulated collider (triggers too) that overlaps the circle, each once,
    // whose object's layer is in `layerMask`.
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 point, float radius,
                                                     int layerMask = AllLayers);
    static Collider2D* OverlapCircle(glm::vec2 point, float radius, int layerMask = AllLayers);
    // The nearest collider along the ray (up to `distance`).
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 1e6f,
                                int layerMask = AllLayers);
};

}  // namespace engine

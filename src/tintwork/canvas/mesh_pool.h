#pragma once
// Lends a swatch mesh per stamp for the frame it is lent in. Meshes lent in earlier frames go
// back to the free queue the next time a mesh is asked for, so a long stroke reuses the same
// few meshes and allocates nothing once warm.
#include <deque>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/mesh.h"

namespace Tintwork::Tools {
class BrushContext;
class Point;
}  // namespace Tintwork::Tools

namespace Tintwork::Canvas {

class MeshPool {
  public:
    static constexpr int InitPoolSize = 100;
    static constexpr int MeshFrameLifeTime = 1;

    // The pool, made on first use (with InitPoolSize meshes).
    static MeshPool* Instance();
    // Drops the pool (the application finished).
    static void Destroy();

    std::shared_ptr<engine::Mesh> GetMesh(const Tools::BrushContext& context,
                                          const Tools::Point& point, glm::vec2 firstPointUv);
    // Returns the meshes lent in frames at least MeshFrameLifeTime before `frame`.
    void RelaseMeshes(int64_t frame);

    size_t FreeCount() const { return meshPool.size() - freeHead; }
    int64_t MeshesCreated() const { return created; }

  private:
    void FillInitialPool();

    // Meshes lent, by the frame they were lent in (oldest first); a flat list so that a new
    // frame's entry reuses an emptied one instead of allocating.
    std::vector<std::pair<int64_t, std::vector<std::shared_ptr<engine::Mesh>>>>
        fetchedMeshesByFrameId;
    std::vector<std::vector<std::shared_ptr<engine::Mesh>>>
        spareLists;  // emptied lists, capacity kept
    // Free meshes, oldest first from `freeHead` on (a flat queue: no allocation per use).
    std::vector<std::shared_ptr<engine::Mesh>> meshPool;
    size_t freeHead = 0;
    int64_t lastReleaseFrame = -1;
    int64_t created = 0;
};

}  // namespace Tintwork::Canvas

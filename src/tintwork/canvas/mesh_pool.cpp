/*
 * Hands out plane meshes for brush stamps and takes them back by frame number. GetMesh releases
 * older loans at its first call in a frame, then takes a mesh from the front of the free queue or
 * makes one, and files it under the current frame. RelaseMeshes returns those meshes to the back
 * of the queue. The pool itself hangs on the brush state, and a mutex covers its making and
 * dropping, not the lending.
 */
#include "tintwork/canvas/mesh_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/stroke_canvas.h"
#include "tintwork/utils/mesh_util.h"

namespace Tintwork::Canvas {

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

MeshPool* MeshPool::Instance() {
    Tools::BrushState& state = Tools::GetBrushState();
    std::lock_guard<std::mutex> guard(Lock());
    if (!state.meshPool) {
        state.meshPool = std::make_unique<MeshPool>();
        state.meshPool->FillInitialPool();
    }
    return state.meshPool.get();
}

// Pointers got from Instance are dead after this; the next Instance call builds a new, refilled
// pool.
void MeshPool::Destroy() {
    std::lock_guard<std::mutex> guard(Lock());
    Tools::GetBrushState().meshPool.reset();
}

void MeshPool::FillInitialPool() {
    for (int i = 0; i < InitPoolSize; ++i)
        meshPool.push_back(Utils::MeshUtil::CreatePlaneMesh(1, 1));
    created += InitPoolSize;
}

void MeshPool::RelaseMeshes(int64_t frame) {
    lastReleaseFrame = frame;
    // With 100 slots and 30 handed out, the 30 emptied slots go and 70 remain before returned
    // meshes are added.
    if (freeHead > 0) {  // drop the handed-out front, so the queue never outgrows the pool
        meshPool.erase(meshPool.begin(), meshPool.begin() + static_cast<ptrdiff_t>(freeHead));
        freeHead = 0;
    }
    size_t released = 0;
    for (auto& [lentIn, meshes] : fetchedMeshesByFrameId) {
        // Lent MeshFrameLifeTime frames ago or earlier (a clock set back counts as earlier).
        if (frame >= lentIn && frame - lentIn < MeshFrameLifeTime) break;
        for (auto& mesh : meshes) meshPool.push_back(std::move(mesh));
        meshes.clear();
        ++released;
    }
    // Released entries move to the back (their lists keep their capacity) and are cut off.
    std::rotate(fetchedMeshesByFrameId.begin(),
                fetchedMeshesByFrameId.begin() + static_cast<ptrdiff_t>(released),
                fetchedMeshesByFrameId.end());
    // For frames 8, 9, 10 with two released, the rotation gives 10, 8, 9, and the last two are
    // removed here.
    for (size_t i = 0; i < released; ++i) {
        spareLists.push_back(std::move(fetchedMeshesByFrameId.back().second));
        fetchedMeshesByFrameId.pop_back();
    }
}

std::shared_ptr<engine::Mesh> MeshPool::GetMesh(const Tools::BrushContext& context,
                                                const Tools::Point& point, glm::vec2 firstPointUv) {
    const int64_t frame = engine::Time::frameCount();
    if (frame != lastReleaseFrame) RelaseMeshes(frame);
    const Tools::Brush* brush = context.Brush();
    const glm::vec2 minSize = brush ? brush->minSize : glm::vec2(1, 1);
    // The brush's minimum is a floor on each side: size 10 at scale 0.3 gives 3, which a minimum
    // of 4 raises to 4.
    const float width = std::max(minSize.x, point.Size.x * point.Scale);
    const float height = std::max(minSize.y, point.Scale * point.Size.y);
    std::shared_ptr<engine::Mesh> mesh;
    if (freeHead < meshPool.size()) {
        mesh = std::move(meshPool[freeHead++]);
        if (freeHead == meshPool.size()) {
            meshPool.clear();  // keeps its capacity
            freeHead = 0;
        }
        Utils::MeshUtil::ChangeMeshSize(*mesh, width, height);
    } else {
        // The new mesh joins the queue once its frame has passed, so the pool grows to the busiest
        // frame's need.
        mesh = Utils::MeshUtil::CreatePlaneMesh(width, height);
        ++created;
    }
    // A reused mesh still carries its last stamp's data, so colour and both UV sets are rewritten
    // for every loan.
    Utils::MeshUtil::ChangeMeshColor(*mesh, point.PointColor.Color());
    const Tools::StrokeCanvas* canvas = context.Canvas();
    const glm::vec2 canvasSize = canvas ? canvas->Size() : glm::vec2(1, 1);
    const glm::vec2 canvasPos = canvas ? glm::vec2(canvas->WorldPosition()) : glm::vec2(0);
    Utils::MeshUtil::UpdateMeshUV2(*mesh, width, height, point.FinalPosition(), point.Rotation,
                                   canvasSize.x, canvasSize.y, canvasPos);
    Utils::MeshUtil::UpdateMeshUV3(*mesh, firstPointUv);
    if (fetchedMeshesByFrameId.empty() || fetchedMeshesByFrameId.back().first != frame) {
        std::vector<std::shared_ptr<engine::Mesh>> list;
        if (!spareLists.empty()) {
            list = std::move(spareLists.back());
            spareLists.pop_back();
        } else {
            list.reserve(150);
        }
        fetchedMeshesByFrameId.emplace_back(frame, std::move(list));
    }
    // The pool keeps its own reference and does not check whether the caller still holds one. Use
    // the mesh within this frame only; later it may be reshaped for another stamp.
    fetchedMeshesByFrameId.back().second.push_back(mesh);
    return mesh;
}

}  // namespace Tintwork::Canvas

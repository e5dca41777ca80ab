/*
 * Draws a brush's points as textured meshes, either into the canvas for good or as previews. The
 * three filters only choose options; StampPoints prepares a command buffer and DrawList fills it
 * from a point list. The buffer belongs to the shared brush state, so it is cleared before and
 * after each use.
 */
#include "tintwork/tools/filters/render/renderers.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/scene2d/camera.h"
#include "tintwork/canvas/mesh_pool.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/stroke_canvas.h"
#include "tintwork/utils/material_cache.h"

namespace Tintwork::Tools::Filters::Render {

namespace {
// Only records the stamps: the caller must run `commands` afterwards. `stamped` adds up over
// several calls, so one run can serve both point lists.
void DrawList(BrushContext& context, PointList& list, bool includeBase, const Stamping& how,
              engine::CommandBuffer& commands, Canvas::MeshPool& pool, float z, int& stamped) {
    // Oldest first, as a brush lays them: each stamp over the one before it (a stroke whose
    // colour runs along it shows no steps where one update's stamps end).
    for (auto it = list.begin(); it != list.end(); ++it) {
        Point& p = *it;
        if (!includeBase && p.IsBasePoint) continue;
        const bool ready = p.Status == PointStatus::ReadyToApply;
        if (!ready && p.Status != PointStatus::Temporary) continue;
        // A preview with nowhere to go is dropped before a material or mesh is fetched for it.
        if (!ready && !how.previewToQueue && !how.previewList) continue;
        std::shared_ptr<engine::Material> material =
            how.fromMaterialCache
                ? Utils::MaterialCache::GetMaterial(context, how.normalMaterial, how.regionMaterial)
                : p.Material;
        // Skipped before its status changes, so a ready point without a material stays
        // ReadyToApply for a later call.
        if (!material) continue;
        std::shared_ptr<engine::Mesh> mesh = pool.GetMesh(context, p, context.FirstPointUVPosition);
        const glm::vec2 pos = p.FinalPosition();
        // The rotation is multiplied in after the translation, so it reaches the vertices first
        // and the stamp turns about its own origin. At position (10, 0) with 90 degrees, vertex
        // (1, 0) lands on (10, 1).
        glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(pos.x, pos.y, z));
        if (p.Rotation != 0)
            matrix = glm::rotate(matrix, glm::radians(p.Rotation), glm::vec3(0, 0, 1));
        if (ready) {
            commands.DrawMesh(std::move(mesh), matrix, std::move(material));
            // Marked on recording, so no later pass stamps it again; this relies on StampPoints
            // running the buffer whenever `stamped` is above 0.
            p.Status = PointStatus::CopiedToCanvas;
            ++stamped;
        } else if (how.previewList) {
            // The list takes precedence over the queue when both are set. Previews keep their
            // Temporary status and are not counted.
            how.previewList->DrawMesh(std::move(mesh), matrix, std::move(material));
        } else {
            engine::Graphics::DrawMesh(std::move(mesh), matrix, std::move(material), 0);
        }
    }
}
}  // namespace

int StampPoints(BrushContext& context, const Stamping& how) {
    StrokeCanvas* canvas = context.Canvas();
    Canvas::MeshPool* pool = Canvas::MeshPool::Instance();
    if (!canvas || !pool) return 0;  // no meshes are lent while the application quits
    BrushState& state = GetBrushState();
    engine::CommandBuffer& commands = state.stampCommands;
    commands.Clear();
    // Has to follow Clear(), which would discard whatever the canvas records here, and precede the
    // stamps.
    canvas->CreateCommandBuffer(commands);
    const float z = canvas->WorldPosition().z + canvas->BrushOffset();
    int stamped = 0;
    DrawList(context, context.Points(), how.includeBasePoints, how, commands, *pool, z, stamped);
    // Recorded second, so base points are laid over the others.
    if (how.includeBasePoints)
        DrawList(context, context.BasePoints(), true, how, commands, *pool, z, stamped);
    // Previews do not depend on this run, as they were already sent to their own list or queue.
    if (stamped > 0) engine::Graphics::ExecuteCommandBuffer(commands);
    commands.Clear();  // the list holds the meshes only while it runs
    state.stampsDrawn += stamped;
    return stamped;
}

bool RenderSwatchWithPointMaterial::FilterBody(BrushContext& context) {
    // Without a source camera, Temporary points are skipped while ready ones are still stamped.
    StampPoints(context, {.previewToQueue = context.SourceInputCamera != nullptr});
    return true;
}

bool RenderSwatchCommandBuffer::FilterBody(BrushContext& context) {
    auto* view =
        context.SourceInputCamera
            ? context.SourceInputCamera->GetComponent<Controllers::ScreenCameraController>()
            : nullptr;
    StampPoints(context, {.previewList = view ? view->CommandBuffer.get() : nullptr});
    return true;
}

bool RenderSwatch::FilterBody(BrushContext& context) {
    // Each point's own material is ignored here, and previews are queued whether or not there is a
    // source camera.
    StampPoints(context, {.includeBasePoints = true,
                          .fromMaterialCache = true,
                          .normalMaterial = normalMaterial,
                          .regionMaterial = regionMaterial,
                          .previewToQueue = true});
    return true;
}

}  // namespace Tintwork::Tools::Filters::Render

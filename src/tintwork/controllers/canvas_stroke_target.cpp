/*
 * Forwards what a stroke asks of its canvas to the canvas controller, so brush code can work
 * against the StrokeCanvas interface. The getters ask the controller at each call and keep no copy
 * here. For undo, a snapshot handle is made before a group of strokes paints, recorded by the
 * caller when the group is done, then handed back and unwrapped for the undo manager.
 */
#include "tintwork/controllers/canvas_stroke_target.h"

#include "engine/core/transform.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"

namespace Tintwork::Controllers {

namespace {
// A history entry of the canvas's own kind, prepared when a group of strokes begins.
class CanvasSnapshot : public Tools::SnapshotHandle {
  public:
    explicit CanvasSnapshot(std::unique_ptr<Canvas::History::Commands::SnapshotCommand> command)
        : command(std::move(command)) {}
    void Record() override { command->Record(); }
    std::unique_ptr<Canvas::History::Commands::SnapshotCommand> command;
};
}  // namespace

glm::vec2 CanvasStrokeTarget::Size() const {
    return glm::vec2(canvas->Size());
}
glm::vec3 CanvasStrokeTarget::WorldPosition() const {
    return canvas->transform()->Position();
}
float CanvasStrokeTarget::BrushOffset() const {
    return canvas->brushOffset;
}
engine::Color CanvasStrokeTarget::DefaultBgColor() const {
    return canvas->defaultBgColor;
}
std::shared_ptr<engine::Texture> CanvasStrokeTarget::RegionTexture() const {
    return canvas->regionTexture;
}
std::shared_ptr<engine::Texture> CanvasStrokeTarget::OutlineTexture() const {
    return canvas->outlineTexture;
}

// HasStartTexture hands the texture back through its second argument. A null result means there is
// no page config or the page has no start texture.
std::shared_ptr<engine::Texture> CanvasStrokeTarget::StartTexture() const {
    Canvas::Configs::TexturePtr texture;
    if (canvas->PageConfig() &&
        Canvas::Configs::Extensions::HasStartTexture(canvas->PageConfig().get(), texture))
        return texture;
    return nullptr;
}

void CanvasStrokeTarget::CreateCommandBuffer(engine::CommandBuffer& into) const {
    // The back layer's matrices and target, written into a list the renderers keep.
    const BackLayerController* layer = canvas->BackLayer();
    // Without a back layer the list stays as it was passed in, with neither matrices nor target
    // set.
    if (!layer) return;
    into.SetViewProjectionMatrices(layer->viewMatrix, layer->projectionMatrix);
    into.SetRenderTarget(layer->RenderTexture);
}

int CanvasStrokeTarget::CanvasId() const {
    return canvas->GetInstanceID();
}

bool CanvasStrokeTarget::IsWithinInputRect(glm::vec3 worldPosition) const {
    return canvas->IsWithinInputRect(worldPosition);
}

std::unique_ptr<Tools::SnapshotHandle> CanvasStrokeTarget::NewSnapshotCommand() {
    // The command is built from references to both objects, so a missing one gives null and
    // callers must test for it.
    if (!canvas->UndoManager() || !canvas->BackLayer()) return nullptr;
    return std::make_unique<CanvasSnapshot>(
        std::make_unique<Canvas::History::Commands::SnapshotCommand>(*canvas->UndoManager(),
                                                                     *canvas->BackLayer()));
}

void CanvasStrokeTarget::AddToHistory(std::unique_ptr<Tools::SnapshotHandle> command) {
    // A handle of another kind is destroyed on return without reaching the history. For a matching
    // one the inner command is moved out, so Record must have run before this call.
    auto* snapshot = dynamic_cast<CanvasSnapshot*>(command.get());
    if (!snapshot || !canvas->UndoManager()) return;
    canvas->UndoManager()->AddNewCommandToHistory(std::move(snapshot->command));
}

void CanvasStrokeTarget::BeforeStroke() {
    // The input controller calls this before it creates the snapshot and the brush context, so
    // both are made after the rebuild is finished.
    if (canvas) canvas->FinishRebuild();
}

void CanvasStrokeTarget::StartSaveSequence() {
    canvas->SaveChangesToDiskOnNextFrame();
}

void CanvasStrokeTarget::SaveNowIfPending() {
    canvas->SaveNowIfPending();
}

}  // namespace Tintwork::Controllers

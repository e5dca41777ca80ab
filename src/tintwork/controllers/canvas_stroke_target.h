#pragma once
// The canvas controller as strokes see it: its painting, page maps, input box, history and
// save. One per canvas; the input controller hands it to every brush context.
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Controllers {

class CanvasController;

class CanvasStrokeTarget : public Tools::StrokeCanvas {
  public:
    explicit CanvasStrokeTarget(CanvasController* canvas) : canvas(canvas) {}

    glm::vec2 Size() const override;
    glm::vec3 WorldPosition() const override;
    float BrushOffset() const override;
    engine::Color DefaultBgColor() const override;
    std::shared_ptr<engine::Texture> RegionTexture() const override;
    std::shared_ptr<engine::Texture> OutlineTexture() const override;
    std::shared_ptr<engine::Texture> StartTexture() const override;
    void CreateCommandBuffer(engine::CommandBuffer& into) const override;
    int CanvasId() const override;
    bool IsWithinInputRect(glm::vec3 worldPosition) const override;
    std::unique_ptr<Tools::SnapshotHandle> NewSnapshotCommand() override;
    void AddToHistory(std::unique_ptr<Tools::SnapshotHandle> command) override;
    void BeforeStroke() override;
    void StartSaveSequence() override;
    void SaveNowIfPending() override;

    CanvasController* Controller() const { return canvas; }

  private:
    CanvasController* canvas;
};

}  // namespace Tintwork::Controllers

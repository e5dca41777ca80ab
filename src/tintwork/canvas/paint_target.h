#pragma once
// A canvas made of one render target: the painting, its page maps and a history of painting
// copies. Strokes, tests and benchmarks paint on it without a scene.
#include <memory>
#include <vector>

#include "engine/render/render_texture.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Canvas {

class PaintTarget : public Tools::StrokeCanvas {
  public:
    PaintTarget(int width, int height, glm::vec3 position = {0, 0, 0},
                engine::Color background = engine::Color::White());

    std::shared_ptr<engine::RenderTexture> painting;
    glm::vec3 position;
    engine::Color background;
    std::shared_ptr<engine::Texture> regions, outline, start;

    glm::vec2 Size() const override;
    glm::vec3 WorldPosition() const override { return position; }
    engine::Color DefaultBgColor() const override { return background; }
    std::shared_ptr<engine::Texture> RegionTexture() const override { return regions; }
    std::shared_ptr<engine::Texture> OutlineTexture() const override { return outline; }
    std::shared_ptr<engine::Texture> StartTexture() const override { return start; }
    void CreateCommandBuffer(engine::CommandBuffer& into) const override;
    // The page and `inputMargin` around it, boundary included.
    bool IsWithinInputRect(glm::vec3 worldPosition) const override;
    float inputMargin = 0;
    int CanvasId() const override { return painting->GetInstanceID(); }

    std::unique_ptr<Tools::SnapshotHandle> NewSnapshotCommand() override;
    void AddToHistory(std::unique_ptr<Tools::SnapshotHandle> command) override;
    void StartSaveSequence() override { ++saves; }

    // The recorded paintings, oldest first, and how many saves were started.
    std::vector<std::vector<engine::Color32>> history;
    int saves = 0;
    int snapshotsOpen = 0;  // prepared and not yet added
};

}  // namespace Tintwork::Canvas

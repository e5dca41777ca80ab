/*
 * Keeps a painting in one render target and maps the world area centred on `position` onto it. A
 * snapshot is made by NewSnapshotCommand, filled by Record, and given to AddToHistory, which moves
 * its pixels into `history`.
 */
#include "tintwork/canvas/paint_target.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Tintwork::Canvas {

namespace {
class PixelSnapshot : public Tools::SnapshotHandle {
  public:
    explicit PixelSnapshot(const PaintTarget& target) : target(target) {}
    // Pixels are read at this call, not when the snapshot is made. The target is held by reference
    // and must outlive it.
    void Record() override { pixels = target.painting->GetPixels(); }
    const PaintTarget& target;
    std::vector<engine::Color32> pixels;
};
}  // namespace

PaintTarget::PaintTarget(int width, int height, glm::vec3 position_, engine::Color background_)
    : painting(std::make_shared<engine::RenderTexture>(
          width, height, 0, engine::RenderTextureFormat::ARGB32, "Painting")),
      position(position_),
      background(background_) {
    painting->Clear(background);
}

glm::vec2 PaintTarget::Size() const {
    return {static_cast<float>(painting->Width()), static_cast<float>(painting->Height())};
}

void PaintTarget::CreateCommandBuffer(engine::CommandBuffer& into) const {
    const glm::vec2 half = Size() * 0.5f;
    into.SetRenderTarget(painting);
    // A 200 by 100 target at x 50 covers world x from -50 to 150.
    into.SetViewProjectionMatrices(glm::translate(glm::mat4(1.0f), -position),
                                   glm::ortho(-half.x, half.x, -half.y, half.y, -1000.0f, 1000.0f));
}

bool PaintTarget::IsWithinInputRect(glm::vec3 p) const {
    const glm::vec2 half = Size() * 0.5f + glm::vec2(inputMargin);
    return std::abs(p.x - position.x) <= half.x && std::abs(p.y - position.y) <= half.y;
}

std::unique_ptr<Tools::SnapshotHandle> PaintTarget::NewSnapshotCommand() {
    ++snapshotsOpen;
    return std::make_unique<PixelSnapshot>(*this);
}

void PaintTarget::AddToHistory(std::unique_ptr<Tools::SnapshotHandle> command) {
    --snapshotsOpen;
    // Another kind of handle, or null, lowers the open count but adds no history entry.
    if (auto* s = dynamic_cast<PixelSnapshot*>(command.get()))
        history.push_back(std::move(s->pixels));
}

}  // namespace Tintwork::Canvas

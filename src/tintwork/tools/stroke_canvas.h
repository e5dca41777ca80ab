#pragma once
// What a stroke needs of the canvas it paints on: its size and place in the world, the page's
// maps, its background colour and a command list that draws into the painting. The canvas
// controller provides it; tests and benchmarks use a plain render target (PaintTarget).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/color.h"
#include "engine/render/command_buffer.h"
#include "engine/render/texture.h"

namespace Tintwork::Tools {

// A history entry prepared when a group of strokes begins and recorded when it ends.
class SnapshotHandle {
  public:
    virtual ~SnapshotHandle() = default;
    virtual void Record() = 0;  // takes a copy of the current painting
};

class StrokeCanvas {
  public:
    virtual ~StrokeCanvas() = default;
    // Width and height in canvas units (one unit is one page pixel).
    virtual glm::vec2 Size() const = 0;
    // The centre of the canvas in the world.
    virtual glm::vec3 WorldPosition() const = 0;
    // Depth added to stamps so they lie in front of the painting.
    virtual float BrushOffset() const { return 0; }
    virtual engine::Color DefaultBgColor() const = 0;
    // The page's region map; empty when the page has none (painting is then not clipped).
    virtual std::shared_ptr<engine::Texture> RegionTexture() const = 0;
    // The page's line art (alpha = line coverage); empty when unknown.
    virtual std::shared_ptr<engine::Texture> OutlineTexture() const { return nullptr; }
    // The page's start image; empty when the page has none.
    virtual std::shared_ptr<engine::Texture> StartTexture() const = 0;
    // A command list that draws into the painting with its view and projection.
    virtual void CreateCommandBuffer(engine::CommandBuffer& into) const = 0;
    // A number that identifies the canvas among others (material cache keys).
    virtual int CanvasId() const { return 0; }

    // Input side (used by the input controllers).
    // Whether a world position lies in the box that takes input (the page and a margin).
    virtual bool IsWithinInputRect(glm::vec3 /*worldPosition*/) const { return true; }
    // A new history entry for the painting; it records nothing yet. Empty: no history.
    virtual std::unique_ptr<SnapshotHandle> NewSnapshotCommand() { return nullptr; }
    // Adds a recorded entry to the history.
    virtual void AddToHistory(std::unique_ptr<SnapshotHandle> /*command*/) {}
    // Called before a stroke or a dot begins, and before the strokes in progress end at the
    // run's end: the canvas finishes what it was doing with its painting (a history rebuilt).
    virtual void BeforeStroke() {}
    // Starts writing the work to the page's files (at the end of the frame).
    virtual void StartSaveSequence() {}
    // Writes at once what StartSaveSequence would write at the end of the frame, when a save
    // is waiting (the run ends before that).
    virtual void SaveNowIfPending() {}
};

}  // namespace Tintwork::Tools

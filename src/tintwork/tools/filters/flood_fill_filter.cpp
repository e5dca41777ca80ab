/*
 * Turns a finished touch into a single fill point and leaves the drawing to whatever handles that
 * point later. Before release a run only empties the base points and returns false. The bounding
 * boxes of the areas live in the brush state, so the region map is scanned again only when its
 * texture or version changes.
 */
#include "tintwork/tools/filters/flood_fill_filter.h"

#include <algorithm>
#include <cmath>

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Tools::Filters {

bool FloodFillFilter::FilterBody(BrushContext& context) {
    while (!context.BasePoints().empty()) context.RemoveLastBaseNodePointAndReturnToPull();
    if (!context.IsLastPointInLine || !context.Canvas()) return false;
    Point& p = *BrushContext::GetPointNode(context.Points());
    p.Position = glm::vec2(context.Canvas()->WorldPosition());
    p.Status = PointStatus::ReadyToApply;
    p.Size = context.Canvas()->Size();
    // With a region map of the canvas's size the swatch covers only the touched area's
    // bounding box: the same pixels are filled with less work.
    if (auto map = context.Canvas()->RegionTexture();
        map && glm::vec2(map->Width(), map->Height()) == p.Size) {
        BrushState::AreaBoxes& boxes = GetBrushState().areaBoxes;
        const engine::Image& image = map->GetImage();
        if (boxes.textureId != map->GetInstanceID() || boxes.version != map->Version()) {
            boxes.textureId = map->GetInstanceID();
            boxes.version = map->Version();
            // Reversed boxes are the empty start for min and max: the first texel of an area
            // replaces all four edges.
            for (auto& b : boxes.box) b = {image.width, image.height, 0, 0};
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    auto& b = boxes.box[image.pixels[static_cast<size_t>(y) * image.width + x].g];
                    // The right and bottom edges are exclusive: a lone texel at (4, 7) gives {4,
                    // 7, 5, 8}, one wide and one high.
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1),
                         std::max(b[3], y + 1)};
                }
        }
        const glm::vec2 uv = context.FirstPointUVPosition;
        // A touch at uv 1 would land one past the last column; at width 100 it is clamped to 99.
        const int ox =
            std::clamp(static_cast<int>(std::floor(uv.x * image.width)), 0, image.width - 1);
        const int oy =
            std::clamp(static_cast<int>(std::floor(uv.y * image.height)), 0, image.height - 1);
        const auto& b = boxes.box[image.pixels[static_cast<size_t>(oy) * image.width + ox].g];
        if (b[0] < b[2] && b[1] < b[3]) {
            const glm::vec2 half = p.Size * 0.5f;
            // Moves the centre from the canvas's middle to the box's: on a 100 by 80 canvas, box
            // {10, 20, 30, 60} shifts it by (-30, 0) and the size becomes (20, 40).
            p.Position += glm::vec2((b[0] + b[2]) * 0.5f - half.x, (b[1] + b[3]) * 0.5f - half.y);
            p.Size = {static_cast<float>(b[2] - b[0]), static_cast<float>(b[3] - b[1])};
        }
    }
    p.Scale = 1;
    if (context.LineConfig()) p.PointColor.CopyFrom(context.LineConfig()->color);
    ++GetBrushState().fillsMade;
    return true;
}

}  // namespace Tintwork::Tools::Filters

#pragma once
// The coloring engine's shared stroke state: the pool of free point nodes, the hue memory of
// the random colours, the swatch mesh pool, the material cache and the renderers' command
// list. It lives on the coloring engine's state (tintwork_state.h), so it ends with the run.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/command_buffer.h"
#include "tintwork/tools/point.h"

namespace engine {
class Material;
}
namespace Tintwork::Canvas {
class MeshPool;
}

namespace Tintwork::Tools {

struct BrushState {
    BrushState();
    ~BrushState();
    BrushState(const BrushState&) = delete;
    BrushState& operator=(const BrushState&) = delete;

    PointList pointPool;        // free nodes, oldest first
    int64_t pointsCreated = 0;  // nodes ever made because the pool was empty
    float lastHue = 0;          // last hue of ColorUtil::GetRandomColor
    PointList interpolated;     // the linear interpolator's result, reused by every call
    // The swatch mesh pool (made on first use).
    std::unique_ptr<Canvas::MeshPool> meshPool;
    // Material copies by key, and the keys in the order they were added.
    std::map<int, std::shared_ptr<engine::Material>> materialCache;
    std::deque<int> materialAddOrder;
    // The renderers' command list, refilled by every run so it keeps its capacity.
    engine::CommandBuffer stampCommands;
    int64_t stampsDrawn = 0;  // swatches stamped into paintings
    // Stamp points the interpolators made in frame `budgetFrame` (the frame count, or the
    // stroke clock's time while a journal plays): no brush (a tiny spacing, a long jump of the
    // finger) can make one frame unbounded.
    static constexpr int kMaxPointsPerFrame = 20000;
    double budgetFrame = -1;
    bool budgetOnClock = false;
    int pointsThisFrame = 0;
    bool toldBudget = false;
    // Takes one point from this frame's budget; false once it is spent (said once a run).
    bool TakePoint();
    int64_t fillsMade = 0;  // region fills handed to a renderer
    // Each area's bounding box in map pixels (x0, y0, x1, y1 exclusive; empty: x0 >= x1), by
    // green value, for the region map of that instance id at that version.
    struct AreaBoxes {
        int textureId = 0;
        uint64_t version = 0;
        std::array<std::array<int, 4>, 256> box{};
    };
    AreaBoxes areaBoxes;
    // A region map in tiles of 8 x 8 pixels, each the green value its pixels share (kMixed:
    // more than one): a stamp whose tiles all show its area lies inside it, with no need to
    // compare its pixels. Kept for the map of that instance id at that version.
    struct RegionTiles {
        static constexpr int kSize = 8;
        static constexpr uint16_t kMixed = 256;
        int textureId = 0;
        uint64_t version = 0;
        const void* pixels = nullptr;
        int width = 0, height = 0, columns = 0, rows = 0;
        std::vector<uint16_t> value;
        // Whether every map pixel of columns x0..x1 and rows y0..y1 (inclusive, inside the
        // map) shows `want`.
        bool Show(int x0, int x1, int y0, int y1, int want) const {
            for (int ty = y0 / kSize; ty <= y1 / kSize; ++ty) {
                const uint16_t* row = value.data() + static_cast<size_t>(ty) * columns;
                for (int tx = x0 / kSize; tx <= x1 / kSize; ++tx)
                    if (row[tx] != want) return false;
            }
            return true;
        }
    };
    RegionTiles regionTiles;

    // The clock strokes read (StrokeClockNow, StrokeClockDelta): set while a page's journal
    // plays, so each stroke sees the times it was made with, not the playing frame's.
    std::optional<double> clockNow;
    std::optional<float> clockDelta;

    // Empties everything (the application finished).
    void Clear();
};

BrushState& GetBrushState();

// The real time (seconds since the start) and the frame's time step, as strokes read them.
double StrokeClockNow();
float StrokeClockDelta();

}  // namespace Tintwork::Tools

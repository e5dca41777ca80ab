#pragma once
// The state of the engine's rendering: the pool of temporary render targets and the active
// target, the draws queued for the frame, and the rasteriser's scratch and path. A member of
// the run's `EngineState` (src/engine/runtime/engine_state.h). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/assert.h"
#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace engine {

struct RenderTargets {
    struct PoolEntry {
        std::shared_ptr<RenderTexture> texture;
        bool leased;
    };
    std::vector<PoolEntry> pool;
    std::shared_ptr<RenderTexture> active;
};

// Scratch reused across draws so that drawing allocates only while a mesh is bigger than any
// drawn before.
struct RasterState {
    struct ScreenVertex {
        double x, y;  // pixels
        float z;
        bool valid;
        float attr[attr::kCount];
    };
    std::vector<ScreenVertex> scratch;
    Rasterizer::Path path = Rasterizer::Path::Fast;
};

struct RenderState {
    RenderTargets targets;
    std::vector<QueuedMeshDraw> frameDraws;
    RasterState raster;

    RenderState();
    ~RenderState();
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    // The rendering state of the run. It lives as long as the run's EngineState.
    static RenderState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline RenderState* current = nullptr;
};

}  // namespace engine

#pragma once
// The coloring engine's state for one run: the page chosen in another scene for the next
// canvas, the shared stroke state of the brushes and the object the page records run their
// timed sequences on. The run's owner makes it after the Application and destroys it before, so
// that it goes first; main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/tools/brush_state.h"

namespace Tintwork {

namespace Utils {
class SequenceHolder;
}

struct TintworkState {
    std::shared_ptr<Canvas::Configs::IPageConfig> selectedPageConfig;
    Tools::BrushState brushes;
    engine::Ref<Utils::SequenceHolder> sequenceHolder;
    // The outline the page icons are drawn with, as a copy the writer's workers read: made
    // once per outline texture (its instance id) and version.
    struct OutlineCopy {
        int sourceId = 0;
        uint64_t sourceVersion = 0;
        std::shared_ptr<const engine::Image> image;
    } iconOutline;

    TintworkState();
    ~TintworkState();
    TintworkState(const TintworkState&) = delete;
    TintworkState& operator=(const TintworkState&) = delete;

    static TintworkState& Current() {
        JOY_ASSERT(current, "no coloring state: the run's owner makes one after the Application");
        return *current;
    }

  private:
    static inline TintworkState* current = nullptr;
};

}  // namespace Tintwork

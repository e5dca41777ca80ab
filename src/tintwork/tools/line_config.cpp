/*
 * Reports a missing brush when the component starts; the field itself stays empty.
 */
#include "tintwork/tools/line_config.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Tintwork::Tools {

void LineConfig::Start() {
    if (!brush) engine::Log::Error("you must provide default Brush tool here ", gameObject());
}

}  // namespace Tintwork::Tools

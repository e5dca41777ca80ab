#include "shell/rotating_beams.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

void RotatingBeams::Start() {
    // Each one-second loop continues from where the last ended and adds another rotSpeed.
    engine::DOLocalRotate(transform(), {0.0f, 0.0f, rotSpeed}, 1.0f,
                          engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

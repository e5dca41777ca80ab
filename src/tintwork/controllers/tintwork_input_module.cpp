/*
 * Gives a drag a non-zero delta before the base module handles it, if the dragged object carries
 * an InputController; other drags keep their real delta.
 */
#include "tintwork/controllers/tintwork_input_module.h"

#include "engine/core/game_object.h"
#include "tintwork/controllers/input_controller.h"

namespace Tintwork::Controllers {

void TintworkInputModule::ProcessDrag(engine::PointerEventData& pointer) {
    engine::GameObject* target = pointer.pointerDrag.Get();
    if (target && target->GetComponent<InputController>()) pointer.delta = {1, 1};
    StandaloneInputModule::ProcessDrag(pointer);
}

}  // namespace Tintwork::Controllers

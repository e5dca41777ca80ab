#include "engine/ui/ui_module.h"

#include "engine/scene2d/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

std::vector<EngineModule::Use> UIModule::Uses() const {
    if (!frames) return {};
    return {{frames, "the frames the canvases are drawn on"}};
}

void UIModule::Startup() {
    ObjectLocator::Register(&locator);
    if (!frames) return;
    overlayId = frames->AddOverlay(
        [](const std::shared_ptr<RenderTexture>& frame) { Canvas::DrawOverlays(frame); });
}

void UIModule::PointerEvents() {
    EventSystem* system = EventSystem::current();
    if (system && system->isActiveAndEnabled()) system->Process();
}

void UIModule::Shutdown() {
    if (ObjectLocator::Current() == &locator) ObjectLocator::Register(nullptr);
    if (frames && overlayId) frames->RemoveOverlay(overlayId);
    overlayId = 0;
}

}  // namespace engine

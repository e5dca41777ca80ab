#include "engine/ui/ui_module.h"

#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

void UIModule::Startup() {
    ObjectLocator::Register(&locator);
    Application* app = Application::Instance();
    RenderModule* render = app ? app->FindModule<RenderModule>() : nullptr;
    if (!render) return;
    overlayId = render->AddOverlay(
        [](const std::shared_ptr<RenderTexture>& frame) { Canvas::DrawOverlays(frame); });
}

void UIModule::PointerEvents() {
    EventSystem* system = EventSystem::current();
    if (system && system->isActiveAndEnabled()) system->Process();
}

void UIModule::Shutdown() {
    if (ObjectLocator::Current() == &locator) ObjectLocator::Register(nullptr);
    Application* app = Application::Instance();
    RenderModule* render = app ? app->FindModule<RenderModule>() : nullptr;
    if (render && overlayId) render->RemoveOverlay(overlayId);
    overlayId = 0;
}

}  // namespace engine

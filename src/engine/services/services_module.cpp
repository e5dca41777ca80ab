/*
 * Passes the configured size and density to Screen at startup, then turns the platform's
 * background and foreground events into app-wide suspend and resume.
 */
#include "engine/services/services_module.h"

#include "engine/services/app_events.h"
#include "engine/services/screen.h"

namespace engine {

void ServicesModule::Startup() {
    Screen::SetSize(width, height);
    Screen::SetDpiOverride(dpi);
}

void ServicesModule::HandleEvent(const PlatformEvent& event) {
    if (event.type == PlatformEvent::Type::WillEnterBackground) AppEvents::RaiseSuspend();
    if (event.type == PlatformEvent::Type::DidEnterForeground) AppEvents::RaiseResume();
}

}  // namespace engine

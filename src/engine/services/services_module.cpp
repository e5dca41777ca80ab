#include "engine/services/services_module.h"

#include <SDL.h>

#include "engine/services/app_events.h"
#include "engine/services/screen.h"

namespace engine {

void ServicesModule::Startup() {
    Screen::SetSize(width, height);
    Screen::SetDpiOverride(dpi);
}

void ServicesModule::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) AppEvents::RaiseSuspend();
    if (event.type == SDL_APP_DIDENTERFOREGROUND) AppEvents::RaiseResume();
}

}  // namespace engine

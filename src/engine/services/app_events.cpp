/*
 * Passes suspend and resume to two events held in the current ServicesState, so a listener belongs
 * to the state current when it subscribed.
 */
#include "engine/services/app_events.h"

#include "engine/services/services_state.h"
#include "engine/storage/player_prefs.h"

namespace engine {

void AppEvents::RaiseSuspend() {
    PlayerPrefs::Save();
    onSuspend().Invoke();
}

void AppEvents::RaiseResume() {
    onResume().Invoke();
}

Event<>& AppEvents::onSuspend() {
    return ServicesState::Current().appEvents.suspend;
}
Event<>& AppEvents::onResume() {
    return ServicesState::Current().appEvents.resume;
}

}  // namespace engine

#include "engine/services/app_events.h"

#include "engine/storage/player_prefs.h"

namespace engine {

void AppEvents::RaiseSuspend() {
    PlayerPrefs::Save();
    onSuspend.Invoke();
}

void AppEvents::RaiseResume() { onResume.Invoke(); }

}  // namespace engine

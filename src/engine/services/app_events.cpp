#include "engine/services/app_events.h"

#include "engine/core/engine_context.h"
#include "engine/storage/player_prefs.h"

namespace engine {

void AppEvents::RaiseSuspend() {
    PlayerPrefs::Save();
    onSuspend().Invoke();
}

void AppEvents::RaiseResume() {
    onResume().Invoke();
}

namespace {
struct Listeners {
    Event<> suspend, resume;
};
}  // namespace

Event<>& AppEvents::onSuspend() {
    return EngineContext::Slot<Listeners>().suspend;
}
Event<>& AppEvents::onResume() {
    return EngineContext::Slot<Listeners>().resume;
}

}  // namespace engine

#pragma once
// App-wide events from the platform: the app goes to the background (suspend) or comes back
// (resume). The Application raises them; anything may listen. Main thread only.
#include "engine/core/event.h"

namespace engine {

class AppEvents {
  public:
    static Event<>& onSuspend();
    static Event<>& onResume();

    // Saves the preference store first (the app may be killed while suspended), then tells
    // the listeners.
    static void RaiseSuspend();
    static void RaiseResume();
};

}  // namespace engine

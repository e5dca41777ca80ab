#pragma once
// Sends a pointer event to the handlers of an object (see event_handlers.h).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class ExecuteEvents {
  public:
    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
        for (const auto& c : object->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled() && c->IsAlive())
                return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles the event.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? object->transform() : nullptr; t; t = t->Parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls `fn(handler, data)` on each handler of `object`; stops once the event is used.
    template <class Handler, class Fn>
    static bool Execute(GameObject* object, PointerEventData& data, Fn fn) {
        if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
        bool any = false;
        // By index: a handler may add components (the list can grow while we walk it).
        for (size_t i = 0; i < object->Components().size(); ++i) {
            Component* c = object->Components()[i].get();
            auto* h = dynamic_cast<Handler*>(c);
            if (!h || !c->isActiveAndEnabled() || !c->IsAlive()) continue;
            any = true;
            fn(*h, data);
            if (data.used()) break;
        }
        return any;
    }

    // Sends the event to the first handler from `object` upwards; returns who took it.
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Fn fn) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target) Execute<Handler>(target, data, fn);
        return target;
    }
};

}  // namespace engine

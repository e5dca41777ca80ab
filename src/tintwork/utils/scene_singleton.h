#pragma once
// Scene components with one instance per type. The first one made registers itself; asking
// for the instance when none exists finds one in the loaded scenes or makes a temporary
// object carrying one (with a warning). `T::Registered()` names the Ref on the run's state
// that holds the instance, so it is forgotten with the run. Main thread only.
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "tintwork/tintwork_state.h"

namespace Tintwork::Utils {

template <class T>
class SceneSingleton : public engine::Component {
  public:
    static T* instance() {
        engine::Ref<T>& slot = T::Registered();
        if (!slot) slot = engine::FindObjectOfType<T>();
        if (!slot) {
            const std::string name = T::TypeName();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            slot = engine::CreateGameObject("Temp Instance of " + name)->template AddComponent<T>();
            if (!slot) engine::Log::Error("Problem during the creation of " + name);
        }
        if (T* found = slot.Get()) {
            if (!found->initialised) found->RunInit();
            return found;
        }
        return nullptr;
    }

    void Awake() override {
        engine::Ref<T>& slot = T::Registered();
        if (!slot) slot = static_cast<T*>(this);
        if (!initialised) RunInit();
    }

  protected:
    virtual void Init() {}

  private:
    void RunInit() {
        initialised = true;
        Init();
    }
    bool initialised = false;
};

// The object on which timed sequences of things that are no components run (page reads of
// the page records).
class SequenceHolder : public SceneSingleton<SequenceHolder> {
  public:
    static std::string TypeName() { return "SequenceHolder"; }
    static engine::Ref<SequenceHolder>& Registered() {
        return TintworkState::Current().sequenceHolder;
    }
};

}  // namespace Tintwork::Utils

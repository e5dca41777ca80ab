#pragma once
// A set of replacement clips for a controller: the states, parameters and transitions stay
// the controller's, and each state plays the clip set for it here (found by the state's name
// or by the name of the clip the controller binds to it) or else its own. The set is shared,
// so SetOverride is seen at once by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene2d/animator_controller.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
  public:
    static std::shared_ptr<AnimatorOverrideController> Create(
        std::shared_ptr<AnimatorController> controller, std::string name = {});

    std::shared_ptr<AnimatorController> runtimeAnimatorController;

    // A key that names no state or clip of the controller is still kept (the controller may
    // gain it) but logs "AnimatorOverrideController: nothing named <key> to override". A null
    // clip removes the override.
    void SetOverride(std::string_view stateOrClipName, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> GetOverride(std::string_view stateOrClipName) const;

    // set["Idle"] = clip;  and  std::shared_ptr<AnimationClip> c = set["Idle"];
    class Slot {
      public:
        Slot& operator=(std::shared_ptr<AnimationClip> clip) {
            owner.SetOverride(key, std::move(clip));
            return *this;
        }
        operator std::shared_ptr<AnimationClip>() const { return owner.GetOverride(key); }

      private:
        friend class AnimatorOverrideController;
        Slot(AnimatorOverrideController& o, std::string_view k) : owner(o), key(k) {}
        AnimatorOverrideController& owner;
        std::string key;
    };
    Slot operator[](std::string_view stateOrClipName) { return Slot(*this, stateOrClipName); }
    size_t overridesCount() const { return overrides.size(); }

    const AnimatorController* Base() const override { return runtimeAnimatorController.get(); }
    std::shared_ptr<AnimationClip> ClipForState(int stateIndex) const override;

  private:
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides;
};

}  // namespace engine

#pragma once
// What an Animator plays: a controller of states, or an override set that replaces some of
// its clips. Both are shared; a clip replaced in a set is seen by every animator using it on
// its next update.
#include <memory>
#include <string>

#include "engine/scene2d/animation_clip.h"

namespace engine {

class AnimatorController;

class RuntimeAnimatorController {
  public:
    virtual ~RuntimeAnimatorController() = default;
    std::string name;

    // The controller whose states, parameters and transitions are used (null: none).
    virtual const AnimatorController* Base() const = 0;
    // The clip played in the base's state `stateIndex`, after overrides.
    virtual std::shared_ptr<AnimationClip> ClipForState(int stateIndex) const = 0;
};

}  // namespace engine

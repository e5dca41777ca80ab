#pragma once
// Plays a controller on its object: every frame (scaled time x speed x the state's speed) it
// advances the current state, takes at most one transition whose conditions hold (any-state
// transitions first, then those of the current state, in the order they were added), and
// shows the clip's frame on the SpriteRenderer of its object. Triggers are used up by the
// transition that reads them.
//
// Unknown parameter or state names log a warning once per name and animator
// ("Animator: unknown parameter <name>", "Animator: unknown state <name>") and change nothing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/animator_controller.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
  public:
    float speed = 1;

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller;
    }
    // Swapping keeps the current state when the new controller has one of the same name
    // (else it starts the default state), and the values of parameters that keep their name
    // and type.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> newController);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);

    // Jumps to the state, at `normalizedTime` of its clip.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Empty when no controller is set.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time in the current state over its clip's length (grows past 1 while a clip loops).
    float normalizedTime() const;
    std::shared_ptr<AnimationClip> currentClip() const;

    void Awake() override;
    void Update() override;

  private:
    const AnimatorController* Base() const { return controller ? controller->Base() : nullptr; }
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters(const AnimatorController* previous);
    void EnterState(int index, float normalizedStart);
    bool TryTransition();
    void ShowFrame();
    void WarnOnce(const std::string& text) const;

    std::shared_ptr<RuntimeAnimatorController> controller;
    std::vector<float> values;
    int state = -1;
    float stateTime = 0;  // seconds of the clip played in this state
    Ref<SpriteRenderer> target;
    mutable std::unordered_set<std::string> warned;
};

}  // namespace engine

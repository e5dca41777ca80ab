#pragma once
// A state machine of frame clips: named states (the first added is the default), float, bool
// and trigger parameters, and transitions from one state (or from any state) to another when
// all their conditions hold and, with an exit time, once the state has played that fraction
// of its clip. Build it once (states, then parameters, then transitions) and share it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene2d/runtime_animator_controller.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode {
    If,       // bool or trigger is set
    IfNot,    // bool is not set
    Greater,  // float > threshold
    Less,     // float < threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    struct Check {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    std::vector<Check> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController : public RuntimeAnimatorController {
  public:
    static std::shared_ptr<AnimatorController> Create(std::string name);

    // Returns the new state's index; a name already used is refused (-1, warning
    // "AnimatorController: duplicate state <name>").
    int AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed = 1);
    void AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0);
    void AddFloat(std::string paramName, float defaultValue = 0) {
        AddParameter(std::move(paramName), AnimatorParameterType::Float, defaultValue);
    }
    void AddBool(std::string paramName, bool defaultValue = false) {
        AddParameter(std::move(paramName), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
    }
    void AddTrigger(std::string paramName) {
        AddParameter(std::move(paramName), AnimatorParameterType::Trigger);
    }
    // A transition naming an unknown state or parameter is not added (a warning names it).
    // Without conditions and without exit time a transition fires at once.
    void AddTransition(std::string_view from, std::string_view to,
                       const std::vector<AnimatorCondition>& conditions, bool hasExitTime = false,
                       float exitTime = 1);
    void AddAnyStateTransition(std::string_view to,
                               const std::vector<AnimatorCondition>& conditions,
                               bool canTransitionToSelf = false);

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view paramName) const;
    int defaultState() const { return defaultIndex; }
    const std::vector<AnimatorState>& states() const { return stateList; }
    const std::vector<AnimatorParameter>& parameters() const { return parameterList; }
    const std::vector<AnimatorTransition>& transitions() const { return transitionList; }

    const AnimatorController* Base() const override { return this; }
    std::shared_ptr<AnimationClip> ClipForState(int stateIndex) const override;

  private:
    bool Resolve(const std::vector<AnimatorCondition>& conditions, AnimatorTransition& out) const;

    std::vector<AnimatorState> stateList;
    std::vector<AnimatorParameter> parameterList;
    std::vector<AnimatorTransition> transitionList;
    int defaultIndex = 0;
};

}  // namespace engine

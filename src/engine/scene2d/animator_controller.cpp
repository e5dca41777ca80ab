/*
 * Builds the state graph and answers lookups in it. The add methods turn names into list indices
 * once, so the test made each frame works by number; a state or parameter must therefore exist
 * before a transition names it. Entries are only appended, which keeps the stored indices valid.
 * Lookups scan from the front and give -1 when nothing matches.
 */
#include "engine/scene2d/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string controllerName) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(controllerName);
    return c;
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip,
                                 float speed) {
    // FindState returns the first match, so a second state of the same name could never be reached
    // by name.
    if (FindState(stateName) >= 0) {
        Log::Warning("AnimatorController: duplicate state " + stateName);
        return -1;
    }
    stateList.push_back({std::move(stateName), std::move(clip), speed});
    return static_cast<int>(stateList.size()) - 1;
}

void AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type,
                                      float defaultValue) {
    if (FindParameter(paramName) >= 0) {
        Log::Warning("AnimatorController: duplicate parameter " + paramName);
        return;
    }
    parameterList.push_back({std::move(paramName), type, defaultValue});
}

// Fills out as it goes, so a failure leaves a partial list in it. Both callers then drop the whole
// transition.
bool AnimatorController::Resolve(const std::vector<AnimatorCondition>& conditions,
                                 AnimatorTransition& out) const {
    for (const AnimatorCondition& c : conditions) {
        int p = FindParameter(c.parameter);
        if (p < 0) {
            Log::Warning("AnimatorController: unknown parameter " + c.parameter);
            return false;
        }
        out.conditions.push_back({c.mode, p, c.threshold});
    }
    return true;
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       const std::vector<AnimatorCondition>& conditions,
                                       bool hasExitTime, float exitTime) {
    AnimatorTransition t;
    t.from = FindState(from);
    t.to = FindState(to);
    // An unknown source must be refused here: its -1 would otherwise be stored and read as a
    // transition from any state.
    for (auto [index, stateName] : {std::pair{t.from, from}, std::pair{t.to, to}})
        if (index < 0) {
            Log::Warning("AnimatorController: unknown state " + std::string(stateName));
            return;
        }
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    if (Resolve(conditions, t)) transitionList.push_back(std::move(t));
}

void AnimatorController::AddAnyStateTransition(std::string_view to,
                                               const std::vector<AnimatorCondition>& conditions,
                                               bool canTransitionToSelf) {
    // The source keeps its initial -1, which TryTransition reads as any state.
    AnimatorTransition t;
    t.to = FindState(to);
    if (t.to < 0) {
        Log::Warning("AnimatorController: unknown state " + std::string(to));
        return;
    }
    t.canTransitionToSelf = canTransitionToSelf;
    if (Resolve(conditions, t)) transitionList.push_back(std::move(t));
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < stateList.size(); ++i)
        if (stateList[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameterList.size(); ++i)
        if (parameterList[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// An index out of range, such as the animator's -1 before it enters a state, gives null, which
// callers treat as having no clip.
std::shared_ptr<AnimationClip> AnimatorController::ClipForState(int stateIndex) const {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(stateList.size())) return nullptr;
    return stateList[static_cast<size_t>(stateIndex)].clip;
}

}  // namespace engine

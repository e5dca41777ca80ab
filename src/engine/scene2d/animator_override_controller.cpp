/*
 * Keeps a list of key and clip pairs, one per key, and consults it whenever a state's clip is
 * asked for. SetOverride is where the list changes, and ClipForState reads it together with the
 * base controller's states. No resolved clip is cached, so a change needs no refresh.
 */
#include "engine/scene2d/animator_override_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Create(
    std::shared_ptr<AnimatorController> controller, std::string setName) {
    auto set = std::make_shared<AnimatorOverrideController>();
    set->runtimeAnimatorController = std::move(controller);
    set->name = std::move(setName);
    return set;
}

void AnimatorOverrideController::SetOverride(std::string_view key,
                                             std::shared_ptr<AnimationClip> clip) {
    auto it = std::find_if(overrides.begin(), overrides.end(),
                           [&](const auto& o) { return o.first == key; });
    // Handled before the name check, so removing a key that was never set is silent.
    if (!clip) {
        if (it != overrides.end()) overrides.erase(it);
        return;
    }
    if (const AnimatorController* base = Base()) {
        bool known = false;
        for (const AnimatorState& s : base->states())
            known = known || s.name == key || (s.clip && s.clip->name == key);
        if (!known)
            Log::Warning("AnimatorOverrideController: nothing named " + std::string(key) +
                         " to override");
    }
    if (it != overrides.end())
        it->second = std::move(clip);
    else
        overrides.emplace_back(std::string(key), std::move(clip));
}

// Matches the exact key only: a clip set under a clip's name is not found here by the state's
// name, though ClipForState would use it.
std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view key) const {
    for (const auto& [k, clip] : overrides)
        if (k == key) return clip;
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipForState(int stateIndex) const {
    const AnimatorController* base = Base();
    if (!base) return nullptr;
    std::shared_ptr<AnimationClip> own = base->ClipForState(stateIndex);
    if (stateIndex < 0 || stateIndex >= static_cast<int>(base->states().size())) return own;
    const std::string& stateName = base->states()[static_cast<size_t>(stateIndex)].name;
    // The state's name is the more specific key, so it wins over the clip's name.
    for (const auto& [k, clip] : overrides)
        if (k == stateName) return clip;
    // A state with no clip of its own can only be overridden by its own name, as there is no clip
    // name to match.
    if (own)
        for (const auto& [k, clip] : overrides)
            if (k == own->name) return clip;
    return own;
}

}  // namespace engine

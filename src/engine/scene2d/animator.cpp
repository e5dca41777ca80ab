/*
 * Turns parameter values and elapsed time into a sprite. The setters write into one float array
 * laid out like the controller's parameter list, Update advances stateTime and lets TryTransition
 * test that array, and ShowFrame hands the resulting frame to the renderer. States and transitions
 * are read from Base(), but clips are asked of the assigned controller itself, so a replaced clip
 * changes pictures and lengths without touching the state graph. The state index, stateTime and
 * the array only have meaning for the current controller, so SetRuntimeAnimatorController renews
 * them together.
 */
#include "engine/scene2d/animator.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene2d/sprite_renderer.h"

namespace engine {

// The set is mutable so that const getters can warn too. The whole text is the key, so a parameter
// and a state of the same name are reported separately.
void Animator::WarnOnce(const std::string& text) const {
    if (warned.insert(text).second) Log::Warning(text, this);
}

void Animator::Awake() {
    target = GetComponent<SpriteRenderer>();
    // A state entered before Awake, through Play or a controller swap, is kept; only -1 starts the
    // default state.
    if (state < 0 && Base()) EnterState(Base()->defaultState(), 0);
    ShowFrame();
}

void Animator::SetRuntimeAnimatorController(
    std::shared_ptr<RuntimeAnimatorController> newController) {
    // These are read before the swap because they are looked up in the controller being replaced.
    // The name is copied, since currentStateName returns a reference into that controller's state
    // list.
    const AnimatorController* previous = Base();
    std::string previousState = currentStateName();
    float previousTime = stateTime;
    // The old controller stays alive until the parameters are carried over: this animator
    // may have held its last reference.
    std::shared_ptr<RuntimeAnimatorController> old =
        std::exchange(controller, std::move(newController));
    ResetParameters(previous);
    const AnimatorController* base = Base();
    if (!base) {
        state = -1;
        return;
    }
    // The same state may have another index in the new controller, so it is matched by name. The
    // time carries over in seconds: 0.4 s stays 0.4 s even if the new clip has another length.
    int same = base->FindState(previousState);
    if (same >= 0 && !previousState.empty()) {
        state = same;
        stateTime = previousTime;
    } else {
        EnterState(base->defaultState(), 0);
    }
    ShowFrame();
}

// Rebuilds the array with one entry per parameter, in the controller's order, which is what lets
// Parameter's result index it directly.
void Animator::ResetParameters(const AnimatorController* previous) {
    std::vector<float> old = std::move(values);
    values.clear();
    const AnimatorController* base = Base();
    if (!base) return;
    for (const AnimatorParameter& p : base->parameters()) {
        float v = p.defaultValue;
        if (previous) {
            int i = previous->FindParameter(p.name);
            if (i >= 0 && previous->parameters()[static_cast<size_t>(i)].type == p.type &&
                static_cast<size_t>(i) < old.size())
                v = old[static_cast<size_t>(i)];
        }
        values.push_back(v);
    }
}

// Returns the index into the value array, or -1 after a warning. A parameter of another type
// counts as unknown, so SetBool on a float changes nothing.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* base = Base();
    int i = base ? base->FindParameter(name) : -1;
    if (i < 0 || base->parameters()[static_cast<size_t>(i)].type != type) {
        WarnOnce("Animator: unknown parameter " + std::string(name));
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
        values[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values[static_cast<size_t>(i)] : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values[static_cast<size_t>(i)] != 0;
}
// Stays at 1 until a transition that tests it fires, so setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values[static_cast<size_t>(i)] = 1;
}

// Acts at once, without conditions and without using up triggers. Playing the current state again
// restarts it.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorController* base = Base();
    int i = base ? base->FindState(stateName) : -1;
    if (i < 0) {
        WarnOnce("Animator: unknown state " + std::string(stateName));
        return;
    }
    EnterState(i, normalizedTime);
    ShowFrame();
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorController* base = Base();
    if (!base || state < 0 || state >= static_cast<int>(base->states().size())) return none;
    return base->states()[static_cast<size_t>(state)].name;
}

std::shared_ptr<AnimationClip> Animator::currentClip() const {
    return controller ? controller->ClipForState(state) : nullptr;
}

// A state without a clip, or with one of zero length, stays at 0, so a transition with an exit
// time of 1 never leaves it.
float Animator::normalizedTime() const {
    auto clip = currentClip();
    float length = clip ? clip->length() : 0.0f;
    return length > 0 ? stateTime / length : 0.0f;
}

// The index is set first because currentClip looks the clip up by it. A start of 0.25 in a 2 s
// clip gives 0.5 s.
void Animator::EnterState(int index, float normalizedStart) {
    state = index;
    auto clip = currentClip();
    stateTime = clip ? normalizedStart * clip->length() : 0.0f;
}

// Fires the first transition that qualifies and returns, so going from A through B to C takes two
// calls. Needs a base controller, which Update checks.
bool Animator::TryTransition() {
    const AnimatorController* base = Base();
    const float nt = normalizedTime();
    auto conditionsHold = [&](const AnimatorTransition& t) {
        for (const auto& c : t.conditions) {
            float v = values[static_cast<size_t>(c.parameter)];
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    ok = v != 0;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = v == 0;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = v > c.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = v < c.threshold;
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : base->transitions()) {
            const bool anyState = t.from < 0;
            if ((pass == 0) != anyState) continue;
            if (!anyState && t.from != state) continue;
            // Without this, a condition that stays true would restart the target state on every
            // frame.
            if (anyState && t.to == state && !t.canTransitionToSelf) continue;
            // Slack for time summed from frame steps landing just short of the mark.
            if (t.hasExitTime && nt + 1e-4f < t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            // Triggers are reset only once all conditions held, so a transition refused for
            // another reason leaves them set.
            for (const auto& c : t.conditions)
                if (base->parameters()[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    values[static_cast<size_t>(c.parameter)] = 0;
            EnterState(t.to, 0);
            return true;
        }
    return false;
}

void Animator::Update() {
    const AnimatorController* base = Base();
    if (!base || base->states().empty()) return;
    if (state < 0 || state >= static_cast<int>(base->states().size()))
        EnterState(base->defaultState(), 0);
    // With a delta of 0.02, speed 2 and state speed 0.5 this adds 0.02 s. It comes before the
    // transition test, so an exit time reached in this frame counts in this frame.
    stateTime += Time::deltaTime() * speed * base->states()[static_cast<size_t>(state)].speed;
    TryTransition();
    ShowFrame();
}

// Looks for the renderer again while there is none, so one added after Awake is found. Without a
// clip or frames the last sprite stays.
void Animator::ShowFrame() {
    if (!target) target = GetComponent<SpriteRenderer>();
    SpriteRenderer* r = target.Get();
    if (!r) return;
    auto clip = currentClip();
    if (!clip || clip->frames.empty()) return;
    r->sprite = clip->FrameAt(stateTime);
}

}  // namespace engine

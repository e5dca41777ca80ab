/*
 * Keeps the member list and switches members off by writing their state directly. Going through
 * Toggle::Set would not do for SetAllTogglesOff, since Set refuses to turn off the last one while
 * allowSwitchOff is false.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    for (const Ref<Toggle>& t : toggles)
        if (t.Get() == toggle) return;
    toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Empty references are swept out along with the toggle that leaves.
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Copies: a listener may change the group.
    std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& t : members) {
        Toggle* other = t.Get();
        // The state is read afresh at each step, because a listener called earlier in this loop
        // may have switched or removed a later member.
        if (!other || other == toggle || !other->on) continue;
        other->on = false;
        other->ShowGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Copied because the listeners called below may register or unregister toggles, which would
    // invalidate the iteration.
    std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& t : members) {
        Toggle* other = t.Get();
        if (!other || !other->on) continue;
        other->on = false;
        other->ShowGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine

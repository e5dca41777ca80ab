/*
 * Clicks and both public setters go through Set, which lets the group's rule veto the change, then
 * stores the value, shows or hides the checkmark and calls the listeners last. The group doesn't
 * come back through Set: it writes the other members' state directly.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = toggleGroup.Get()) old->Unregister(this);
    toggleGroup = newGroup;
    if (newGroup) {
        newGroup->Register(this);
        // A toggle that is already on when it joins wins: the other members go off, and their
        // listeners are told.
        if (on) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = toggleGroup.Get()) g->Unregister(this);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = toggleGroup.Get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last one on stays on unless the group lets it go.
    if (!value && on && grouped && !g->allowSwitchOff) {
        bool another = false;
        for (const Ref<Toggle>& t : g->Toggles())
            if (t && t.Get() != this && t->isOn()) another = true;
        if (!another) return;
    }
    if (value == on) return;
    on = value;
    ShowGraphic();
    // The others go off before this toggle's own listeners run, so those find the group already
    // settled.
    if (on && grouped) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->rendererAlpha = on ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

}  // namespace engine

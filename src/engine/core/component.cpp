/*
 * Answers queries through the owning GameObject and turns changes of the enabled flag into
 * OnEnable and OnDisable calls, paired by enabledCalled. Sequences go to SequenceRunner with this
 * component as owner, so they can be stopped together.
 */
#include "engine/core/component.h"

#include "engine/core/scene_manager.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

const std::string& Component::tag() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string none;
    return owner ? owner->tag : none;
}

bool Component::CompareTag(std::string_view t) const {
    return owner && owner->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // The flag is already stored, but no hook runs here for an inactive or not yet awoken
    // component.
    if (!owner || !owner->activeInHierarchy() || !awoken) return;
    if (value && !enabledCalled && IsAlive()) {
        // Set before the hook, so a nested SetEnabled inside it sees the new state.
        enabledCalled = true;
        OnEnable();
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        StopAllSequences();
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!IsAlive() || !isActiveAndEnabled()) return {};  // nothing runs on an inactive component
    return SequenceRunner::Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceHandle handle) {
    SequenceRunner::Stop(handle);
}

void Component::StopAllSequences() {
    SequenceRunner::StopAllOf(this);
}

}  // namespace engine

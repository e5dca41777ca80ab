/*
 * Keeps the enabled event systems in a list whose last entry is the current one, passes each frame
 * to the input module on the same object, and gathers and orders what the raycasters hit. It also
 * holds the few BaseInputModule and PointerEventData methods that reach into the event system or a
 * raycaster.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/scene2d/camera.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/ui/ui_state.h"

namespace engine {

float EventSystem::DragThreshold() const {
    constexpr float kReferenceDpi = 96.0f;
    // A threshold of 10 becomes 20 pixels at 192 dpi; an unknown density of 0, or one up to 96,
    // leaves it at 10.
    return screenDpi > kReferenceDpi ? pixelDragThreshold * screenDpi / kReferenceDpi
                                     : pixelDragThreshold;
}

EventSystem* EventSystem::current() {
    return systems().empty() ? nullptr : systems().back();
}

void EventSystem::OnEnable() {
    // Removing it first means that a system enabled again moves to the end and becomes current,
    // without being listed twice.
    std::erase(systems(), this);
    systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(systems(), this);
}

void EventSystem::Start() {
    if (!GetComponent<BaseInputModule>()) gameObject()->AddComponent<StandaloneInputModule>();
}

BaseInputModule* EventSystem::currentInputModule() const {
    // With several usable modules the first in component order wins; disabled or dying ones are
    // passed over.
    for (const auto& c : gameObject()->Components())
        if (auto* m = dynamic_cast<BaseInputModule*>(c.get());
            m && m->isActiveAndEnabled() && m->IsAlive())
            return m;
    return nullptr;
}

void EventSystem::Process() {
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

namespace {
// A raycaster without a camera ranks as depth 0, so it comes after cameras of positive depth and
// ahead of negative ones.
float CameraDepth(const BaseRaycaster* r) {
    Camera* c = r ? r->eventCamera() : nullptr;
    return c ? c->depth : 0.0f;
}
}  // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    results.clear();
    // A raycaster may switch others off while it runs: walk a copy-free index loop.
    const auto& all = BaseRaycaster::All();
    for (size_t i = 0; i < all.size(); ++i) {
        BaseRaycaster* r = all[i];
        if (r->isActiveAndEnabled() && r->IsAlive()) r->Raycast(eventData, results);
    }
    // True when `a` must come ahead of `b`. For hits of different raycasters, an overlay beats a
    // non-overlay, then overlays compare priority and the others camera depth; a tie falls through
    // to the tests on the hits themselves.
    auto before = [](const RaycastResult& a, const RaycastResult& b) {
        const BaseRaycaster* ma = a.module.Get();
        const BaseRaycaster* mb = b.module.Get();
        if (ma != mb) {
            bool oa = ma && ma->isOverlay(), ob = mb && mb->isOverlay();
            if (oa != ob) return oa;
            if (oa && ob) {
                if (ma->sortOrderPriority() != mb->sortOrderPriority())
                    return ma->sortOrderPriority() > mb->sortOrderPriority();
            } else if (CameraDepth(ma) != CameraDepth(mb)) {
                return CameraDepth(ma) > CameraDepth(mb);
            }
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (ma == mb && a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    };
    // A pointer's few hits in place (a stable insertion sort): the library's stable sort takes
    // a buffer from the heap on every call, that is every pointer on every frame.
    if (results.size() > 16) {
        std::stable_sort(results.begin(), results.end(), before);
        return;
    }
    // Neighbours swap only when the later one strictly precedes the earlier, which keeps equal
    // hits in the order they were added.
    for (size_t i = 1; i < results.size(); ++i)
        for (size_t j = i; j > 0 && before(results[j], results[j - 1]); --j)
            std::swap(results[j], results[j - 1]);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* module = currentInputModule();
    PointerEventData* data = module ? module->GetPointerData(pointerId) : nullptr;
    // False as well when there is no usable module or the pointer is not being tracked.
    return data && data->pointerEnter;
}

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

void PointerEventData::SetSelectedObject(GameObject* object) {
    // The event's own record is updated even without an event system; with one, both hold the same
    // object.
    selected.Reset(object);
    if (eventSystem) eventSystem->SetSelectedGameObject(object);
}
Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* r = pointerCurrentRaycast.module.Get();
    return r ? r->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* r = pointerPressRaycast.module.Get();
    return r ? r->eventCamera() : nullptr;
}

std::vector<EventSystem*>& EventSystem::systems() {
    return UIState::Current().eventSystems;
}

}  // namespace engine

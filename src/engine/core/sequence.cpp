#include "engine/core/sequence.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/core_state.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using Handle = std::coroutine_handle<Sequence::promise_type>;
constexpr double kTimeEpsilon = 1e-6;

using SequenceSlot = SequenceState::Slot;
using SequenceSchedulerState = SequenceState;

SequenceSchedulerState& S() {
    return CoreState::Current().sequences;
}

// The live slot `h` names, or nullptr once its sequence has ended. A handle this scheduler
// never gave out is a caller's error.
SequenceSlot* Live(SequenceSchedulerState& s, SequenceHandle h) {
    if (h.generation == 0) return nullptr;
    const bool known = h.index < s.slots.size() && h.generation <= s.slots[h.index].generation;
    JOY_ASSERT(known, "a sequence handle that this scheduler never gave out");
    if (!known) return nullptr;
    SequenceSlot& slot = s.slots[h.index];
    return (slot.generation == h.generation && slot.handle) ? &slot : nullptr;
}

void LinkToOwner(uint32_t index) {
    SequenceSchedulerState& s = S();
    SequenceSlot& slot = s.slots[index];
    auto [it, inserted] = s.firstOfOwner.try_emplace(slot.owner, index);
    slot.ownerPrev = kNoSequence;
    slot.ownerNext = inserted ? kNoSequence : it->second;
    if (!inserted) {
        s.slots[it->second].ownerPrev = index;
        it->second = index;
    }
}

void UnlinkFromOwner(uint32_t index) {
    SequenceSchedulerState& s = S();
    SequenceSlot& slot = s.slots[index];
    if (slot.ownerPrev != kNoSequence)
        s.slots[slot.ownerPrev].ownerNext = slot.ownerNext;
    else if (slot.ownerNext != kNoSequence)
        s.firstOfOwner[slot.owner] = slot.ownerNext;
    else
        s.firstOfOwner.erase(slot.owner);
    if (slot.ownerNext != kNoSequence) s.slots[slot.ownerNext].ownerPrev = slot.ownerPrev;
    slot.ownerPrev = slot.ownerNext = kNoSequence;
}

// Drops stale entries from the start order once nothing iterates it and enough have gathered
// (at most once per pass over the order, so stopping stays cheap).
void Compact(bool force) {
    SequenceSchedulerState& s = S();
    if (s.passDepth > 0 || s.staleInOrder == 0) return;
    if (!force && s.staleInOrder * 2 < s.order.size()) return;
    std::erase_if(s.order, [&s](SequenceHandle h) { return Live(s, h) == nullptr; });
    s.staleInOrder = 0;
}

// Destroys the coroutine frame and frees the slot; handles to it now read as ended.
void Free(uint32_t index) {
    SequenceSchedulerState& s = S();
    SequenceSlot& slot = s.slots[index];
    Handle h = slot.handle;
    if (!slot.stopRequested) --s.running;
    UnlinkFromOwner(index);
    slot.handle = {};
    slot.owner = nullptr;
    slot.running = slot.stopRequested = false;
    if (++slot.generation == 0) slot.generation = 1;
    s.freeSlots.push_back(index);
    ++s.staleInOrder;
    h.destroy();  // last: the frame's locals may start or stop other sequences
}

void StopSlot(SequenceSchedulerState& s, uint32_t index) {
    SequenceSlot& slot = s.slots[index];
    if (slot.stopRequested) return;
    if (slot.running) {
        slot.stopRequested = true;
        --s.running;
    } else {
        Free(index);
    }
}

// Runs the coroutine until its next wait; frees it when it ends or was stopped meanwhile.
// The slot is looked up again afterwards: sequences started meanwhile may move the slots.
void Resume(uint32_t index) {
    Handle h = S().slots[index].handle;
    S().slots[index].running = true;
    h.promise().wait = WaitKind::None;
    h.resume();
    SequenceSlot& slot = S().slots[index];
    slot.running = false;
    if (h.done() || slot.stopRequested) Free(index);
}

bool Ready(const Sequence::promise_type& p) {
    switch (p.wait) {
        // The epsilon absorbs the rounding of summed frame times (30 x 1/60 s is 0.5 s).
        case WaitKind::Seconds:
            return Time::time() >= p.resumeAt - kTimeEpsilon;
        case WaitKind::Realtime:
            return Time::unscaledTime() >= p.resumeAt - kTimeEpsilon;
        case WaitKind::Frame:
            return Time::frameCount() > p.frame;
        case WaitKind::Until:
            return Time::frameCount() > p.frame && p.condition();
        case WaitKind::While:
            return Time::frameCount() > p.frame && !p.condition();
        case WaitKind::Sequence:
            return !SequenceRunner::IsRunning(p.awaited);
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

// The wait of order entry `i`, or nullptr when it has ended or is asked to stop.
const Sequence::promise_type* Waiting(SequenceSchedulerState& s, size_t i) {
    const SequenceSlot* slot = Live(s, s.order[i]);
    return (slot && !slot->stopRequested) ? &slot->handle.promise() : nullptr;
}

struct Pass {
    Pass() { ++S().passDepth; }
    ~Pass() {
        --S().passDepth;
        Compact(false);
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
};

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    Log::Error("Sequence: an exception left a sequence; it was stopped");
}

std::suspend_always Sequence::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAt = Time::time() + w.seconds;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    resumeAt = Time::unscaledTime() + w.seconds;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Time::frameCount();
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    frame = Time::frameCount();
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    frame = Time::frameCount();
    condition = std::move(w.condition);
    return {};
}
Sequence::promise_type::MaybeSuspend Sequence::promise_type::await_transform(WaitFor w) {
    if (!SequenceRunner::IsRunning(w.sequence)) return {true};
    wait = WaitKind::Sequence;
    awaited = w.sequence;
    return {false};
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

void SequenceState::EndAll() {
    for (size_t i = 0; i < slots.size(); ++i)  // by index: a frame's locals may start more
        if (Handle h = std::exchange(slots[i].handle, {})) h.destroy();
}

bool SequenceHandle::IsRunning() const {
    return SequenceRunner::IsRunning(*this);
}

SequenceHandle SequenceRunner::Start(Sequence sequence, Component* owner) {
    Handle h = sequence.Release();
    if (!h) return {};
    SequenceSchedulerState& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    SequenceSlot& slot = s.slots[index];
    slot.handle = h;
    slot.owner = owner;
    LinkToOwner(index);
    ++s.running;
    const SequenceHandle result{index, slot.generation};
    s.order.push_back(result);
    Pass pass;
    Resume(index);
    return result;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (Live(S(), handle)) StopSlot(S(), handle.index);
    Compact(false);
}

void SequenceRunner::StopAllOf(const Component* owner) {
    SequenceSchedulerState& s = S();
    auto it = s.firstOfOwner.find(owner);
    if (it == s.firstOfOwner.end()) return;
    // Collected first: a destroyed frame may start or stop sequences of the same owner.
    std::vector<SequenceHandle> mine;
    for (uint32_t i = it->second; i != kNoSequence; i = s.slots[i].ownerNext)
        mine.push_back({i, s.slots[i].generation});
    for (SequenceHandle h : mine)
        if (Live(s, h)) StopSlot(s, h.index);
    Compact(false);
}

void SequenceRunner::StopAll() {
    SequenceSchedulerState& s = S();
    for (size_t i = 0; i < s.order.size(); ++i)
        if (Live(s, s.order[i])) StopSlot(s, s.order[i].index);
    Compact(true);
}

bool SequenceRunner::IsRunning(SequenceHandle handle) {
    const SequenceSlot* slot = Live(S(), handle);
    return slot && !slot->stopRequested;
}

size_t SequenceRunner::RunningCount() {
    return S().running;
}

void SequenceRunner::ResumeTimed() {
    SequenceSchedulerState& s = S();
    {
        Pass pass;
        // Sequences started during this pass wait for the next one (they already ran once).
        const size_t count = s.order.size();
        for (size_t i = 0; i < count; ++i) {
            const Sequence::promise_type* p = Waiting(s, i);
            if (p && p->wait != WaitKind::Sequence && Ready(*p)) Resume(s.order[i].index);
        }
        // Waits on other sequences resume in the same pass once their target has ended;
        // looping here (instead of resuming from inside the finished one) keeps the stack flat.
        for (bool progressed = true; progressed;) {
            progressed = false;
            for (size_t i = 0; i < s.order.size(); ++i) {
                const Sequence::promise_type* p = Waiting(s, i);
                if (p && p->wait == WaitKind::Sequence && Ready(*p)) {
                    Resume(s.order[i].index);
                    progressed = true;
                }
            }
        }
    }
    Compact(true);
}

void SequenceRunner::ResumeEndOfFrame() {
    SequenceSchedulerState& s = S();
    {
        Pass pass;
        const size_t count = s.order.size();
        for (size_t i = 0; i < count; ++i) {
            const Sequence::promise_type* p = Waiting(s, i);
            if (p && p->wait == WaitKind::EndOfFrame) Resume(s.order[i].index);
        }
    }
    Compact(true);
}

}  // namespace engine

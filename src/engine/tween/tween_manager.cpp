/*
 * Advances tween records kept in reusable slots and lays child tweens out on the timelines of
 * sequences. Update walks the active list and Advance uses up the delay, reads the start values
 * once, then passes the total elapsed time to GotoElapsed, which sets a value or moves a sequence
 * and, through it, its children. User callbacks may kill tweens at nearly every step, so killing
 * only marks a record and queues its slot, and code that goes on after a callback checks the
 * killed flag first. Sweep frees the queued slots once the busy count is back to zero.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/tween/tween_state.h"

namespace engine {

namespace {

// Float frame times of 1/60 s do not add up to exactly 1; a tween this close to its end is
// at its end, so a 1 s tween completes in its 60th frame and not in a 61st.
constexpr double kEndTolerance = 1e-5;

using ManagerState = TweenState;

ManagerState& M() {
    return TweenState::Current();
}

// The slots own their records through pointers, so this reference stays valid when a callback
// creates tweens and the slot vector grows.
TweenRecord& Slot(uint32_t index) {
    JOY_ASSERT(index < M().slots.size(), "tween slot index out of range");
    return *M().slots[index];
}

// Counts nested scopes rather than setting a flag: a callback may kill a tween, which calls Sweep,
// and that sweep must wait until the outermost scope has ended.
struct Busy {
    Busy() { ++M().busy; }
    ~Busy() { --M().busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// The function usually lives inside a record. Holding Busy keeps Sweep from destroying it while it
// runs, even if it kills its own tween.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    Busy busy;
    fn();
}

bool Finite(const TweenRecord& r) {
    return r.loops >= 0;
}

// Length of all loops without the delay: 0.5 s with 3 loops gives 1.5.
double Total(const TweenRecord& r) {
    return Finite(r) ? static_cast<double>(r.duration) * r.loops
                     : std::numeric_limits<double>::infinity();
}

bool TargetDead(const TweenRecord& r) {
    return r.target && !r.target->alive;
}

// Frees killed records (their closures go here, outside any callback) and drops dead and
// nested entries from the update list. Runs only when nothing of ours is on the stack.
void Sweep() {
    ManagerState& m = M();
    if (m.busy > 0) return;
    {
        Busy busy;  // closures' destructors may call back into the tweens
        // Indexed, with the size read on each pass, because a closure's destructor may kill more
        // tweens and so append to this list.
        for (size_t i = 0; i < m.pendingFree.size(); ++i) {
            TweenRecord& r = Slot(m.pendingFree[i]);
            r.getter = nullptr;
            r.setter = nullptr;
            r.onComplete = nullptr;
            r.onUpdate = nullptr;
            r.onKill = nullptr;
            r.target.reset();
            for (auto& item : r.items) item.callback = nullptr;
            r.items.clear();
        }
        // Slots become reusable only after every closure is gone, so a tween created from one of
        // those destructors cannot land in a record still being emptied.
        for (uint32_t index : m.pendingFree) {
            Slot(index).inUse = false;
            m.freeSlots.push_back(index);
        }
        m.pendingFree.clear();
    }
    // Compacts in place and keeps creation order. Freed slots leave the list in the same sweep
    // that releases them, so a reused slot is not listed twice.
    size_t w = 0;
    for (uint32_t index : m.active) {
        const TweenRecord& r = Slot(index);
        if (r.inUse && !r.killed && r.parent == kNoTween) m.active[w++] = index;
    }
    m.active.resize(w);
}

// Marks the record dead before any user code runs, so a second kill from inside OnKill returns at
// once. The contents stay readable until Sweep.
void KillRecord(TweenRecord& r) {
    if (r.killed) return;
    r.killed = true;
    r.playing = false;
    if (++r.generation == 0) r.generation = 1;  // handles to it now read as dead
    M().pendingFree.push_back(r.slotIndex);
    // Children die before the sequence's own OnKill runs. Their callbacks cannot alter the item
    // list during this loop, because Find already rejects the sequence's old id.
    if (r.isSequence)
        for (auto& item : r.items)
            if (item.child != kNoTween) KillRecord(Slot(item.child));
    Call(r.onKill);
}

// Runs when the tween first moves, not when it is created, so the getter sees the value left by
// whatever ran during the delay. Sequences have no value of their own.
void Startup(TweenRecord& r) {
    r.started = true;
    if (r.isSequence) return;
    if (r.getter) {
        Busy busy;
        r.start = r.getter();
    }
    // Turns the offset into an absolute end: start 2 with offset 3 ends at 5.
    if (r.relative) r.end = r.start + r.end;
    if (r.angular) {
        // Each angle takes the short way round: 350 to 10 turns 20 degrees, not 340.
        for (int i = 0; i < 3; ++i) {
            // fmod keeps the sign, so the difference lies between -360 and 360 and one correction
            // is enough. From 350 to 10 it is -340, which becomes 20, and the end is stored as
            // 370.
            float d = std::fmod(r.end[i] - r.start[i], 360.0f);
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            r.end[i] = r.start[i] + d;
        }
    }
    r.change = r.end - r.start;
    // Until here the duration holds a speed: a distance of 10 at 5 units per second becomes 2
    // seconds. A speed of zero or less gives duration 0, which lands on the end value.
    if (r.speedBased) {
        float distance = 0;
        for (int i = 0; i < r.dims; ++i) distance += r.change[i] * r.change[i];
        distance = std::sqrt(distance);
        r.duration = r.duration > 0 ? distance / r.duration : 0.0f;
        r.speedBased = false;
    }
}

void ApplyValue(TweenRecord& r, int cycle, double local) {
    float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    // Time is flipped before easing, so the way back retraces the same curve in reverse.
    if (r.loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
    const float e = Evaluate(r.ease, t, r.overshoot, r.amplitude, r.period);
    float cycles = static_cast<float>(r.extraCycles);
    if (r.loopType == LoopType::Incremental) cycles += static_cast<float>(cycle);
    // Whole repetitions are added as multiples of the change: start 0, change 2, cycle 3 and an
    // eased 0.5 give 7.
    const glm::vec4 value = r.start + r.change * (e + cycles);
    if (r.setter) {
        Busy busy;
        r.setter(value);
    }
}

// Declared early because sequences nest: GotoElapsed reaches ChildGoto, which calls GotoElapsed
// again for the child.
void GotoElapsed(TweenRecord& r, double elapsed, bool fire);

// Moves a child of a sequence to `time` on its own clock (its delay included).
void ChildGoto(TweenRecord& seq, size_t itemIndex, double time, bool forward, bool fire) {
    SequenceItem& item = seq.items[itemIndex];
    TweenRecord& c = Slot(item.child);
    if (c.killed) {
        item.child = kNoTween;
        return;
    }
    if (TargetDead(c)) {
        // Ends quietly (OnKill only); the rest of the sequence plays on without it.
        item.child = kNoTween;
        KillRecord(c);
        return;
    }
    // Kept to detect the step that crosses the child's end, since lastTime is overwritten before
    // the child moves.
    const double before = item.lastTime;
    item.lastTime = time;
    double p = time - c.delay;
    // Still inside the delay. A child that never started is left untouched, while one being moved
    // backwards is held at its start value.
    if (p < 0) {
        if (!c.started) return;
        p = 0;
    }
    if (!c.started) Startup(c);
    // Under an incremental sequence each repetition shifts the child by one more full change,
    // added to any shift the sequence itself received from its parent.
    c.extraCycles = (seq.loopType == LoopType::Incremental ? seq.seqCycle : 0) + seq.extraCycles;
    c.elapsed = p;
    GotoElapsed(c, p, fire);
    if (c.killed || seq.killed) return;
    if (fire) Call(c.onUpdate);
    if (c.killed || seq.killed) return;
    const double span = seq.items[itemIndex].span;
    // Fires only on the forward step that reaches the end, not on a backward pass. A zero-length
    // child completes too, because its previous time was -1.
    if (forward && fire && time >= span && before < span) Call(c.onComplete);
}

// Moves a sequence's timeline (within one cycle) from `from` to `to`, applying children
// and running the callbacks passed over. `includeFrom` also runs those exactly at `from`.
void Timeline(TweenRecord& s, double from, double to, bool includeFrom, bool fire) {
    const size_t n = s.items.size();
    if (to >= from) {
        // Items are visited in the order they were added, not by start time, so where two children
        // write the same property the later added one wins.
        for (size_t i = 0; i < n && !s.killed; ++i) {
            SequenceItem& item = s.items[i];
            if (item.child == kNoTween) {
                if (!item.callback || !fire) continue;
                // The starting point is normally excluded, so a callback on the boundary between
                // two steps runs once: moving from 1 to 2 and then to 3 runs one placed at 2 in
                // the first step only.
                const bool after = includeFrom ? item.start >= from : item.start > from;
                if (after && item.start <= to) Call(s.items[i].callback);
                continue;
            }
            if (to < item.start && item.lastTime < 0) continue;  // not reached yet
            const double time = std::clamp(to - item.start, 0.0, item.span);
            // A child already resting at its start or end is not applied again, which leaves its
            // property free for others.
            if (time == item.lastTime) continue;
            ChildGoto(s, i, time, true, fire);
        }
    } else {
        // Backward moves visit items in reverse, so the earliest added child writes last and its
        // start value is the one that remains.
        for (size_t i = n; i-- > 0 && !s.killed;) {
            SequenceItem& item = s.items[i];
            if (item.child == kNoTween) {
                if (!item.callback || !fire) continue;
                const bool before = includeFrom ? item.start <= from : item.start < from;
                if (before && item.start >= to) Call(s.items[i].callback);
                continue;
            }
            if (item.lastTime < 0) continue;
            const double time = std::clamp(to - item.start, 0.0, item.span);
            if (time == item.lastTime) continue;
            ChildGoto(s, i, time, false, fire);
        }
    }
}

void SequenceGoto(TweenRecord& s, int cycle, double local, bool fire) {
    const double d = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    auto reversed = [&](int c) { return yoyo && (c & 1); };
    // First entry: a step of zero length that includes its starting point, so callbacks and
    // children placed at 0 are not missed.
    if (!s.seqEntered) {
        s.seqEntered = true;
        s.seqCycle = 0;
        s.seqPos = 0;
        Timeline(s, 0, 0, true, fire);
    }
    // Many repetitions in one step: only the last two are played out (keeping the parity
    // that decides the direction of a yoyo).
    if (cycle - s.seqCycle > 2) s.seqCycle += ((cycle - s.seqCycle - 1) / 2) * 2;
    // The same going back: from cycle 7 to 0 this skips 6, leaving one to play; from 8 to 0 it
    // also skips 6, leaving two.
    if (s.seqCycle - cycle > 2) s.seqCycle -= ((s.seqCycle - cycle - 1) / 2) * 2;
    while (s.seqCycle < cycle && !s.killed) {
        const double endPos = reversed(s.seqCycle) ? 0.0 : d;
        Timeline(s, s.seqPos, endPos, false, fire);
        if (s.killed) return;
        ++s.seqCycle;
        // A yoyo turns round where it stands, so nothing is rewound and callbacks at the turning
        // point do not run twice.
        if (yoyo) {
            s.seqPos = endPos;
            continue;
        }
        if (s.loopType == LoopType::Restart) {
            Timeline(s, endPos, 0, false, false);  // children back to their start values
        } else {
            for (auto& item : s.items) item.lastTime = -1;  // they go on from where they are
        }
        s.seqPos = 0;
        Timeline(s, 0, 0, true, fire);
    }
    while (s.seqCycle > cycle && !s.killed) {
        const double startPos = reversed(s.seqCycle) ? d : 0.0;
        Timeline(s, s.seqPos, startPos, false, fire);
        if (s.killed) return;
        --s.seqCycle;
        if (yoyo) {
            s.seqPos = startPos;
            continue;
        }
        // Silently puts the children at the end of the previous repetition, from where the
        // backward move goes on.
        Timeline(s, 0, d, false, false);
        s.seqPos = d;
    }
    if (s.killed) return;
    // On a reversed cycle the position counts down: with a 2 s timeline, 0.5 s into cycle 1 is
    // position 1.5.
    const double pos = reversed(cycle) ? d - local : local;
    Timeline(s, s.seqPos, pos, false, fire);
    s.seqPos = pos;
}

// Puts a tween at `elapsed` seconds past its delay (all loops counted).
void GotoElapsed(TweenRecord& r, double elapsed, bool fire) {
    int cycle = 0;
    double local = 0;
    // The very end belongs to the last cycle: 3 loops of 1 s at 3.0 give cycle 2 at local time 1.
    // Plain division would give cycle 3 at 0 and show the start value.
    if (Finite(r) && elapsed >= Total(r) - kEndTolerance) {
        cycle = std::max(r.loops - 1, 0);
        local = r.duration;
    } else if (r.duration > 0) {
        const double c = std::floor(elapsed / r.duration);
        // Capped because converting a double beyond the range of int is undefined.
        cycle = c > 1e9 ? 1000000000 : static_cast<int>(c);
        local = elapsed - c * r.duration;
    }
    if (r.isSequence)
        SequenceGoto(r, cycle, local, fire);
    else
        ApplyValue(r, cycle, local);
}

// The flag is set first, so calling Complete from within OnComplete does nothing. With auto-kill,
// OnKill follows OnComplete.
void Finish(TweenRecord& r) {
    r.complete = true;
    Call(r.onComplete);
    if (!r.killed && r.autoKill) KillRecord(r);
}

}  // namespace

namespace {

void Advance(TweenRecord& r, double dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (r.complete || !(dt > 0)) return;
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // Time left over from the delay goes into the tween: a 0.5 s delay at 0.48 with a 0.05
        // step starts it 0.03 s in.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!r.started) {
        Startup(r);
        if (r.killed) return;
    }
    r.elapsed += dt;
    GotoElapsed(r, r.elapsed, true);
    if (r.killed) return;
    Call(r.onUpdate);
    if (r.killed) return;
    // Reads the elapsed time again, because OnUpdate may have restarted the tween.
    if (Finite(r) && r.elapsed >= Total(r) - kEndTolerance) Finish(r);
}

}  // namespace

TweenId TweenManager::Create(bool sequence) {
    ManagerState& m = M();
    uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m.slots.size());
        m.slots.push_back(std::make_unique<TweenRecord>());
        m.slots.back()->slotIndex = index;
    }
    TweenRecord& r = Slot(index);
    // The generation survives the reset below. If it went back to 1, old handles could match the
    // new tween.
    const uint32_t generation = r.generation;
    std::vector<SequenceItem> items = std::move(r.items);  // keeps its capacity
    r = TweenRecord{};
    r.items = std::move(items);
    r.items.clear();
    r.slotIndex = index;
    r.generation = generation;
    r.inUse = true;
    r.isSequence = sequence;
    // A sequence's own timeline runs evenly; eases belong to its children.
    r.ease = sequence ? Ease::Linear : M().defaultEase;
    m.active.push_back(index);
    return {index, generation};
}

// Gives nullptr for an empty id or a dead tween. Since killing raises the generation, an old id
// still fails after its slot is reused.
TweenRecord* TweenManager::Find(TweenId id) {
    ManagerState& m = M();
    if (id.generation == 0) return nullptr;
    // Generations only grow: a later one, or a slot past the end, was never handed out.
    const bool known = id.index < m.slots.size() && id.generation <= m.slots[id.index]->generation;
    JOY_ASSERT(known, "a tween handle that the tween engine never gave out");
    if (!known) return nullptr;
    TweenRecord& r = Slot(id.index);
    if (!r.inUse || r.killed || r.generation != id.generation) return nullptr;
    return &r;
}

// If nothing of ours is on the stack, the sweep empties the record at once, so callers must not
// use it afterwards.
void TweenManager::Kill(TweenRecord& rec) {
    KillRecord(rec);
    Sweep();
}

void TweenManager::Complete(TweenRecord& r, bool withCallbacks) {
    if (!Finite(r) || r.complete) return;
    if (!r.started) Startup(r);
    if (r.killed) return;
    r.delayElapsed = r.delay;
    // Must follow Startup, which turns a speed into a duration in seconds; the total would be
    // wrong before that.
    r.elapsed = Total(r);
    GotoElapsed(r, r.elapsed, withCallbacks);
    if (r.killed) return;
    Call(r.onUpdate);
    if (!r.killed) Finish(r);
}

void TweenManager::Restart(TweenRecord& r) {
    if (r.started) {
        r.elapsed = 0;
        // Rewinds without callbacks and writes the start values immediately, even if a delay
        // follows. The getter is not read again, so the tween replays from its first start value.
        GotoElapsed(r, 0, false);
        if (r.killed) return;
        if (r.isSequence) {
            // Callbacks at the very start run again when it replays.
            r.seqEntered = false;
            for (auto& item : r.items) item.lastTime = -1;
        }
    }
    r.elapsed = 0;
    r.delayElapsed = 0;
    r.complete = false;
    r.playing = true;
}

// A negative time appends at the current end, and a join ignores the time. Each refused case
// returns before either tween is changed.
void TweenManager::AddToSequence(TweenId sequence, double time, bool join, TweenId child) {
    TweenRecord* s = Find(sequence);
    if (!s) return;
    if (!s->isSequence) {
        Log::Warning("tween: Append and Join need a sequence");
        return;
    }
    TweenRecord* c = Find(child);
    if (!c) {
        Log::Warning("tween: a dead or empty tween cannot join a sequence");
        return;
    }
    if (s->seqEntered) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return;
    }
    if (c->parent != kNoTween) {
        Log::Warning("tween: a tween can be in one sequence only");
        return;
    }
    // Climbs from the sequence through its parents. Meeting the child on the way means adding it
    // would close a loop, and moving the timeline would then recurse without end.
    for (const TweenRecord* a = s;; a = &Slot(a->parent)) {
        if (a == c) {
            Log::Warning("tween: a sequence cannot hold itself");
            return;
        }
        if (a->parent == kNoTween) break;
    }
    if (c->started || c->delayElapsed > 0) {
        Log::Warning("tween: a tween that has started cannot join a sequence");
        return;
    }
    // The span below needs a finite loop count; -1 would make it negative.
    if (c->loops < 0) {
        Log::Warning("tween: infinite loops inside a sequence play once");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning("tween: speed-based tweens inside a sequence take their value as seconds");
        c->speedBased = false;
    }
    // With 2 s laid out, appending a child of delay 0.25 and two loops of 0.5 places it at 2 with
    // span 1.25, and the sequence grows to 3.25. A child that ends earlier leaves the length
    // alone.
    const double at = join ? s->lastInsert : (time < 0 ? s->duration : std::max(time, 0.0));
    SequenceItem item;
    item.start = at;
    item.span = c->delay + static_cast<double>(c->duration) * c->loops;
    item.child = c->slotIndex;
    s->items.push_back(std::move(item));
    s->lastInsert = at;
    s->duration = static_cast<float>(std::max<double>(s->duration, at + item.span));
    // From here the sequence drives the child: Update skips it, and the next sweep drops it from
    // the active list.
    c->parent = s->slotIndex;
}

void TweenManager::AddCallback(TweenId sequence, double time, std::function<void()> callback) {
    TweenRecord* s = Find(sequence);
    if (!s || !s->isSequence) return;
    if (s->seqEntered) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return;
    }
    const double at = time < 0 ? s->duration : time;
    SequenceItem item;
    item.start = at;
    item.callback = std::move(callback);
    s->items.push_back(std::move(item));
    // A Join after this callback starts at the callback's time.
    s->lastInsert = at;
    s->duration = static_cast<float>(std::max<double>(s->duration, at));
}

void TweenManager::AddInterval(TweenId sequence, double seconds, bool prepend) {
    TweenRecord* s = Find(sequence);
    if (!s || !s->isSequence) return;
    if (s->seqEntered) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return;
    }
    if (!(seconds > 0)) return;
    if (prepend) {
        for (auto& item : s->items) item.start += seconds;
        s->lastInsert += seconds;
    } else {
        // Taken before the length grows: after 2 s plus a 1 s interval, Join places a tween at 2,
        // where the gap begins, and Append at 3.
        s->lastInsert = s->duration;
    }
    s->duration = static_cast<float>(s->duration + seconds);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ManagerState& m = M();
    {
        Busy busy;
        // Tweens made by callbacks during this update wait for the next one.
        const size_t n = m.active.size();
        // Indexed because callbacks may append to the list and move its storage. Busy holds off
        // the sweep, so entries do not shift during the pass.
        for (size_t i = 0; i < n; ++i) {
            TweenRecord& r = Slot(m.active[i]);
            if (!r.inUse || r.killed || r.parent != kNoTween) continue;
            // Tested before the playing flag, so a paused tween also ends when its target is gone.
            if (TargetDead(r)) {
                KillRecord(r);
                continue;
            }
            if (!r.playing) continue;
            Advance(r, r.unscaled ? unscaledDeltaTime : deltaTime);
        }
    }
    Sweep();
}

void TweenManager::KillAll(bool complete) {
    ManagerState& m = M();
    {
        Busy busy;
        const size_t n = m.active.size();
        for (size_t i = 0; i < n; ++i) {
            TweenRecord& r = Slot(m.active[i]);
            if (!r.inUse || r.killed || r.parent != kNoTween) continue;
            // Completing passes over a sequence's inner callbacks. The kill after it is still
            // needed for tweens without auto-kill or with infinite loops, and does nothing if the
            // tween is already dead.
            if (complete) Complete(r, false);
            KillRecord(r);
        }
    }
    Sweep();
}

void TweenManager::PauseAll() {
    for (uint32_t index : M().active) Slot(index).playing = false;
}

// Killed records can still be listed until the next sweep, so they are skipped to keep them
// stopped.
void TweenManager::PlayAll() {
    for (uint32_t index : M().active) {
        TweenRecord& r = Slot(index);
        if (r.inUse && !r.killed) r.playing = true;
    }
}

// Walks the slots instead of the active list to reach children of sequences as well, and avoids
// KillRecord because that runs OnKill. Called from inside a callback, it leaves the freeing to a
// later sweep.
void TweenManager::Clear() {
    ManagerState& m = M();
    for (auto& slot : m.slots) {
        if (!slot->inUse || slot->killed) continue;
        slot->killed = true;
        slot->playing = false;
        if (++slot->generation == 0) slot->generation = 1;
        m.pendingFree.push_back(slot->slotIndex);
    }
    Sweep();
}

// Paused tweens count, and so do completed ones kept without auto-kill.
size_t TweenManager::ActiveCount() {
    size_t count = 0;
    for (uint32_t index : M().active) {
        const TweenRecord& r = Slot(index);
        if (r.inUse && !r.killed && r.parent == kNoTween) ++count;
    }
    return count;
}

// Assigning through the reference affects tweens created afterwards, since Create copies the value
// into each record.
Ease& TweenManager::defaultEase() {
    return M().defaultEase;
}

}  // namespace engine

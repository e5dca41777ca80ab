#include "engine/core/sequence.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using Handle = std::coroutine_handle<Sequence::promise_type>;
constexpr double kTimeEpsilon = 1e-6;

struct Entry {
    uint64_t id;
    Handle handle;
    const Component* owner;
    bool running = false;        // inside resume() right now
    bool stopRequested = false;  // destroy once it returns control
    bool finished = false;
};

struct Runner {
    std::vector<std::unique_ptr<Entry>> entries;  // in start order
    uint64_t nextId = 1;
    int passDepth = 0;
    ~Runner() {
        for (auto& e : entries)
            if (e->handle) e->handle.destroy();
    }
};

Runner& R() { return EngineContext::Slot<Runner>(); }

Entry* FindEntry(uint64_t id) {
    for (auto& e : R().entries)
        if (e->id == id) return e.get();
    return nullptr;
}

void DestroyEntryFrame(Entry& e) {
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    e.finished = true;
}

void Compact() {
    if (R().passDepth > 0) return;
    std::erase_if(R().entries, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

// Runs the coroutine until its next wait; reaps it when it ends or was stopped meanwhile.
void ResumeEntry(Entry& e) {
    e.running = true;
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    e.running = false;
    if (e.handle.done() || e.stopRequested) DestroyEntryFrame(e);
}

bool Ready(Entry& e) {
    auto& p = e.handle.promise();
    switch (p.wait) {
        // The epsilon absorbs the rounding of summed frame times (30 x 1/60 s is 0.5 s).
        case WaitKind::Seconds: return Time::time() >= p.resumeAt - kTimeEpsilon;
        case WaitKind::Realtime: return Time::unscaledTime() >= p.resumeAt - kTimeEpsilon;
        case WaitKind::Frame: return Time::frameCount() > p.frame;
        case WaitKind::Until: return Time::frameCount() > p.frame && p.condition();
        case WaitKind::While: return Time::frameCount() > p.frame && !p.condition();
        case WaitKind::Sequence: return !SequenceRunner::IsRunning(p.awaited);
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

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

bool SequenceHandle::IsRunning() const { return SequenceRunner::IsRunning(*this); }

SequenceHandle SequenceRunner::Start(Sequence sequence, Component* owner) {
    Handle h = sequence.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = R().nextId++;
    entry->handle = h;
    entry->owner = owner;
    Entry* e = entry.get();
    R().entries.push_back(std::move(entry));
    SequenceHandle result{e->id};
    ++R().passDepth;  // keeps `e` alive through nested starts
    ResumeEntry(*e);
    --R().passDepth;
    Compact();
    return result;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e || e->finished) return;
    if (e->running)
        e->stopRequested = true;
    else
        DestroyEntryFrame(*e);
    Compact();
}

void SequenceRunner::StopAllOf(const Component* owner) {
    for (auto& e : R().entries) {
        if (e->owner != owner || e->finished) continue;
        if (e->running)
            e->stopRequested = true;
        else
            DestroyEntryFrame(*e);
    }
    Compact();
}

void SequenceRunner::StopAll() {
    for (auto& e : R().entries) {
        if (e->finished) continue;
        if (e->running)
            e->stopRequested = true;
        else
            DestroyEntryFrame(*e);
    }
    Compact();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) {
    Entry* e = handle.id ? FindEntry(handle.id) : nullptr;
    return e && !e->finished && !e->stopRequested;
}

size_t SequenceRunner::RunningCount() {
    size_t n = 0;
    for (auto& e : R().entries) n += (!e->finished && !e->stopRequested) ? 1 : 0;
    return n;
}

void SequenceRunner::ResumeTimed() {
    ++R().passDepth;
    // Sequences started during this pass wait for the next one (they already ran once).
    const size_t count = R().entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *R().entries[i];
        if (e.finished || e.stopRequested || e.handle.promise().wait == WaitKind::Sequence)
            continue;
        if (Ready(e)) ResumeEntry(e);
    }
    // Waits on other sequences resume in the same pass once their target has ended; looping
    // here (instead of resuming from inside the finished one) keeps the stack flat.
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (size_t i = 0; i < R().entries.size(); ++i) {
            Entry& e = *R().entries[i];
            if (e.finished || e.stopRequested) continue;
            if (e.handle.promise().wait == WaitKind::Sequence && Ready(e)) {
                ResumeEntry(e);
                progressed = true;
            }
        }
    }
    --R().passDepth;
    Compact();
}

void SequenceRunner::ResumeEndOfFrame() {
    ++R().passDepth;
    const size_t count = R().entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *R().entries[i];
        if (e.finished || e.stopRequested) continue;
        if (e.handle.promise().wait == WaitKind::EndOfFrame) ResumeEntry(e);
    }
    --R().passDepth;
    Compact();
}

}  // namespace engine

#pragma once
// The sequence scheduler's state: every running sequence in a slot that is reused once the
// sequence has ended. A SequenceHandle names a slot and the generation the slot had when the
// sequence started, so finding a sequence is one index and one comparison. Only
// engine/core/sequence.cpp reads or changes this; it is one object so that its owner can
// create it at start and drop it at finish.
#include <coroutine>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Component;

struct SequenceSlot {
    std::coroutine_handle<Sequence::promise_type> handle;  // empty while the slot is free
    uint32_t generation = 1;
    const Component* owner = nullptr;
    uint32_t ownerPrev = kNoSequence;  // the owner's other sequences, a list through the slots
    uint32_t ownerNext = kNoSequence;
    bool running = false;        // inside resume() right now
    bool stopRequested = false;  // destroy once it returns control
};

struct SequenceSchedulerState {
    std::vector<SequenceSlot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<SequenceHandle> order;  // in start order; entries of ended sequences go stale
    size_t staleInOrder = 0;
    std::unordered_map<const Component*, uint32_t> firstOfOwner;
    size_t running = 0;  // live and not asked to stop
    int passDepth = 0;   // passes or starts on the stack: `order` keeps its shape meanwhile
};

}  // namespace engine

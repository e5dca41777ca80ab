#pragma once
// The state of the engine's core: frame time, random numbers, the report's figures, the
// timed sequences and the scenes. It is the first member of the run's `EngineState`
// (src/engine/runtime/engine_state.h), built first and destroyed last; the members below are
// built in the order they are declared and destroyed in the reverse one. The core's code
// reaches it through `CoreState::Current()`, main thread only.
#include <coroutine>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

// Seeded from the clock unless a run sets a seed.
struct RandomState {
    std::mt19937_64 rng;
    std::mt19937_64* stream = nullptr;  // a Random::StreamScope's, while one lives
    RandomState();
};

// The figures published with Report::Publish.
struct ReportFigures {
    std::map<std::string, Report::Value> figures;
};

// The sequence scheduler: every running sequence in a slot that is reused once the sequence
// has ended. A SequenceHandle names a slot and the generation the slot had when the sequence
// started, so finding a sequence is one index and one comparison.
struct SequenceState {
    struct Slot {
        std::coroutine_handle<Sequence::promise_type> handle;  // empty while the slot is free
        uint32_t generation = 1;
        const Component* owner = nullptr;
        uint32_t ownerPrev = kNoSequence;  // the owner's other sequences, a list through slots
        uint32_t ownerNext = kNoSequence;
        bool running = false;        // inside resume() right now
        bool stopRequested = false;  // destroy once it returns control
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<SequenceHandle> order;  // in start order; entries of ended sequences go stale
    size_t staleInOrder = 0;
    std::unordered_map<const Component*, uint32_t> firstOfOwner;
    size_t running = 0;  // live and not asked to stop
    int passDepth = 0;   // passes or starts on the stack: `order` keeps its shape meanwhile

    SequenceState() = default;
    SequenceState(const SequenceState&) = delete;
    SequenceState& operator=(const SequenceState&) = delete;
    ~SequenceState() { EndAll(); }
    // Sequences still waiting when the engine finishes end with it. A frame's locals may
    // still ask the scheduler about sequences: their slots already read as free.
    void EndAll();
};

// The scene manager: the registrations (the run's configuration, set before the first load),
// the loaded scenes, the component walk, pending loads and destroys.
struct SceneState {
    struct Registration {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        size_t registration;
        std::shared_ptr<AsyncOperation> op;
        int framesToWait;
    };
    struct DelayedDestroy {
        double at;
        Object* target;
        std::shared_ptr<LifeToken> life;
    };
    struct Queued {
        Object* target;
        GameObject* object;  // set when the target is a GameObject
    };

    // Declared first so that they are destroyed last, after the bookkeeping below is gone;
    // Shutdown empties them in order before that.
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Event<Scene*> sceneLoaded, sceneUnloading;
    std::vector<Registration> registrations;
    std::vector<Component*> components;  // creation order; nullptr holes until compaction
    uint64_t nextOrder = 1;
    int buildDepth = 0;
    std::vector<Component*> pendingAwake;
    std::vector<Queued> destroyQueue;
    std::vector<DelayedDestroy> delayed;
    std::optional<PendingLoad> pendingLoad;
    bool holes = false;

    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
};

// A CoreState that ends with scenes still loaded (a test without an application) unloads them
// the usual way first, then ends the sequences still waiting.
struct CoreState {
    TimeState time;
    RandomState random;
    ReportFigures report;
    SequenceState sequences;
    SceneState scenes;  // last: scenes unload first, while what their components use is whole

    CoreState();
    ~CoreState();
    CoreState(const CoreState&) = delete;
    CoreState& operator=(const CoreState&) = delete;

    // The core state of the run (main thread). There is one while an Application or a test's
    // engine fixture lives; using the engine without one is a programmer's error.
    static CoreState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }
    // The core state, or nullptr when none lives (for readers that may run outside a run).
    static CoreState* IfAny() { return current; }

  private:
    static inline CoreState* current = nullptr;
};

}  // namespace engine

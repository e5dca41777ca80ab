#pragma once
// The state of one tween or tween sequence, kept by TweenManager in a slot that is reused
// once the tween has died. Game code never sees this; it holds a TweenHandle.
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

inline constexpr uint32_t kNoTween = 0xFFFFFFFFu;

// Which tween a handle names: a slot and the generation the slot had when handed out.
// Generation 0 never names a live tween, so a default id is empty.
struct TweenId {
    uint32_t index = kNoTween;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

enum class LoopType {
    Restart,      // every repetition starts again from the start value
    Yoyo,         // every second repetition plays backwards
    Incremental,  // every repetition continues from where the last one ended
};

enum class RotateMode {
    Fast,           // each angle turns the short way round (at most 180 degrees)
    FastBeyond360,  // angles move exactly from the current values to the given ones
};

struct SequenceItem {
    double start = 0;           // seconds on the sequence's timeline
    double span = 0;            // the child's delay plus all its loops; 0 for a callback
    uint32_t child = kNoTween;  // slot of the child tween; kNoTween for a callback
    std::function<void()> callback;
    double lastTime = -1;  // child time last applied; -1 while not reached
};

struct TweenRecord {
    uint32_t slotIndex = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    bool playing = true;
    bool started = false;   // start values taken
    bool complete = false;  // reached its end (stays so only without auto-kill)
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool angular = false;  // Euler angles that turn the short way
    uint32_t parent = kNoTween;

    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float amplitude = 1.0f;
    float period = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    double delayElapsed = 0;
    float duration = 0.0f;  // seconds; units per second until a speed-based tween starts
    double elapsed = 0;     // seconds past the delay, over all loops
    int extraCycles = 0;    // repetitions added by an enclosing incremental sequence

    int dims = 1;
    glm::vec4 start{0.0f}, end{0.0f}, change{0.0f};
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::shared_ptr<LifeToken> target;

    std::function<void()> onComplete, onUpdate, onKill;

    // Sequences only.
    std::vector<SequenceItem> items;
    double lastInsert = 0;  // where Join places the next child
    bool seqEntered = false;
    int seqCycle = 0;
    double seqPos = 0;  // timeline position applied last
};

}  // namespace engine

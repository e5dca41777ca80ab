/*
 * Implements the chained controls of tweens and sequences on records kept by TweenManager. Every
 * control looks its id up again with Find, and does nothing or returns a neutral value when no
 * record comes back, so a handle may outlive its tween. Setters write into the record and return
 * the handle for the next call. Completing, killing, restarting and building sequences are passed
 * on to TweenManager. Controls that would disturb the timing laid out in a sequence ask Nested
 * first.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// The timing of a tween inside a sequence was laid out when it was added.
bool Nested(const TweenRecord* r, const char* what) {
    // Reads r at once, so callers test it for null first. As a refusal is logged, this check
    // belongs last in a condition, after those that reject silently.
    if (r->parent == kNoTween) return false;
    Log::Warning(std::string("tween: ") + what + " is ignored on a tween inside a sequence");
    return true;
}

}  // namespace

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease) {
    // On a sequence the call is dropped without a warning, and the chain goes on.
    if (TweenRecord* r = TweenManager::Find(id); r && !r->isSequence) r->ease = ease;
    return self();
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = TweenManager::Find(id); r && !r->isSequence) {
        r->ease = ease;
        r->overshoot = overshoot;
        // One number serves both families: Back eases read it as overshoot and Elastic ones as
        // amplitude. The period stays as it was.
        r->amplitude = overshoot;
    }
    return self();
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease, float amplitude, float period) {
    // Overshoot is left alone, since Elastic eases do not read it.
    if (TweenRecord* r = TweenManager::Find(id); r && !r->isSequence) {
        r->ease = ease;
        r->amplitude = amplitude;
        r->period = period;
    }
    return self();
}

template <class Self>
Self TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = TweenManager::Find(id); r && !Nested(r, "SetLoops")) {
        // Both 0 and -3 become a single run with a warning; -1 is stored as it is, and Duration
        // reports it as infinite.
        if (loops == 0 || loops < -1) {
            Log::Warning("tween: SetLoops needs a count of at least 1, or -1 for ever");
            loops = 1;
        }
        r->loops = loops;
        r->loopType = type;
    }
    return self();
}

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) {
    // A negative or NaN delay becomes 0, as neither is greater than 0.
    if (TweenRecord* r = TweenManager::Find(id); r && !Nested(r, "SetDelay"))
        r->delay = seconds > 0 ? seconds : 0.0f;
    return self();
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = TweenManager::Find(id)) r->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self TweenControls<Self>::SetSpeedBased(bool speedBased) {
    // Taken only until the tween has started. A sequence or a started tween is turned away before
    // Nested, so without a warning.
    if (TweenRecord* r = TweenManager::Find(id);
        r && !r->isSequence && !r->started && !Nested(r, "SetSpeedBased"))
        r->speedBased = speedBased;
    return self();
}

template <class Self>
Self TweenControls<Self>::SetRelative(bool relative) {
    // Also closed once the tween has started, but allowed inside a sequence.
    if (TweenRecord* r = TweenManager::Find(id); r && !r->isSequence && !r->started)
        r->relative = relative;
    return self();
}

template <class Self>
Self TweenControls<Self>::SetTarget(const Object* target) {
    // Stores what Life() gives, not the object pointer; null removes the binding. A later call
    // replaces an earlier one, including the binding that the Transform tweens make for themselves
    // and rely on.
    if (TweenRecord* r = TweenManager::Find(id)) {
        if (target)
            r->target = target->Life();
        else
            r->target.reset();
    }
    return self();
}

template <class Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = TweenManager::Find(id)) r->autoKill = autoKill;
    return self();
}

template <class Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) {
    // There is one slot per event, so a second callback replaces the first.
    if (TweenRecord* r = TweenManager::Find(id)) r->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = TweenManager::Find(id)) r->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self TweenControls<Self>::OnKill(std::function<void()> callback) {
    if (TweenRecord* r = TweenManager::Find(id)) r->onKill = std::move(callback);
    return self();
}

template <class Self>
Self TweenControls<Self>::Pause() {
    if (TweenRecord* r = TweenManager::Find(id); r && !Nested(r, "Pause")) r->playing = false;
    return self();
}

template <class Self>
Self TweenControls<Self>::Play() {
    if (TweenRecord* r = TweenManager::Find(id); r && !Nested(r, "Play")) r->playing = true;
    return self();
}

// Completing comes before killing because Kill may free the record. The false passed to Complete
// is its withCallbacks argument.
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    TweenRecord* r = TweenManager::Find(id);
    if (!r || Nested(r, "Kill")) return;
    if (complete) TweenManager::Complete(*r, false);
    TweenManager::Kill(*r);
}

template <class Self>
void TweenControls<Self>::Complete(bool withCallbacks) {
    TweenRecord* r = TweenManager::Find(id);
    if (!r || Nested(r, "Complete")) return;
    TweenManager::Complete(*r, withCallbacks);
    if (r->killed) TweenManager::Kill(*r);  // frees it now when nothing else runs
}

template <class Self>
void TweenControls<Self>::Restart() {
    TweenRecord* r = TweenManager::Find(id);
    if (!r || Nested(r, "Restart")) return;
    TweenManager::Restart(*r);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return TweenManager::Find(id) != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const TweenRecord* r = TweenManager::Find(id);
    // A completed tween that has not been killed is still active, yet no longer playing.
    return r && r->playing && !r->complete;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    const TweenRecord* r = TweenManager::Find(id);
    return r && r->complete;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    const TweenRecord* r = TweenManager::Find(id);
    if (!r) return 0.0f;
    // Without a duration there is no loop to take a remainder of, and fmod by zero would give NaN.
    if (includeLoops || r->duration <= 0) return static_cast<float>(r->elapsed);
    // At the end the remainder would fall back to 0. With a duration of 2, an elapsed time of 5
    // gives 1, but a tween completed at 6 gives 2.
    if (r->complete) return r->duration;
    return static_cast<float>(std::fmod(r->elapsed, static_cast<double>(r->duration)));
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    const TweenRecord* r = TweenManager::Find(id);
    if (!r) return 0.0f;
    if (!includeLoops) return r->duration;
    // Must come before the product, which would be negative for a count of -1. Three loops of 2
    // seconds give 6; the delay is not added.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return r->duration * static_cast<float>(r->loops);
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    const TweenRecord* r = TweenManager::Find(id);
    // A zero duration cannot be divided by, so the count jumps from 0 to all loops on completion.
    if (!r || r->duration <= 0) return r && r->complete ? r->loops : 0;
    if (r->complete) return r->loops;
    // Rounds down to whole loops: 5 seconds into loops of 2 gives 2.
    return static_cast<int>(r->elapsed / r->duration);
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. Another handle type needs its own line.
template class TweenControls<TweenHandle>;
template class TweenControls<TweenSequence>;

TweenSequence TweenSequence::Append(TweenHandle tween) {
    // The time -1 marks an append. Insert raises negative times to 0, so a caller's time cannot be
    // taken for that marker.
    TweenManager::AddToSequence(id, -1.0, false, tween.Id());
    return *this;
}

TweenSequence TweenSequence::Join(TweenHandle tween) {
    // The true flag sets this apart from an Insert at 0, which passes the same time.
    TweenManager::AddToSequence(id, 0.0, true, tween.Id());
    return *this;
}

TweenSequence TweenSequence::Insert(float time, TweenHandle tween) {
    TweenManager::AddToSequence(id, time > 0 ? time : 0.0, false, tween.Id());
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) {
    TweenManager::AddInterval(id, seconds, false);
    return *this;
}

TweenSequence TweenSequence::PrependInterval(float seconds) {
    // The last argument alone separates this from AppendInterval: true puts the interval at the
    // front.
    TweenManager::AddInterval(id, seconds, true);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) {
    TweenManager::AddCallback(id, -1.0, std::move(callback));
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float time, std::function<void()> callback) {
    // The same clamp as in Insert: -2 or NaN becomes 0, and -1 stays reserved for AppendCallback.
    TweenManager::AddCallback(id, time > 0 ? time : 0.0, std::move(callback));
    return *this;
}

}  // namespace engine

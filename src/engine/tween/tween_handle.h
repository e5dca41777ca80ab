#pragma once
// A handle to a tween or tween sequence owned by TweenManager. Handles are small values;
// copy them freely. Once the tween has died (completed, killed, or its target destroyed)
// every call on its handles does nothing and the queries read as stopped.
//
// The setters chain and return the handle:
//   engine::DOMoveY(t, -1.0f, 0.5f).SetEase(engine::Ease::InQuad).OnComplete([] { ... });
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Object;

// The controls shared by single tweens and sequences; Self is the handle type returned.
template <class Self>
class TweenControls {
  public:
    TweenId Id() const { return id; }
    // True when the handle was ever given a tween (not whether it still lives).
    explicit operator bool() const { return id.generation != 0; }

    // Eases are ignored by sequences, whose timeline runs evenly.
    Self SetEase(Ease ease);
    // `overshoot` is the swing of Back eases and the amplitude of Elastic ones.
    Self SetEase(Ease ease, float overshoot);
    // Elastic eases: amplitude (at least 1) and period (a fraction of the tween; 0: default).
    Self SetEase(Ease ease, float amplitude, float period);
    // `loops` repetitions in all (-1: forever).
    Self SetLoops(int loops, LoopType type = LoopType::Restart);
    Self SetDelay(float seconds);
    // True: advances with unscaled time, so it runs while the time scale is 0.
    Self SetUpdate(bool unscaledTime);
    // True: the duration given is a speed in units per second (taken when the tween starts).
    Self SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the value the tween starts from.
    Self SetRelative(bool relative = true);
    // The tween ends quietly once `target` is destroyed. nullptr unbinds.
    Self SetTarget(const Object* target);
    // False keeps a completed tween alive (stopped at its end) so it can be restarted.
    Self SetAutoKill(bool autoKill);
    Self OnComplete(std::function<void()> callback);
    Self OnUpdate(std::function<void()> callback);
    Self OnKill(std::function<void()> callback);

    Self Pause();
    Self Play();
    // Kills the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete (nothing for infinite loops). With
    // `withCallbacks` a sequence also runs the callbacks it skips over.
    void Complete(bool withCallbacks = false);
    // Back to the start values, delay included, and playing.
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds past the delay (of all loops, or of the current one).
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for infinite loops). 0 for a dead tween.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

  protected:
    TweenControls() = default;
    explicit TweenControls(TweenId i) : id(i) {}
    Self& self() { return static_cast<Self&>(*this); }
    TweenId id;
};

class TweenHandle : public TweenControls<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId i) : TweenControls(i) {}
    bool operator==(const TweenHandle& o) const { return id == o.id; }
};

extern template class TweenControls<TweenHandle>;

}  // namespace engine

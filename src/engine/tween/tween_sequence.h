#pragma once
// A handle to a sequence of tweens laid out on one timeline:
//   auto s = engine::Tweens::Sequence();
//   s.Append(engine::DOMoveY(t, -1.0f, 0.5f)).Join(engine::DOMoveX(t, -20.0f, 0.5f))
//    .AppendInterval(1.0f).AppendCallback([] { ... });
// The tweens it holds are driven by it (pausing or killing them alone does nothing);
// killing the sequence kills them. The layout is fixed once the sequence starts, and a
// child's delay and loops are read when it is added. A child whose target is destroyed
// drops out quietly while the rest plays on.
#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class TweenSequence : public TweenControls<TweenSequence> {
  public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId i) : TweenControls(i) {}
    operator TweenHandle() const { return TweenHandle(id); }

    // After everything added so far.
    TweenSequence Append(TweenHandle tween);
    // At the same time as the item added last.
    TweenSequence Join(TweenHandle tween);
    // At `time` seconds from the start of the sequence.
    TweenSequence Insert(float time, TweenHandle tween);
    TweenSequence AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    TweenSequence PrependInterval(float seconds);
    TweenSequence AppendCallback(std::function<void()> callback);
    TweenSequence InsertCallback(float time, std::function<void()> callback);
};

extern template class TweenControls<TweenSequence>;

}  // namespace engine

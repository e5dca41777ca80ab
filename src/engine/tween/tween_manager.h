#pragma once
// The tween engine: every live tween and tween sequence, advanced once a frame.
//
// Making tweens:
//   engine::DOMove(transform, {0, 5, 0}, 0.5f).SetUpdate(true);       // shortcuts on Transform
//   engine::Tweens::To(getter, setter, end, seconds);                 // any float, vec2/3, Color
//   engine::Tweens::Sequence().Append(a).Join(b).AppendInterval(1);   // timelines
// A tween without SetEase uses TweenManager::defaultEase() (OutQuad).
//
// Tweening a property of another component is one call to Tweens::To bound to that
// component, so the tween ends quietly (no more setter calls, no OnComplete; OnKill runs)
// once the component or its object is destroyed:
//
//   TweenHandle DOFade(SpriteRenderer* s, float alpha, float seconds) {
//       return Tweens::To([s] { return s->color.a; }, [s](float a) { s->color.a = a; },
//                         alpha, seconds).SetTarget(s);
//   }
//
// The setter receives eased values unclamped (Back and Elastic eases go past the ends);
// clamp in the setter where a value must stay in range (alpha, sizes).
//
// Callbacks may create, kill or complete tweens (themselves too) and call KillAll during
// Update. Everything runs on the main thread.
#include <cstddef>

#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"

namespace engine {

class TweenManager {
  public:
    // Frame step 5: advances every playing tween by the scaled or the unscaled time.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween; with `complete` each first jumps to its end and runs OnComplete.
    static void KillAll(bool complete = false);
    // Pauses or resumes every tween that exists now (tweens made later play).
    static void PauseAll();
    static void PlayAll();
    // Kills every tween without running any callback and frees their state (shutdown, tests).
    static void Clear();
    // Live tweens and sequences, not counting those inside sequences.
    static size_t ActiveCount();

    static Ease& defaultEase();

  private:
    template <class>
    friend class TweenControls;
    friend class TweenSequence;
    friend class Tweens;

    static TweenId Create(bool sequence);
    static TweenRecord* Find(TweenId id);
    static void Kill(TweenRecord& rec);
    static void Complete(TweenRecord& rec, bool withCallbacks);
    static void Restart(TweenRecord& rec);
    static void AddToSequence(TweenId sequence, double time, bool join, TweenId child);
    static void AddCallback(TweenId sequence, double time, std::function<void()> callback);
    static void AddInterval(TweenId sequence, double seconds, bool prepend);
};

}  // namespace engine

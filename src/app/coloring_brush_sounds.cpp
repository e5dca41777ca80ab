/*
 * Gives the coloring brushes their sounds by watching shared state each frame. One AudioSource
 * loops the current brush's sound and fades with finger movement; the other plays the fill and
 * sticker one-shots. The counters in BrushState are compared with the values last heard, so a rise
 * since the previous Update is what sets off a one-shot. Timing is unscaled, so a changed time
 * scale does not affect the fades.
 */
#include "app/coloring_brush_sounds.h"

#include <algorithm>

#include "app/coloring_brushes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/brush_state.h"

namespace {
constexpr double kPopGapSeconds = 0.08;  // stickers of a quick trail pop one by one
}

void BrushSounds::Awake() {
    engine::AudioMixerGroup* effects = engine::AudioMixer::Group("Effects");
    auto* l = gameObject()->AddComponent<engine::AudioSource>();
    l->SetLoop(true);
    l->SetVolume(0);
    l->SetOutputAudioMixerGroup(effects);
    loop = l;
    auto* o = gameObject()->AddComponent<engine::AudioSource>();
    o->SetVolume(kVolume);
    o->SetOutputAudioMixerGroup(effects);
    once = o;
    const Tintwork::Tools::BrushState& state = Tintwork::Tools::GetBrushState();
    // Starts from the current counts, so fills and stamps made before this component woke are not
    // played.
    fillsHeard = state.fillsMade;
    stampsHeard = state.stampsDrawn;
}

std::string BrushSounds::Sounding() const {
    return loop && loop->isPlaying() && loop->clip() ? loop->clip()->name() : std::string();
}

void BrushSounds::Update() {
    if (!loop || !once) return;
    const double now = engine::Time::unscaledTime();
    const float dt = engine::Time::unscaledDeltaTime();
    const std::string brush = brushes ? brushes->Current() : std::string();
    const Tintwork::Tools::BrushState& state = Tintwork::Tools::GetBrushState();

    // One-shots: the fill as it pours, a sticker as it lands.
    if (state.fillsMade > fillsHeard) {
        if (auto clip = engine::AudioClip::Load(fillSound)) {
            once->SetClip(clip);
            once->Play();
        }
    }
    fillsHeard = state.fillsMade;
    if (state.stampsDrawn > stampsHeard && brush == stickerBrush &&
        now - lastPop >= kPopGapSeconds) {
        if (auto clip = engine::AudioClip::Load(stickerSound)) {
            once->SetClip(clip);
            once->Play();
            lastPop = now;
        }
    }
    // Updated even when no pop was played, so stamps that land inside the gap are dropped and not
    // saved for later.
    stampsHeard = state.stampsDrawn;

    // The loop: while a stroke is under way and a finger moves.
    const bool stroking = brushes && brushes->input && !brushes->input->ContextByLineId.empty();
    if (stroking)
        for (const engine::Touch& touch : engine::Input::touches())
            if (touch.phase == engine::TouchPhase::Moved) lastMove = now;
    auto sound = loops.find(brush);
    const bool moving = stroking && sound != loops.end() && now - lastMove < kRestAfterSeconds;
    if (moving) {
        auto clip = engine::AudioClip::Load(sound->second);
        if (clip && loop->clip() != clip) loop->SetClip(clip);
        if (!loop->isPlaying() && loop->clip()) {
            // A restarted loop begins silent, so it fades in instead of starting at an old level.
            level = 0;
            loop->SetVolume(0);
            loop->Play();
        }
        // A frame lasting a tenth of kFadeInSeconds adds a tenth of kVolume, so the fade takes the
        // same time at any frame rate.
        level = std::min(kVolume, level + dt / kFadeInSeconds * kVolume);
    } else {
        // The max stops the level at exactly 0, which is what lets the equality test below stop
        // the loop.
        level = std::max(0.0f, level - dt / kFadeOutSeconds * kVolume);
        if (level == 0 && loop->isPlaying()) loop->Stop();
    }
    loop->SetVolume(level);
}

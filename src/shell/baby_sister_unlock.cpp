/*
 * Decides from two saved flags whether to celebrate at menu start, then plays the notice as one
 * tween sequence: wait, take touches, pop in with the dimming, then confetti and voice.
 * ResetNotification cuts that sequence short and animates the notice away. The debug methods only
 * rewrite the saved flags, which Start reads, so they change nothing already on screen.
 */
#include "shell/baby_sister_unlock.h"

#include "arcade/game_texts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/scene2d/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"

engine::UIImage* BabySisterUnlock::Background() const {
    return GetComponent<engine::UIImage>();
}

void BabySisterUnlock::Awake() {
    // Held here until the sequence calls Play after the pop-in.
    if (confetti) confetti->Pause();
    // Transparent, the dimmed background must not swallow the menu's touches.
    if (engine::UIImage* bg = Background()) bg->raycastTarget = false;
}

void BabySisterUnlock::Start() {
    // Only trigger 1 with unlocked 0 celebrates: 0 and 0 means not yet earned, 1 and 1 means
    // already shown.
    if (engine::PlayerPrefs::GetInt("BabySisTrigger") != 1 ||
        engine::PlayerPrefs::GetInt("BabyUnlocked") != 0)
        return;
    // Marked before anything shows, so leaving the menu early never shows it a second time.
    engine::PlayerPrefs::SetInt("BabyUnlocked", 1);
    engine::PlayerPrefs::Save();
    engine::Log::Info("BabySisterUnlock: the baby sister has been earned");
    // Adds to the number already in the report, so earlier celebrations in it stay counted.
    engine::Report::Publish("celebrationsShown", engine::Report::Number("celebrationsShown") + 1);
    engine::UIImage* bg = Background();
    showing = engine::Tweens::Sequence();
    showing.AppendInterval(kShowDelay);
    // From the moment it shows, the dimmed background takes the touches meant for the menu.
    engine::Ref<engine::UIImage> bgRef(bg);
    showing.AppendCallback([bgRef] {
        if (bgRef) bgRef->raycastTarget = true;
    });
    if (container)
        showing.Append(
            engine::DOScale(container->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack));
    if (bg) showing.Join(engine::DOFade(bg, kDimAlpha, kPopTime));
    engine::Ref<engine::ParticleSystem> particles = confetti;
    // Runs about 1.5 s after Start, the 1 s wait plus the 0.5 s pop-in; a close before then kills
    // the sequence, so neither confetti nor voice starts.
    showing.AppendCallback([particles] {
        if (particles) particles->Play();
        if (AudioManager* audio = AudioManager::Instance.Get())
            audio->Speak(GameTexts::kBabySisterVoice);
    });
    showing.SetTarget(this);
}

void BabySisterUnlock::ResetNotification() {
    if (animating) return;
    animating = true;
    showing.Kill();  // a close during the wait or the pop-in wins over the rest of it
    if (container)
        engine::DOScale(container->transform(), 0.0f, kPopTime).SetEase(engine::Ease::InBack);
    engine::Ref<BabySisterUnlock> self(this);
    // The object stays active after closing, so touches must be handed back to the menu here. This
    // runs when the fade ends, or at once when there is no background; until then further closes
    // are ignored.
    auto done = [self] {
        if (!self) return;
        self->animating = false;
        if (engine::UIImage* bg = self->Background()) bg->raycastTarget = false;
    };
    if (engine::UIImage* bg = Background())
        engine::DOFade(bg, 0.0f, kPopTime).OnComplete(done);
    else
        done();
    if (confetti) confetti->Stop();
}

void BabySisterUnlock::DebugClear() {
    engine::PlayerPrefs::SetInt("BabyUnlocked", 0);
    engine::PlayerPrefs::SetInt("BabySisTrigger", 0);
    engine::PlayerPrefs::DeleteKey("Confetti");
    engine::PlayerPrefs::Save();
    engine::Log::Info("BabySisterUnlock: cleared the earned baby sister");
}

void BabySisterUnlock::DebugUnlock() {
    // Both flags are needed: with BabyUnlocked left at 1, Start would return without celebrating.
    engine::PlayerPrefs::SetInt("BabyUnlocked", 0);
    engine::PlayerPrefs::SetInt("BabySisTrigger", 1);
    engine::PlayerPrefs::Save();
    engine::Log::Info(
        "BabySisterUnlock: the baby sister is earned; the next menu start celebrates");
}

#pragma once
// The sound of painting. Each brush has a soft sound of its own while a finger moves on the
// page (crayon scratch, marker squeak, paint swish, sparkle twinkle, rainbow chime, eraser
// rub, the pattern's roll), looping as long as it moves and fading out within a fifth of a
// second once it rests or lifts; the fill says "bloop" as it pours, and a sticker pops as it
// lands. They play on the "Effects" mixer group and never louder than the buttons.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class ColoringBrushes;

class BrushSounds : public engine::Component {
  public:
    static constexpr float kVolume = 0.8f;
    static constexpr float kFadeInSeconds = 0.04f;
    static constexpr float kFadeOutSeconds = 0.2f;
    // A finger that has not moved for this long counts as resting.
    static constexpr float kRestAfterSeconds = 0.1f;

    engine::Ref<ColoringBrushes> brushes;
    // The loop of each brush by its name, and the two one-shot sounds (data-folder paths).
    std::map<std::string, std::string> loops = {
        {"crayon", "sounds/Brush_Crayon.ogg"},   {"marker", "sounds/Brush_Marker.ogg"},
        {"paint", "sounds/Brush_Paint.ogg"},     {"sparkle", "sounds/Brush_Sparkle.ogg"},
        {"rainbow", "sounds/Brush_Rainbow.ogg"}, {"eraser", "sounds/Brush_Eraser.ogg"},
        {"pattern", "sounds/Brush_Pattern.ogg"},
    };
    std::string fillSound = "sounds/Brush_Fill.ogg";
    std::string stickerSound = "sounds/Brush_Sticker.ogg";
    std::string stickerBrush = "sticker";

    void Awake() override;
    void Update() override;

    // The loop that sounds now (empty when none), and how loud it is (0 to kVolume).
    std::string Sounding() const;
    float Level() const { return level; }

  private:
    engine::Ref<engine::AudioSource> loop, once;
    float level = 0;
    double lastMove = -1e9;
    long long fillsHeard = 0, stampsHeard = 0;
    double lastPop = -1e9;
};

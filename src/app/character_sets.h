#pragma once
// The character's animator content: one controller whose states are "Idle", "Walk",
// "Liftoff" and "GameOver" (driven by the float "Velocity": 0 stands, -5 is the flight pose,
// anything else walks; and the bool "GameOver"), played with the main character's pictures,
// and one override set per other character, named so that the game recognises it ("Tavro",
// "LilSis", "Snuffin", "Fennick"). Built once from the data folder and shared.
#include <memory>
#include <string_view>

namespace engine {
class AnimationClip;
class AnimatorController;
class AnimatorOverrideController;
}  // namespace engine

struct CharacterArt;

class CharacterSets {
  public:
    static std::shared_ptr<engine::AnimatorController> BaseController();
    // The set of that name; null for the main character ("" or "none") and unknown names.
    static std::shared_ptr<engine::AnimatorOverrideController> Set(std::string_view setName);
    // The idle picture of a character facing right or left.
    static std::shared_ptr<engine::AnimationClip> IdleClip(const CharacterArt& art,
                                                           bool facingRight);
    // The Velocity at or below which the body shows the flight pose.
    static constexpr float kFlightPoseVelocity = -4.0f;
};

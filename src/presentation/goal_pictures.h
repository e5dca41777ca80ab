#pragma once
// The goal in pictures, under the question, for a child who cannot read it yet: in the
// catching game one small unicorn of the asked colour (with its colour's mark) per unicorn of
// the goal, faint until caught and filled, with a little pop, as each is caught; in the
// invasion game a Dust Bat beside a clock whose pie shrinks with the seconds left, the
// seconds written in it. It draws the goal the question shows (GameManager::GetShownGoal), so
// it stays on the finished level through a transition as the words do, and it fades with the
// words: away at game over, out of the way while the question pulses large over it. A pale
// unicorn is an opaque picture of its own, not the full one seen through: the HUD lies over the
// falling actors, and a see-through slot would let a bat or a unicorn passing behind it show
// as if it were drawn over the goal.
#include <array>
#include <memory>
#include <vector>

#include "arcade/level.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
class Sprite;
class UIImage;
}  // namespace engine

class GoalPictures : public engine::Component {
  public:
    static constexpr int kSlots = 9;  // the most unicorns a goal can ask for

    // The catching row: its slots in order, and the picture of each colour's unicorn.
    engine::Ref<engine::GameObject> catchingRow;
    std::vector<engine::Ref<engine::UIImage>> slots;
    std::array<std::shared_ptr<engine::Sprite>, kLevelColourCount> unicornPictures{};
    // The pale picture of each, shown until caught (FaintPicture of the full one); without one
    // the full picture is shown see-through instead.
    std::array<std::shared_ptr<engine::Sprite>, kLevelColourCount> faintPictures{};
    float slotSpacing = 116;
    // The invasion row: the clock's pie and its seconds.
    engine::Ref<engine::GameObject> invasionRow;
    engine::Ref<engine::UIImage> clockFill;
    engine::Ref<engine::Label> clockSeconds;
    // The question the pictures go with, and the group that fades them.
    engine::Ref<engine::Label> question;
    engine::Ref<engine::CanvasGroup> group;
    float restFontSize = 60;
    float pulsedFontSize = 100;  // at this size and above the pictures are gone

    void LateUpdate() override;

    // A pale copy of `full` that keeps its shape and its opaque pixels opaque: its colours
    // taken most of the way to the HUD's cream. None for none.
    static std::shared_ptr<engine::Sprite> FaintPicture(
        const std::shared_ptr<engine::Sprite>& full);

    // What is drawn: slots shown, slots filled.
    int SlotsShown() const { return shown; }
    int SlotsFilled() const { return filled; }

  private:
    int shown = 0;
    int filled = 0;
    Level level = Level::Red;
};

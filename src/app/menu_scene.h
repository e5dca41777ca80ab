#pragma once
// Scene 0, the menu: the environment layer (the family's burrow on its hill) and the button
// layer, both world-space sheets that slide between their resting place and out of view
// below the screen; the big play button with the speed panel's four options (the catching
// and the invasion game, each at "Regular" and "Fast"); the character button and its panel
// of five choices; the baby sister's popup; the one-time celebration with confetti; the
// grown-ups corner button (held 2 s) that opens the parental gate, whose right answer opens the
// parents' corner; and, with --debug-buttons, the test buttons DebugClear and DebugUnlock.
#include <glm/vec2.hpp>

class GateManager;
struct MenuSettings;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

struct MenuTuning {
    // A slide takes 0.8 s and a colour fade half of it: quick, and still a visible glide.
    static constexpr float kMenuDelay = 0.8f;
    // Out of view: the sheets' top edge (3 units above their position) below the screen.
    static constexpr float kCameraTargetY = -9.0f;
    static constexpr float kHoldSeconds = 2.0f;  // the grown-ups button
    // Reference-pixel layout of the button layer (the screen is 1920 x 1080, centre 0, 0).
    static constexpr glm::vec2 kPlayButton{0, 215};
    static constexpr float kPlaySize = 300;
    static constexpr glm::vec2 kCharacterButton{-690, -330};
    static constexpr glm::vec2 kColoringBookButton{690, -330};
    static constexpr glm::vec2 kGrownUpsButton{870, 450};
};

void BuildMenuScene(engine::Scene& scene);

// The parental gate's dialog (hidden) under `parent`, over a dim that covers any window: the
// question, the pad, the marks of the tries and the rest. The caller binds onPassed.
GateManager* MakeGateDialog(engine::Transform* parent, const MenuSettings& settings);

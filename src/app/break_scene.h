#pragma once
// The scene "TimeForABreak": when the day's play time has reached the parents' limit (see
// PlayTime), a calm night sky with a sleeping moon says it is time for a break. Nothing a child
// can press leads on: only the grown-ups button (held 2 s) and the parental gate lift it, after
// which the menu opens and the day's count starts again.
#include <string_view>

#include "engine/core/color.h"

namespace engine {
class Scene;
}

inline constexpr int kBreakSceneIndex = 7;
inline constexpr std::string_view kBreakSceneName = "TimeForABreak";
inline constexpr engine::Color kBreakNight{0.17f, 0.14f, 0.31f, 1.0f};

void BuildBreakScene(engine::Scene& scene);
// What a scene opened while a break is due holds instead of its own content: the night's colour
// for one frame, then the break itself (PlayTimeModule opens it).
void BuildBreakCover(engine::Scene& scene);

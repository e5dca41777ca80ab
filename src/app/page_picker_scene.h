#pragma once
// The page picker "PagePicker": one big button per page of the coloring book (the blank page
// among them) showing the child's painting of it, or the page's own picture when it was never
// painted; a press opens "Coloring2.0" on that page. The home button goes back to the menu.
#include <string_view>

#include "engine/core/color.h"

namespace engine {
class Scene;
}

inline constexpr int kPagePickerSceneIndex = 3;
inline constexpr std::string_view kPagePickerSceneName = "PagePicker";
// The picker's soft lilac, behind its pages (what the menu turns to before it opens).
inline constexpr engine::Color kPagePickerBackground{0.91f, 0.88f, 0.97f, 1.0f};

void BuildPagePickerScene(engine::Scene& scene);

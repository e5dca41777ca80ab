#pragma once
// The scene "Gallery", "my pictures": the album's pictures on a wall of frames (see
// PictureGallery), opened from the page picker's picture-frame button; home goes back there.
#include <string_view>

namespace engine {
class Scene;
}

inline constexpr int kGallerySceneIndex = 5;
inline constexpr std::string_view kGallerySceneName = "Gallery";

void BuildGalleryScene(engine::Scene& scene);

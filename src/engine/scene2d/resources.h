#pragma once
// Textures and sprites loaded from PNG files of the data folder (engine::Paths::DataFolder),
// by paths relative to it ("art/characters/Zimmi_idle_right.png"). Each path is read once
// and shared until Clear. A file that is missing or not a readable PNG logs
// "Resources: missing <path>" (once per path until Clear) and gives nullptr.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/texture.h"
#include "engine/scene2d/sprite.h"

namespace engine {

class Resources {
public:
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // A sprite of the whole texture, named after the file (without folder and extension).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f,
                                              glm::vec2 pivot = {0.5f, 0.5f});
    static void Clear();
};

}  // namespace engine

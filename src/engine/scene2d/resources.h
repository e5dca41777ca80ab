#pragma once
// Textures and sprites loaded from PNG files of the data folder (engine::Paths::DataFolder),
// by paths relative to it ("art/characters/Zimmi_idle_right.png"). Each path is read once
// and shared until Clear. A file that is missing or not a readable PNG logs
// "Resources: missing <path>" (once per path until Clear) and gives nullptr.
#include <future>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene2d/sprite.h"

namespace engine {

// A sprite whose file is read and decoded on a worker thread: start it well before it is
// needed, take it with Get. Its texture is not kept in the shared cache, so it goes when its
// last user lets it go (large pictures needed one at a time, such as backgrounds).
class SpriteLoad {
  public:
    SpriteLoad() = default;
    bool Started() const { return decoded.valid() || taken; }
    // Waits for the decode if it is still running. Null, logging "Resources: missing <path>",
    // when the file is missing or unreadable. Later calls give the same sprite.
    std::shared_ptr<Sprite> Get();

  private:
    friend class Resources;
    std::string path;
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    std::future<std::optional<Image>> decoded;
    std::shared_ptr<Sprite> sprite;
    bool taken = false;
};

class Resources {
  public:
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // A sprite of the whole texture, named after the file (without folder and extension).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f,
                                              glm::vec2 pivot = {0.5f, 0.5f});
    // Starts reading and decoding the file on a worker thread (see SpriteLoad).
    static SpriteLoad LoadSpriteAsync(const std::string& path, float pixelsPerUnit = 100.0f,
                                      glm::vec2 pivot = {0.5f, 0.5f});
    static void Clear();
};

}  // namespace engine

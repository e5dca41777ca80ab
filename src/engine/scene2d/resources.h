#pragma once
// Textures and sprites loaded from PNG files of the data folder (engine::Paths::DataFolder),
// by paths relative to it ("art/characters/Zimmi_idle_right.png"). Each path is read once
// and shared until Clear. A file that is missing or not a readable PNG logs
// "Resources: missing <path>" (once per path until Clear) and gives nullptr.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene2d/sprite.h"

namespace engine {

struct SpriteDecode;

// A sprite whose file is read and decoded on a worker (engine/core/worker_pool.h): start it
// well before it is needed, take it with Get. Its texture is not kept in the shared cache, so
// it goes when its last user lets it go (large pictures needed one at a time, such as
// backgrounds). Letting a load go never waits: one still queued is dropped, one being decoded
// finishes on its worker and its picture goes there.
class SpriteLoad {
  public:
    SpriteLoad() = default;
    SpriteLoad(SpriteLoad&&) noexcept = default;
    SpriteLoad& operator=(SpriteLoad&& other) noexcept;
    SpriteLoad(const SpriteLoad&) = delete;
    SpriteLoad& operator=(const SpriteLoad&) = delete;
    ~SpriteLoad();

    bool Started() const { return decode != nullptr || taken; }
    // The decode if no worker has begun it yet (here, on the calling thread), else waits for
    // the worker's. Null, logging "Resources: missing <path>", when the file is missing or
    // unreadable. Later calls give the same sprite.
    std::shared_ptr<Sprite> Get();

  private:
    friend class Resources;
    void Drop();
    std::string path;
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    std::shared_ptr<SpriteDecode> decode;  // shared with the worker's job
    std::shared_ptr<Sprite> sprite;
    bool taken = false;
};

class Resources {
  public:
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // A sprite of the whole texture, named after the file (without folder and extension).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f,
                                              glm::vec2 pivot = {0.5f, 0.5f});
    // Hands the reading and decoding of the file to a worker (see SpriteLoad).
    static SpriteLoad LoadSpriteAsync(const std::string& path, float pixelsPerUnit = 100.0f,
                                      glm::vec2 pivot = {0.5f, 0.5f});
    static void Clear();
};

}  // namespace engine

#pragma once
// Shrunk copies of sprites for screen sizes that hold still. A full-screen background drawn
// smaller than its texture costs a bilinear sample per pixel per frame; drawn from a copy made
// once at the size it appears on screen it becomes a 1:1 row copy, and the copy is averaged
// over whole texel areas, so it also looks smoother than bilinear minification.
//
// Copies are shared by every renderer showing the same sprite at the same pixel size, made
// again when the texture changes (Texture::Version), and the least recently used go first
// once the cache holds more than its byte budget.
#include <cstdint>
#include <memory>

namespace engine {

class Sprite;
class Texture;

class SpriteScaleCache {
public:
    // A point-sampled texture of exactly width x height pixels showing the sprite's rectangle,
    // or null when the size is not smaller than the sprite or the sprite has no pixels.
    static std::shared_ptr<Texture> Get(const Sprite& sprite, int width, int height);
    static void Clear();
    static size_t Bytes();
    static void SetBudget(size_t bytes);
};

}  // namespace engine

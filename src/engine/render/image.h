#pragma once
// A CPU image: RGBA, 8 bits a channel, straight alpha, stored bottom row first, so that
// (0, 0) is the lower left pixel and row index grows upwards like texture coordinates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// A rectangle of whole pixels; y is its bottom row (images are bottom row first).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }  // one past the last column
    int yMax() const { return y + height; }
    int64_t Area() const { return Empty() ? 0 : int64_t{width} * height; }
    RectInt Intersect(const RectInt& o) const;
    bool Intersects(const RectInt& o) const { return !Intersect(o).Empty(); }
    // The smallest rectangle holding both (an empty one adds nothing).
    RectInt Union(const RectInt& o) const;
    // Every pixel of `o` is inside (an empty `o` is inside anything).
    bool Contains(const RectInt& o) const {
        return o.Empty() ||
               (!Empty() && o.x >= x && o.y >= y && o.xMax() <= xMax() && o.yMax() <= yMax());
    }
};

class Image {
  public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    // Width and height never negative; pixels.size() == width * height.
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    // No bounds check: callers stay inside 0..width-1, 0..height-1.
    Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Color32* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const Color32* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }

    // Reshapes to width x height filled with `fill` (negative sizes become 0).
    void Reset(int width, int height, Color32 fill = {});
    void Fill(Color32 color);
    // Returns a copy with the rows in the other order (top-first <-> bottom-first).
    Image FlippedVertically() const;
    bool operator==(const Image&) const = default;
};

}  // namespace engine

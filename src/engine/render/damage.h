#pragma once
// What changed on screen from one frame to the next.
//
// Everything a layer of the frame (a camera, the screen-space UI) draws is described once a
// frame, before anything is drawn, as parts: the pixels a part may change, a fingerprint
// (DrawKey) of everything else that decides those pixels, the pixels it paints over with
// opaque colour, and, for a part showing a texture whose changes it can place on screen (the
// painting under a brush), that texture and where its texels land. FindDamage compares a
// frame's parts with the last frame's: what appeared, went, moved or changed is damage, the
// disjoint rectangles (DamageRegion) that are drawn again; the rest of the frame stays as it is.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class Texture;

// A running 64-bit hash of the values that decide what a part draws.
class DrawKey {
  public:
    void AddBytes(const void* data, size_t bytes);
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof value);
    }
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        if (!values.empty()) AddBytes(values.data(), values.size() * sizeof(T));
    }
    uint64_t Value() const { return hash; }

  private:
    uint64_t hash = 0x243f6a8885a308d3ull;
};

struct DrawPart {
    int64_t id = 0;  // the same thing has the same id in the next frame
    RectInt screen;  // the pixels it may change (within the target)
    uint64_t key = 0;
    // Pixels it paints over with opaque colour whatever lies beneath (empty: none).
    RectInt cover;
    // A texture it shows whose changed texels it can place on screen: while nothing else
    // changes, only where they land is damaged. Texel (x, y) lands on screen pixel
    // (m[0] x + m[1] y + m[2], m[3] x + m[4] y + m[5]).
    const Texture* texture = nullptr;
    int textureId = 0;
    uint64_t textureVersion = 0;
    float texelToScreen[6] = {};
};

// Parts in draw order. Add folds the id of the part before into each key, so that parts that
// change places in the order are damage too.
class DrawParts {
  public:
    void Add(DrawPart part);
    void Clear() {
        parts.clear();
        previousId = 0;
    }
    const std::vector<DrawPart>& Parts() const { return parts; }
    std::vector<DrawPart>& Parts() { return parts; }

  private:
    std::vector<DrawPart> parts;
    int64_t previousId = 0;
};

// Disjoint rectangles inside a bounding rectangle (the frame). Rectangles that meet are
// joined into the rectangle holding both; too many, or most of the bounds, become the whole.
class DamageRegion {
  public:
    static constexpr int kMaxRects = 16;

    void SetBounds(const RectInt& r) { bounds = r; }
    const RectInt& Bounds() const { return bounds; }
    void Add(const RectInt& r);
    void AddRegion(const DamageRegion& other);
    void AddAll();
    void Clear() {
        rects.clear();
        whole = false;
    }
    bool Empty() const { return rects.empty(); }
    bool Whole() const { return whole; }
    int64_t Area() const;
    const std::vector<RectInt>& Rects() const { return rects; }

  private:
    void Join(RectInt r);
    RectInt bounds;
    std::vector<RectInt> rects;
    bool whole = false;
};

// Adds to `damage` what differs between two frames' parts, both sorted by id (SortById).
void FindDamage(const std::vector<DrawPart>& before, const std::vector<DrawPart>& now,
                DamageRegion& damage);
void SortById(std::vector<DrawPart>& parts);

// `r` without the pixels of `cut`: up to four rectangles, appended to `out`.
void SubtractRect(const RectInt& r, const RectInt& cut, std::vector<RectInt>& out);
// `rect` without the pixels of `covers`, into `out` (disjoint rectangles). Only the first few
// covers that meet it are taken out: the rest of what they cover is simply left in.
void SubtractRects(const RectInt& rect, const std::vector<RectInt>& covers,
                   std::vector<RectInt>& out);

// The pixels a draw of the screen-space rectangle (x0, y0)..(x1, y1) may change, one pixel
// wider on each side for rounding, and the pixels it surely covers (pixel centres inside by
// more than one pixel): for covers.
RectInt PixelsTouched(float x0, float y0, float x1, float y1);
RectInt PixelsInside(float x0, float y0, float x1, float y1);

}  // namespace engine

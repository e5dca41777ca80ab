/*
 * Rectangle arithmetic and pixel storage for CPU images. Rows lie one after another without
 * padding, so resizing and flipping can work on whole rows.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

namespace engine {

RectInt RectInt::Intersect(const RectInt& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that only touch share no pixel: columns 0..3 and 4..7 give x0 = x1 = 4, hence an
    // empty result.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt RectInt::Union(const RectInt& o) const {
    // An empty rectangle still has a position, which would stretch the result if it took part.
    if (o.Empty()) return *this;
    if (Empty()) return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(xMax(), o.xMax()) - x0, std::max(yMax(), o.yMax()) - y0};
}

Image::Image(int w, int h, Color32 fill) {
    Reset(w, h, fill);
}

void Image::Reset(int w, int h, Color32 fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Image::Fill(Color32 color) {
    std::fill(pixels.begin(), pixels.end(), color);
}

Image Image::FlippedVertically() const {
    Image out;
    out.width = width;
    out.height = height;
    out.pixels.resize(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(out.Row(height - 1 - y), Row(y), sizeof(Color32) * static_cast<size_t>(width));
    return out;
}

}  // namespace engine

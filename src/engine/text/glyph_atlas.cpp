#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize_)
    : size(std::max(16, initialSize)),
      maxSize(std::max(size, maxSize_)),
      pixels(static_cast<size_t>(size) * size, 0) {}

bool GlyphAtlas::TryPlace(int width, int height, AtlasRect& out) {
    int w = width + kPadding, h = height + kPadding;
    // Best fit among shelves tall enough keeps small glyphs from wasting a tall shelf.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height >= h && shelf.used + w <= size &&
            (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (!best) {
        if (nextShelfY + h > size || w > size) return false;
        shelves.push_back({nextShelfY, h, 0});
        nextShelfY += h;
        best = &shelves.back();
    }
    out = {best->used, best->y, width, height};
    best->used += w;
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, AtlasRect& out) {
    if (width < 0 || height < 0) return false;
    if (width + kPadding > maxSize || height + kPadding > maxSize) return false;
    while (!TryPlace(width, height, out)) {
        if (size >= maxSize) return false;
        Grow();
    }
    return true;
}

void GlyphAtlas::Grow() {
    int newSize = std::min(size * 2, maxSize);
    std::vector<uint8_t> grown(static_cast<size_t>(newSize) * newSize, 0);
    for (int y = 0; y < size; ++y)
        std::memcpy(&grown[static_cast<size_t>(y) * newSize], &pixels[static_cast<size_t>(y) * size],
                    static_cast<size_t>(size));
    pixels.swap(grown);
    size = newSize;
    ++version;
}

void GlyphAtlas::Write(const AtlasRect& rect, const uint8_t* rows, int pitch) {
    for (int row = 0; row < rect.height; ++row) {
        // FreeType's first row is the glyph's top, which is our highest row.
        int y = rect.y + rect.height - 1 - row;
        std::memcpy(&pixels[static_cast<size_t>(y) * size + rect.x], rows + static_cast<ptrdiff_t>(row) * pitch,
                    static_cast<size_t>(rect.width));
    }
    ++version;
}

void GlyphAtlas::Clear() {
    std::fill(pixels.begin(), pixels.end(), 0);
    shelves.clear();
    nextShelfY = 0;
    ++version;
}

}  // namespace engine

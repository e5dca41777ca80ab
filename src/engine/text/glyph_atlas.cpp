#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr Color32 kEmpty{255, 255, 255, 0};
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize_)
    : size(std::max(16, initialSize)),
      maxSize(std::max(size, maxSize_)),
      texture(std::make_shared<Texture>(Image(size, size, kEmpty), "Font Atlas")) {
    // Glyph quads land on whole pixels at the reference size and the padding keeps
    // neighbours apart, so bilinear sampling stays sharp there and smooth when scaled.
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = WrapMode::Clamp;
}

bool GlyphAtlas::TryPlace(int width, int height, AtlasRect& out) {
    int w = width + kPadding, h = height + kPadding;
    // Best fit among shelves tall enough keeps small glyphs from wasting a tall shelf.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height >= h && shelf.used + w <= size && (!best || shelf.height < best->height))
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
    Image grown(newSize, newSize, kEmpty);
    const Image& old = texture->GetImage();
    for (int y = 0; y < size; ++y) std::copy(old.Row(y), old.Row(y) + size, grown.Row(y));
    texture->MutableImage() = std::move(grown);
    texture->Apply();
    size = newSize;
}

void GlyphAtlas::Write(const AtlasRect& rect, const uint8_t* rows, int pitch) {
    Image& image = texture->MutableImage();
    for (int row = 0; row < rect.height; ++row) {
        // FreeType's first row is the glyph's top, which is our highest row.
        const uint8_t* src = rows + static_cast<ptrdiff_t>(row) * pitch;
        Color32* dst = image.Row(rect.y + rect.height - 1 - row) + rect.x;
        for (int x = 0; x < rect.width; ++x) dst[x] = {255, 255, 255, src[x]};
    }
    texture->ApplyRect(rect.x, rect.y, rect.width, rect.height);
}

void GlyphAtlas::Clear() {
    texture->MutableImage().Fill(kEmpty);
    texture->Apply();
    shelves.clear();
    nextShelfY = 0;
}

}  // namespace engine

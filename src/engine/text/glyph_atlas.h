#pragma once
// Rasterised glyphs packed on shelves into one square texture: white pixels with the glyph
// coverage in alpha, which is what the "UI/Text" shader reads. Rows are bottom row first like
// every image of the engine, so a rectangle's y is its bottom row. The page starts small and
// doubles when full; doubling keeps every rectangle where it was. When the page is at its largest
// and still full the owner clears it and starts over (see Font), which is what the reset count
// tells layouts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AtlasRect&) const = default;
};

class GlyphAtlas {
  public:
    static constexpr int kPadding = 1;  // empty pixels between glyphs, so bilinear never bleeds

    explicit GlyphAtlas(int initialSize = 256, int maxSize = 2048);

    // Reserves a width x height rectangle. False when it does not fit even at the largest
    // size (the atlas is unchanged then).
    bool Allocate(int width, int height, AtlasRect& out);
    // Copies an 8-bit coverage bitmap given top row first (as FreeType renders it) into rect
    // and marks the texture changed.
    void Write(const AtlasRect& rect, const uint8_t* rows, int pitch);
    void Clear();

    int Size() const { return size; }
    int MaxSize() const { return maxSize; }
    uint8_t Coverage(int x, int y) const { return texture->GetImage().At(x, y).a; }
    // The same texture object for the atlas' whole life, so materials keep pointing at it
    // when it grows or is cleared.
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

  private:
    struct Shelf {
        int y, height, used;
    };
    bool TryPlace(int width, int height, AtlasRect& out);
    void Grow();

    int size;
    int maxSize;
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
};

}  // namespace engine

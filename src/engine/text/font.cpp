/*
 * Loads a font file into memory, opens it with FreeType and renders glyphs on demand into an alpha
 * atlas. GetGlyph looks in its cache and, on a miss, has Rasterise select the size, render,
 * reserve atlas space and copy the bitmap there. When the atlas is full at its largest, the atlas
 * and the glyph cache are emptied together, and the generation counter tells layouts that their
 * rectangles are void. Kerning and line metrics stay in font units and are scaled on each query,
 * so they don't depend on the selected size.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

FT_Library Lib(void* p) {
    return static_cast<FT_Library>(p);
}
FT_Face Face(void* p) {
    return static_cast<FT_Face>(p);
}

// The size takes the low 16 bits, which the 512 limit fits easily: code point 65 at 32 pixels
// gives 65 * 65536 + 32 = 4259872.
uint64_t GlyphKey(char32_t codePoint, int pixelSize) {
    return (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
}

uint64_t PairKey(uint32_t left, uint32_t right) {
    return (static_cast<uint64_t>(left) << 32) | right;
}

// FreeType gives 1-bit bitmaps for some hinted sizes of some fonts; the atlas holds 8 bits.
std::vector<uint8_t> ExpandMono(const FT_Bitmap& bitmap) {
    std::vector<uint8_t> out(static_cast<size_t>(bitmap.width) * bitmap.rows);
    int pitch = bitmap.pitch;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // A negative pitch means rows stored bottom first, so row y from the top is row rows - 1 -
        // y in memory.
        const uint8_t* row =
            pitch >= 0 ? bitmap.buffer + y * pitch : bitmap.buffer + (bitmap.rows - 1 - y) * -pitch;
        // Eight pixels share a byte, leftmost in the highest bit: x = 10 reads byte 1 with mask
        // 0x20.
        for (unsigned x = 0; x < bitmap.width; ++x)
            out[y * bitmap.width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
    return out;
}

}  // namespace

Font::Font(const std::string& path_, int atlasInitialSize, int atlasMaxSize)
    : path(path_), atlas(atlasInitialSize, atlasMaxSize) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Font: cannot load " + path);
        return;
    }
    // Stored at once, so the destructor frees the library even when a later step fails.
    library = lib;
    std::string whyNot;
    auto bytes = ReadFileBytes(path, whyNot);
    if (!bytes) {
        Log::Error("Font: cannot load " + path + " (" + whyNot + ")");
        return;
    }
    // FreeType doesn't copy the buffer, so the bytes must be in the member before the face is
    // opened on them.
    fileBytes = std::move(*bytes);
    FT_Face f = nullptr;
    if (FT_New_Memory_Face(lib, fileBytes.data(), static_cast<FT_Long>(fileBytes.size()), 0, &f) !=
            0 ||
        !FT_IS_SCALABLE(f)) {
        if (f) FT_Done_Face(f);
        Log::Error("Font: cannot load " + path);
        return;
    }
    // Set only after the face opened and proved scalable, because IsValid tests this pointer
    // alone.
    face = f;
    hasKerning = FT_HAS_KERNING(f);
    unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 1000.0f;
    ascenderUnits = f->ascender;
    descenderUnits = f->descender;
    heightUnits = f->height;
}

// The face goes first: closing the library destroys its faces, and releasing one afterwards would
// touch freed memory.
Font::~Font() {
    if (face) FT_Done_Face(Face(face));
    if (library) FT_Done_FreeType(Lib(library));
}

// Rounds halves away from zero after clamping: 12.5 gives 13, 600 gives 512. NaN is caught first
// because clamping would let it through to lround.
int Font::PixelSizeFor(float size) {
    if (!(size == size)) return kMinPixelSize;  // NaN
    float clamped =
        std::clamp(size, static_cast<float>(kMinPixelSize), static_cast<float>(kMaxPixelSize));
    return static_cast<int>(std::lround(clamped));
}

// With 1000 units per em, ascender 800, descender -200 and height 0, size 20 gives 16, -4 and a
// line height of 20.
LineMetrics Font::GetLineMetrics(int pixelSize) const {
    if (!face) return {};
    float scale = static_cast<float>(pixelSize) / unitsPerEm;
    LineMetrics m{ascenderUnits * scale, descenderUnits * scale, heightUnits * scale};
    // Some fonts leave the line height at 0; the extent of ascender and descender stands in.
    m.lineHeight = std::max(m.lineHeight, m.ascender - m.descender);
    return m;
}

bool Font::SelectSize(int pixelSize) {
    if (selectedSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(Face(face), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    selectedSize = pixelSize;
    return true;
}

const Glyph* Font::GetGlyph(char32_t codePoint, int pixelSize) {
    if (!face) return nullptr;
    // Clamped before the key is made, so sizes out of range share the entry of the nearest limit.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    uint64_t key = GlyphKey(codePoint, pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;

    // A glyph FreeType cannot render is cached blank too, so it is not tried again.
    Glyph glyph;
    // Runs before the insertion because it may clear the whole cache; an entry inserted earlier
    // would be gone by the time it is filled.
    Rasterise(codePoint, pixelSize, glyph);
    return &glyphs.emplace(key, glyph).first->second;
}

void Font::Rasterise(char32_t codePoint, int pixelSize, Glyph& out) {
    FT_Face f = Face(face);
    out = {};
    out.index = FT_Get_Char_Index(f, codePoint);
    if (!SelectSize(pixelSize) ||
        FT_Load_Glyph(f, out.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return;
    }
    ++rasterCount;
    // The linear advance is 16.16 fixed point, so 655360 means 10 pixels.
    FT_GlyphSlot slot = f->glyph;
    // The unhinted advance keeps a word's width proportional to its size, so "1.5 times
    // larger" text measures 1.5 times as wide.
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;

    const FT_Bitmap& bitmap = slot->bitmap;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // A space ends here: it keeps its advance but takes no atlas room.
    if (width == 0 || height == 0) return;

    std::vector<uint8_t> expanded;
    const uint8_t* top = nullptr;
    int pitch = bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        expanded = ExpandMono(bitmap);
        top = expanded.data();
        pitch = width;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        top = pitch >= 0 ? bitmap.buffer
                         : bitmap.buffer + static_cast<ptrdiff_t>(height - 1) * -pitch;
    } else {
        return;  // colour bitmaps are not drawn by the text shader; the glyph stays blank
    }

    int sizeBefore = atlas.Size();
    AtlasRect rect;
    if (!atlas.Allocate(width, height, rect)) {
        // Tells a glyph that can never fit from a full atlas; clearing for the former would throw
        // away every cached glyph for nothing.
        if (width + GlyphAtlas::kPadding > atlas.MaxSize() ||
            height + GlyphAtlas::kPadding > atlas.MaxSize()) {
            if (!warnedTooLarge) Log::Warning("Font: glyph larger than the atlas " + path);
            warnedTooLarge = true;
            return;
        }
        // Full at its largest: start over. Glyphs in use are rasterised again by the next
        // layout, which the new generation asks for.
        ResetAtlas();
        if (!atlas.Allocate(width, height, rect)) return;
    }
    // Growth keeps pixel positions, but the same pixel is now a smaller fraction of the texture,
    // so old texture coordinates are stale.
    if (atlas.Size() != sizeBefore) ++generation;
    atlas.Write(rect, top, pitch);
    out.rect = rect;
    out.inAtlas = true;
}

// Cached rectangles would point at erased pixels, hence both are cleared together. Kerning holds
// no rectangles and stays.
void Font::ResetAtlas() {
    atlas.Clear();
    glyphs.clear();
    ++resets;
    ++generation;
}

float Font::GetKerning(uint32_t left, uint32_t right, int pixelSize) {
    if (!face || !hasKerning || left == 0 || right == 0) return 0;
    uint64_t key = PairKey(left, right);
    auto it = kerningUnits.find(key);
    if (it == kerningUnits.end()) {
        FT_Vector delta{0, 0};
        // Unscaled units need no selected size, so one cache entry serves every size.
        if (FT_Get_Kerning(Face(face), left, right, FT_KERNING_UNSCALED, &delta) != 0) delta.x = 0;
        it = kerningUnits.emplace(key, static_cast<float>(delta.x)).first;
    }
    // At 1000 units per em, -50 units at size 20 come to -1 pixel.
    return it->second * static_cast<float>(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize)) /
           unitsPerEm;
}

}  // namespace engine

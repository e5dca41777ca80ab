#pragma once
// A TTF/OTF font loaded with FreeType, with a glyph cache keyed by (code point, pixel size)
// whose bitmaps live in one alpha atlas. A glyph already in the cache costs no FreeType call;
// layouts ask for glyphs only when a label changes, never per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace engine {

struct Glyph {
    uint32_t index = 0;    // the font's glyph index (0 is the font's "missing" glyph)
    float advance = 0;     // pen advance in pixels
    int bearingX = 0;      // from the pen to the bitmap's left edge
    int bearingY = 0;      // from the baseline up to the bitmap's top edge
    AtlasRect rect;        // bitmap in the atlas; width or height 0 for blank glyphs
    bool inAtlas = false;  // false for blank glyphs and for bitmaps that did not fit
};

struct LineMetrics {
    float ascender = 0;    // above the baseline, positive
    float descender = 0;   // below the baseline, negative
    float lineHeight = 0;  // baseline to baseline
};

class Font {
  public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // Logs "Font: cannot load <path>" and gives an invalid font (every query answers
    // blanks) when the file is not a font, "Font: cannot load <path> (<reason>)" when it cannot
    // be read (missing, not a regular file).
    explicit Font(const std::string& path, int atlasInitialSize = 256, int atlasMaxSize = 2048);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsValid() const { return face != nullptr; }
    const std::string& Path() const { return path; }

    // Rounds a requested size (font size x size tags) to the pixel size glyphs are cached at.
    static int PixelSizeFor(float size);

    LineMetrics GetLineMetrics(int pixelSize) const;
    // The cached glyph, rasterised on first use. Null only for an invalid font. The pointer
    // holds until the next GetGlyph call (which may clear a full atlas): copy what you keep.
    const Glyph* GetGlyph(char32_t codePoint, int pixelSize);
    // Horizontal kerning between two glyph indices in pixels; 0 when the font has none.
    float GetKerning(uint32_t left, uint32_t right, int pixelSize);
    bool HasKerning() const { return hasKerning; }

    const GlyphAtlas& Atlas() const { return atlas; }
    // The texture to give the "UI/Text" material as "_MainTex".
    const std::shared_ptr<Texture>& AtlasTexture() const { return atlas.GetTexture(); }
    // Changes whenever rectangles given out before may no longer hold or their texture
    // coordinates change: when the atlas grows and when it is cleared. A layout made at an
    // older generation must be made again before it is drawn.
    uint64_t AtlasGeneration() const { return generation; }
    // Counts clears only; a clear (unlike growth) moves glyphs already handed out.
    uint64_t AtlasResets() const { return resets; }
    size_t CachedGlyphCount() const { return glyphs.size(); }
    // Counts glyph rasterisations, so callers and tests can see that the cache works.
    uint64_t RasterCount() const { return rasterCount; }

  private:
    bool SelectSize(int pixelSize);
    void Rasterise(char32_t codePoint, int pixelSize, Glyph& out);
    void ResetAtlas();

    std::string path;
    std::vector<uint8_t> fileBytes;  // FreeType reads the face from here while the font lives
    void* library = nullptr;         // FT_Library
    void* face = nullptr;            // FT_Face
    bool hasKerning = false;
    float unitsPerEm = 1;
    float ascenderUnits = 0, descenderUnits = 0, heightUnits = 0;
    int selectedSize = 0;

    GlyphAtlas atlas;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kerningUnits;  // per glyph pair, in font units
    uint64_t generation = 0;
    uint64_t resets = 0;
    uint64_t rasterCount = 0;
    bool warnedTooLarge = false;
};

}  // namespace engine

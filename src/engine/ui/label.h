#pragma once
// Rich text placed in its rectangle (see engine/text/rich_text.h for the markup). The layout
// is made again only when the text, the font, the size, the colour's rgb, the alignment,
// the wrapping or the rectangle change, or when the font's atlas moved on; alpha and fades
// change only the material. Glyphs are rasterised at the size the canvas shows them, so
// text on a scaled canvas stays sharp.
#include <memory>
#include <string>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Label : public Graphic {
  public:
    Label();

    std::string text;
    std::shared_ptr<Font> font;  // DefaultFont() unless set
    float fontSize = 36.0f;      // canvas units
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool wrapping = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    // A soft outline drawn under the glyphs (eight offset copies of them) so that light
    // text stays readable on a light sky; none while outlineWidth is 0 or the colour is clear.
    // The copies of each glyph raster are combined once into a patch of a coverage picture of
    // the label's own, which each frame draws in one pass, glyph by glyph.
    Color outlineColor = Color(0.16f, 0.12f, 0.25f, 0.55f);
    float outlineWidth = 0.0f;  // canvas units
    // Above 0, while the size moves from frame to frame (a pulse), glyphs are rasterised only
    // at pixel sizes this factor apart (0.125: 12.5 %) and set at the places of the size asked
    // for, so the pulse reuses a few rasters instead of filling the font's atlas with one per
    // pixel size; once the size rests, the text is rasterised at exactly the size shown.
    // 0 always rasterises at exactly the shown size. A font size tween sets it.
    float rasterStep = 0.0f;
    // When its alpha is above 0, glyphs of a dark colour (relative luminance below 0.2) get
    // this outline instead, so that every colour of a rich-text label has a contrasting edge
    // (a light halo round dark words, the dark outline round light ones).
    Color darkGlyphOutlineColor = Color(0, 0, 0, 0);
    // False: the text in the label's own colour gets no outline or halo, only what a colour
    // tag paints (a coloured number after dark words, which read without one).
    bool outlineOwnColor = true;

    // The width of the longest line unwrapped and the height wrapped in the rectangle.
    TextSize GetPreferredValues();
    // The layout last drawn (empty before the first draw).
    const TextLayout& Layout() const { return layout; }
    uint64_t LayoutCount() const { return layouts; }

    // fonts/Comfortaa-Bold.ttf of the data folder (Regular when Bold is missing), loaded once.
    static std::shared_ptr<Font> DefaultFont();

  protected:
    bool ContentChanged() override;
    void BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    Color MaterialColor() const override;
    void BindMaterial(Material& material) override;
    std::shared_ptr<const Shader> GetShader() const override;
    bool DrawOwnWay(const RenderContext& context, const glm::mat4& model,
                    const Material& material) override;
    Rect DrawnArea() const override;

  private:
    Font* CurrentFont();
    TextSettings Settings(float width, float height, float pixelScale) const;
    // The outline's meshes for the layout just made: one quad per glyph, drawn texel for pixel
    // like the glyph itself, over the glyph's patch of the outline picture (made again only
    // when the layout has glyphs the picture lacks). glyphFactor is KeepGlyphSizes' factor.
    void BuildOutline(const Font& font, glm::vec2 origin, float pixelScale, float glyphFactor);
    bool Edged(const GlyphQuad& q) const;  // whether the glyph gets an outline or halo
    void MakeOutlinePatches(const Font& font, const std::vector<GlyphQuad>& quads, int offset);

    // Where a glyph raster's outline lies in the picture, for one edge strength.
    struct OutlinePatch {
        AtlasRect glyph;
        float strength = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::shared_ptr<Texture> outline;  // white, each patch's combined coverage in alpha
    std::vector<OutlinePatch> outlinePatches;
    const Font* patchFont = nullptr;
    uint64_t patchGeneration = 0;
    int patchOffset = 0;
    Mesh outlineMesh;  // round the light glyphs, in the outline colour
    Mesh haloMesh;     // round the dark ones, in the halo colour
    std::unique_ptr<Material> outlineMaterial;
    std::unique_ptr<Material> haloMaterial;

    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, r = 0, g = 0, b = 0;
        TextAlign alignment = TextAlign::Left;
        TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
        bool wrapping = true, richText = true;
        float lineSpacing = 1;
        Color outlineColor;
        float outlineWidth = 0;
        Color darkGlyphOutlineColor;
        bool outlineOwnColor = true;
        bool operator==(const Key&) const = default;
    } built;
    TextLayout layout;
    // The canvas-to-raster scale the layout is made at (pixelScale unless rasterStep is set).
    float RasterScale(float pixelScale) const;
    uint64_t layouts = 0;
    const Texture* boundAtlas = nullptr;
    bool sizeMoving = false;  // the font size changed since the layout before this one
    bool laddered = false;    // the layout was made on a ladder rung, not at the size shown
};

}  // namespace engine

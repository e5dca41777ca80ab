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
    // The copies are combined once, when the text or its look changes, into a coverage picture
    // of their own that each frame draws in one pass.
    Color outlineColor = Color(0.16f, 0.12f, 0.25f, 0.55f);
    float outlineWidth = 0.0f;  // canvas units
    // Above 0, glyphs are rasterised only at pixel sizes this factor apart (0.125: 12.5 %) and
    // the text is scaled to the size asked for, so a size that moves every frame (a pulse)
    // reuses a few rasters instead of filling the font's atlas with one per pixel size.
    // 0 rasterises at exactly the shown size. A font size tween sets it.
    float rasterStep = 0.0f;
    // When its alpha is above 0, glyphs of a dark colour (relative luminance below 0.2) get
    // this outline instead, so that every colour of a rich-text label has a contrasting edge
    // (a light halo round dark words, the dark outline round light ones).
    Color darkGlyphOutlineColor = Color(0, 0, 0, 0);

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
    bool DrawOwnWay(const RenderContext& context, const glm::mat4& model, const Material& material) override;

private:
    Font* CurrentFont();
    TextSettings Settings(float width, float height, float pixelScale) const;
    // The outline's coverage picture and its quad, for the layout just made.
    void BuildOutline(const Font& font, glm::vec2 origin, float pixelScale);

    std::shared_ptr<Texture> outline;  // white, the combined coverage in alpha
    // The same for the dark glyphs' halo, when there is one; drawn over the outline.
    std::shared_ptr<Texture> haloPicture;
    Mesh haloQuad;
    std::unique_ptr<Material> haloMaterial;
    Mesh outlineQuad;
    std::unique_ptr<Material> outlineMaterial;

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
        bool operator==(const Key&) const = default;
    } built;
    TextLayout layout;
    // The canvas-to-raster scale the layout is made at (pixelScale unless rasterStep is set).
    float RasterScale(float pixelScale) const;
    uint64_t layouts = 0;
    const Texture* boundAtlas = nullptr;
    Key outlineKey;  // what the outline picture was made for
    Rect outlineRect;
    float outlineScale = 0;
};

}  // namespace engine

#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/engine_context.h"

namespace engine {

namespace {
struct DefaultFontCache {
    std::shared_ptr<Font> font;
    std::filesystem::path loadedFrom;
};
}  // namespace

Label::Label() = default;

std::shared_ptr<Font> Label::DefaultFont() {
    auto& [font, loadedFrom] = EngineContext::Slot<DefaultFontCache>();
    std::filesystem::path folder = Paths::DataFolder() / "fonts";
    if (font && loadedFrom == folder) return font;
    const std::filesystem::path bold = folder / "Comfortaa-Bold.ttf";
    const std::filesystem::path regular = folder / "Comfortaa-Regular.ttf";
    std::error_code ec;
    font = std::make_shared<Font>((std::filesystem::exists(bold, ec) ? bold : regular).string());
    // The regular cut stands in for a bold one that is damaged (its error is logged).
    if (!font->IsValid() && font->Path() != regular.string()) font = std::make_shared<Font>(regular.string());
    loadedFrom = folder;
    return font;
}

Font* Label::CurrentFont() {
    if (!font) font = DefaultFont();
    return font && font->IsValid() ? font.get() : nullptr;
}

TextSettings Label::Settings(float width, float height, float pixelScale) const {
    TextSettings s;
    s.fontSize = fontSize * pixelScale;
    s.color = Color(color.r, color.g, color.b, 1.0f);
    s.width = width * pixelScale;
    s.height = height * pixelScale;
    s.align = alignment;
    s.verticalAlign = verticalAlignment;
    s.wrap = wrapping;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

bool Label::ContentChanged() {
    Font* f = CurrentFont();
    Key now{text,      f,        fontSize,    color.r,     color.g,     color.b,
            alignment, verticalAlignment, wrapping, richText, lineSpacing, outlineColor,
            outlineWidth, darkGlyphOutlineColor};
    bool stale = f && layouts > 0 && !layout.IsCurrent(*f);
    if (now == built && !stale) return false;
    built = std::move(now);
    return true;
}

void Label::BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) {
    Font* f = CurrentFont();
    if (!f || text.empty() || pixelScale <= 0) {
        layout = TextLayout();
        return;
    }
    pixelScale = RasterScale(pixelScale);
    layout = TextLayout::Build(*f, text, Settings(rect.width, rect.height, pixelScale));
    ++layouts;
    TextMesh::Build(layout, *f, mesh, {rect.x, rect.y}, 1.0f / pixelScale);
    if (outlineWidth <= 0 || outlineColor.a <= 0) {
        outline.reset();
        haloPicture.reset();
        return;
    }
    // A label that only changes its pixel size a little (a pulse) keeps its outline picture,
    // stretched with the label: rebuilding it every frame of the pulse would cost more.
    const bool sameText = outline && outlineKey == built && outlineRect == rect;
    const float ratio = outlineScale > 0 ? pixelScale / outlineScale : 0.0f;
    if (sameText && ratio > 0.75f && ratio < 1.33f) return;
    outline.reset();
    haloPicture.reset();
    BuildOutline(*f, {rect.x, rect.y}, pixelScale);
    outlineKey = built;
    outlineRect = rect;
    outlineScale = pixelScale;
}

float Label::RasterScale(float pixelScale) const {
    const float shown = fontSize * pixelScale;
    if (!(rasterStep > 0) || !(shown >= 1) || !std::isfinite(shown)) return pixelScale;
    // The nearest size of the ladder 1, (1 + step), (1 + step)^2, ... in whole pixels; laying
    // the text out at that size with the box scaled alike and drawing it back at 1 / scale
    // keeps its place, alignment and wrapping.
    const double stepLog = std::log1p(static_cast<double>(rasterStep));
    const double rung = std::round(std::log(static_cast<double>(shown)) / stepLog);
    const float raster = std::max(1.0f, static_cast<float>(std::round(std::exp(rung * stepLog))));
    return raster / fontSize;
}
namespace {
// Relative luminance of an sRGB colour (0 black, 1 white).
float Luminance(const Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
constexpr float kDarkGlyph = 0.2f;  // where a dark edge and a light one give about equal contrast
}  // namespace

void Label::BuildOutline(const Font& f, glm::vec2 origin, float pixelScale) {
    const std::vector<GlyphQuad>& quads = layout.IsCurrent(f) ? layout.Quads() : std::vector<GlyphQuad>{};
    if (quads.empty()) return;
    // In the layout's pixels: the glyphs' box grown by the offset on every side.
    const int d = std::max(1, static_cast<int>(std::lround(outlineWidth * pixelScale)));
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (const GlyphQuad& q : quads) {
        lx = std::min(lx, q.x0), ly = std::min(ly, q.y0);
        hx = std::max(hx, q.x1), hy = std::max(hy, q.y1);
    }
    const int x0 = static_cast<int>(std::floor(lx)) - d - 1, y0 = static_cast<int>(std::floor(ly)) - d - 1;
    const int w = static_cast<int>(std::ceil(hx)) + d + 1 - x0, h = static_cast<int>(std::ceil(hy)) + d + 1 - y0;
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > (int64_t{1} << 24)) return;

    // What is left uncovered after the eight copies, each blended in the outline colour over
    // the one before: drawing the outline colour once with 1 - that alpha looks the same.
    // Dark glyphs may take their own (halo) colour: they cover a second plane.
    const bool halo = darkGlyphOutlineColor.a > 0;
    std::vector<float> clear(static_cast<size_t>(w) * h, 1.0f);
    std::vector<float> clearHalo(halo ? clear.size() : 0, 1.0f);
    const GlyphAtlas& atlas = f.Atlas();
    // Diagonal and straight: with the diagonal copies alone a stroke thinner than the outline
    // would show the background in a gap beside it.
    const int offsets[8][2] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}, {-d, 0}, {d, 0}, {0, -d}, {0, d}};
    for (const GlyphQuad& q : quads) {
        const AtlasRect& a = q.atlasRect;
        const float qw = q.x1 - q.x0, qh = q.y1 - q.y0;
        if (a.width <= 0 || a.height <= 0 || qw <= 0 || qh <= 0) continue;
        const bool dark = halo && Luminance(q.color) < kDarkGlyph;
        std::vector<float>& plane = dark ? clearHalo : clear;
        const float strength = (dark ? darkGlyphOutlineColor.a : outlineColor.a) * q.color.a;
        // Texel i of the glyph, 0 outside it (the atlas pads glyphs with empty texels).
        auto texel = [&](int i, int j) {
            return i < 0 || j < 0 || i >= a.width || j >= a.height ? 0.0f : atlas.Coverage(a.x + i, a.y + j) / 255.0f;
        };
        // Pixel centres the glyph's quad touches, sampled bilinearly as the glyphs are drawn.
        const int px0 = static_cast<int>(std::floor(q.x0)), px1 = static_cast<int>(std::ceil(q.x1));
        const int py0 = static_cast<int>(std::floor(q.y0)), py1 = static_cast<int>(std::ceil(q.y1));
        for (int py = py0; py < py1; ++py) {
            const float v = (py + 0.5f - q.y0) * a.height / qh - 0.5f;
            const int j = static_cast<int>(std::floor(v));
            const float fy = v - j;
            for (int px = px0; px < px1; ++px) {
                const float u = (px + 0.5f - q.x0) * a.width / qw - 0.5f;
                const int i = static_cast<int>(std::floor(u));
                const float fx = u - i;
                const float c = (texel(i, j) * (1 - fx) + texel(i + 1, j) * fx) * (1 - fy) +
                                (texel(i, j + 1) * (1 - fx) + texel(i + 1, j + 1) * fx) * fy;
                const float cover = c * strength;
                if (cover <= 0) continue;
                for (const auto& o : offsets) {
                    const size_t at = static_cast<size_t>(py + o[1] - y0) * w + (px + o[0] - x0);
                    plane[at] *= 1.0f - cover;
                }
            }
        }
    }
    const float s = 1.0f / pixelScale;
    const float ax = origin.x + x0 * s, ay = origin.y + y0 * s, bx = origin.x + (x0 + w) * s, by = origin.y + (y0 + h) * s;
    // One picture per edge colour, white with the coverage in alpha, drawn tinted.
    auto make = [&](const std::vector<float>& plane, const Color& colour, Mesh& quad) {
        Image picture(w, h, Color32{255, 255, 255, 0});
        for (size_t i = 0; i < plane.size(); ++i)
            picture.pixels[i].a = static_cast<uint8_t>((1.0f - plane[i]) * 255.0f + 0.5f);
        auto texture = std::make_shared<Texture>(std::move(picture), "Label Outline");
        texture->filterMode = FilterMode::Bilinear;
        texture->wrapMode = WrapMode::Clamp;
        quad.Clear();
        quad.SetVertices({{ax, ay, 0}, {bx, ay, 0}, {bx, by, 0}, {ax, by, 0}});
        quad.SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        const Color tint(colour.r, colour.g, colour.b, 1.0f);
        quad.SetColors({tint, tint, tint, tint});
        quad.SetTriangles({0, 1, 2, 0, 2, 3});
        return texture;
    };
    outline = make(clear, outlineColor, outlineQuad);
    haloPicture = halo ? make(clearHalo, darkGlyphOutlineColor, haloQuad) : nullptr;
}

bool Label::DrawOwnWay(const RenderContext& context, const glm::mat4& model, const Material& material) {
    if (!outline) return false;
    if (!outlineMaterial) outlineMaterial = std::make_unique<Material>(material.GetShader(), "Label Outline");
    if (outlineMaterial->MainTexture() != outline) outlineMaterial->SetMainTexture(outline);
    outlineMaterial->SetMainColor(material.MainColor());
    Graphics::DrawMeshNow(outlineQuad, model, *outlineMaterial, context);
    if (haloPicture) {
        if (!haloMaterial) haloMaterial = std::make_unique<Material>(material.GetShader(), "Label Halo");
        if (haloMaterial->MainTexture() != haloPicture) haloMaterial->SetMainTexture(haloPicture);
        haloMaterial->SetMainColor(material.MainColor());
        Graphics::DrawMeshNow(haloQuad, model, *haloMaterial, context);
    }
    return false;  // the glyphs go over it
}

TextSize Label::GetPreferredValues() {
    Font* f = CurrentFont();
    if (!f) return {};
    Rect r{};
    if (auto* rt = rectTransform()) r = rt->rect();
    TextSettings s = Settings(r.width, 0, 1.0f);
    return TextLayout::Measure(*f, text, s);
}

Color Label::MaterialColor() const { return Color(tint.r, tint.g, tint.b, tint.a * color.a); }

void Label::BindMaterial(Material& material) {
    const auto& atlas = font ? font->AtlasTexture() : nullptr;
    if (atlas.get() == boundAtlas) return;
    material.SetMainTexture(atlas);
    boundAtlas = atlas.get();
}

std::shared_ptr<const Shader> Label::GetShader() const {
    static std::shared_ptr<const Shader> shader = Shader::Find("UI/Text");
    return shader;
}

}  // namespace engine

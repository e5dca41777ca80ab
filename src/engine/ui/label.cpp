#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace {
// Scales every glyph quad (four vertices, in order) of a text mesh about its centre.
void KeepGlyphSizes(Mesh& mesh, float factor) {
    auto& v = mesh.vertices;
    for (size_t q = 0; q + 4 <= v.size(); q += 4) {
        const glm::vec3 centre = (v[q] + v[q + 2]) * 0.5f;
        for (size_t i = q; i < q + 4; ++i) v[i] = centre + (v[i] - centre) * factor;
    }
}
}  // namespace

Label::Label() = default;

std::shared_ptr<Font> Label::DefaultFont() {
    UIState& ui = UIState::Current();
    std::shared_ptr<Font>& font = ui.defaultFont;
    std::filesystem::path& loadedFrom = ui.defaultFontFolder;
    std::filesystem::path folder = Paths::DataFolder() / "fonts";
    if (font && loadedFrom == folder) return font;
    const std::filesystem::path bold = folder / "Comfortaa-Bold.ttf";
    const std::filesystem::path regular = folder / "Comfortaa-Regular.ttf";
    std::error_code ec;
    font = std::make_shared<Font>((std::filesystem::exists(bold, ec) ? bold : regular).string());
    // The regular cut stands in for a bold one that is damaged (its error is logged).
    if (!font->IsValid() && font->Path() != regular.string())
        font = std::make_shared<Font>(regular.string());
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
    Key now{text,           f,
            fontSize,       color.r,
            color.g,        color.b,
            alignment,      verticalAlignment,
            wrapping,       richText,
            lineSpacing,    outlineColor,
            outlineWidth,   darkGlyphOutlineColor,
            outlineOwnColor};
    bool stale = f && layouts > 0 && !layout.IsCurrent(*f);
    if (now == built && !stale) {
        // The size came to rest: the text laid out on a ladder rung is laid out once more at
        // the size shown, so that a still label draws its glyphs and outline texel for pixel.
        const bool settle = sizeMoving && laddered;
        sizeMoving = false;
        return settle;
    }
    sizeMoving = layouts > 0 && now.fontSize != built.fontSize;
    built = std::move(now);
    return true;
}

void Label::BuildMesh(Mesh& mesh, const Rect& rect, float pixelScale) {
    Font* f = CurrentFont();
    if (!f || text.empty() || pixelScale <= 0) {
        layout = TextLayout();
        outlineMesh.Clear();
        haloMesh.Clear();
        return;
    }
    const float shownScale = pixelScale;
    pixelScale = RasterScale(pixelScale);
    laddered = pixelScale != shownScale;
    layout = TextLayout::Build(*f, text, Settings(rect.width, rect.height, pixelScale));
    ++layouts;
    TextMesh::Build(layout, *f, mesh, {rect.x, rect.y}, 1.0f / pixelScale);
    // On a rung, only the glyphs' places follow the size shown: each glyph keeps its raster
    // size about its centre, so that it is drawn texel for pixel (a straight copy of its atlas
    // rows) instead of resampled, and the text still grows smoothly with the size asked for.
    if (laddered) KeepGlyphSizes(mesh, pixelScale / shownScale);
    if (outlineWidth <= 0 || outlineColor.a <= 0) {
        outline.reset();
        outlinePatches.clear();
        outlineMesh.Clear();
        haloMesh.Clear();
        return;
    }
    BuildOutline(*f, {rect.x, rect.y}, pixelScale, laddered ? pixelScale / shownScale : 1.0f);
}

float Label::RasterScale(float pixelScale) const {
    const float shown = fontSize * pixelScale;
    if (!sizeMoving || !(rasterStep > 0) || !(shown >= 1) || !std::isfinite(shown))
        return pixelScale;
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
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
constexpr float kDarkGlyph = 0.2f;  // where a dark edge and a light one give about equal contrast
}  // namespace

bool Label::Edged(const GlyphQuad& q) const {
    return outlineOwnColor || q.color.r != color.r || q.color.g != color.g || q.color.b != color.b;
}

void Label::BuildOutline(const Font& f, glm::vec2 origin, float pixelScale, float glyphFactor) {
    static const std::vector<GlyphQuad> kNone;
    const std::vector<GlyphQuad>& quads = layout.IsCurrent(f) ? layout.Quads() : kNone;
    outlineMesh.Clear();
    haloMesh.Clear();
    // In the layout's pixels: how far each of the eight copies is moved.
    const int d = std::max(1, static_cast<int>(std::lround(outlineWidth * pixelScale)));
    const bool halo = darkGlyphOutlineColor.a > 0;
    auto strengthOf = [&](const GlyphQuad& q, bool dark) {
        return (dark ? darkGlyphOutlineColor.a : outlineColor.a) * q.color.a;
    };
    auto usable = [this](const GlyphQuad& q) {
        return q.atlasRect.width > 0 && q.atlasRect.height > 0 && q.x1 > q.x0 && q.y1 > q.y0 &&
               Edged(q);
    };
    auto find = [&](const AtlasRect& a, float strength) -> const OutlinePatch* {
        for (const OutlinePatch& p : outlinePatches)
            if (p.glyph == a && p.strength == strength) return &p;
        return nullptr;
    };
    // Patches are made again only when a glyph raster, an offset or a strength is new to them
    // (a new text, a new rung of a pulse): then for the glyphs of this layout alone.
    const bool current =
        outline && patchFont == &f && patchGeneration == f.AtlasGeneration() && patchOffset == d;
    bool complete = current;
    for (size_t i = 0; complete && i < quads.size(); ++i) {
        const GlyphQuad& q = quads[i];
        if (!usable(q)) continue;
        const bool dark = halo && Luminance(q.color) < kDarkGlyph;
        complete = find(q.atlasRect, strengthOf(q, dark)) != nullptr;
    }
    if (!complete) MakeOutlinePatches(f, quads, d);
    if (!outline) return;

    // One quad per glyph, its patch centred on the glyph and as far past it as the copies go.
    const float atlasW = static_cast<float>(outline->Width()),
                atlasH = static_cast<float>(outline->Height());
    const float s = 1.0f / pixelScale;
    for (const GlyphQuad& q : quads) {
        if (!usable(q)) continue;
        const bool dark = halo && Luminance(q.color) < kDarkGlyph;
        const OutlinePatch* p = find(q.atlasRect, strengthOf(q, dark));
        if (!p) continue;
        Mesh& m = dark ? haloMesh : outlineMesh;
        const float ex = d * (q.x1 - q.x0) / q.atlasRect.width,
                    ey = d * (q.y1 - q.y0) / q.atlasRect.height;
        const float x0 = origin.x + (q.x0 - ex) * s, x1 = origin.x + (q.x1 + ex) * s;
        const float y0 = origin.y + (q.y0 - ey) * s, y1 = origin.y + (q.y1 + ey) * s;
        const auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        const float u0 = p->x / atlasW, u1 = (p->x + p->width) / atlasW;
        const float v0 = p->y / atlasH, v1 = (p->y + p->height) / atlasH;
        m.uv[0].insert(m.uv[0].end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        const Color& edge = dark ? darkGlyphOutlineColor : outlineColor;
        const Color tint(edge.r, edge.g, edge.b, 1.0f);
        m.colors.insert(m.colors.end(), {tint, tint, tint, tint});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (glyphFactor != 1.0f) {
        KeepGlyphSizes(outlineMesh, glyphFactor);
        KeepGlyphSizes(haloMesh, glyphFactor);
    }
}

void Label::MakeOutlinePatches(const Font& f, const std::vector<GlyphQuad>& quads, int d) {
    outline.reset();
    outlinePatches.clear();
    const bool halo = darkGlyphOutlineColor.a > 0;
    // Shelves of patches, a texel apart so that no patch bleeds into the next when drawn off
    // the pixel grid.
    constexpr int kRowWidth = 1024;
    int x = 1, y = 1, shelf = 0, width = 1;
    for (const GlyphQuad& q : quads) {
        const AtlasRect& a = q.atlasRect;
        if (a.width <= 0 || a.height <= 0 || q.x1 <= q.x0 || q.y1 <= q.y0 || !Edged(q)) continue;
        const bool dark = halo && Luminance(q.color) < kDarkGlyph;
        const float strength = (dark ? darkGlyphOutlineColor.a : outlineColor.a) * q.color.a;
        if (strength <= 0) continue;
        bool known = false;
        for (const OutlinePatch& p : outlinePatches)
            known = known || (p.glyph == a && p.strength == strength);
        if (known) continue;
        const int pw = a.width + 2 * d, ph = a.height + 2 * d;
        if (x + pw + 1 > kRowWidth && x > 1) x = 1, y += shelf + 1, shelf = 0;
        outlinePatches.push_back({a, strength, x, y, pw, ph});
        x += pw + 1;
        shelf = std::max(shelf, ph);
        width = std::max(width, x);
    }
    const int height = y + shelf + 1;
    if (outlinePatches.empty() || static_cast<int64_t>(width) * height > (int64_t{1} << 24)) {
        outlinePatches.clear();
        return;
    }
    // Each patch: what is left uncovered after the eight copies of its glyph, each blended in
    // the edge colour over the one before; drawing the colour once with 1 - that alpha looks
    // the same. Diagonal and straight: with the diagonal copies alone a stroke thinner than
    // the outline would show the background in a gap beside it.
    Image picture(width, height, Color32{255, 255, 255, 0});
    const GlyphAtlas& atlas = f.Atlas();
    const int offsets[8][2] = {{-d, -d}, {d, -d}, {-d, d}, {d, d},
                               {-d, 0},  {d, 0},  {0, -d}, {0, d}};
    std::vector<float> clear;
    for (const OutlinePatch& p : outlinePatches) {
        clear.assign(static_cast<size_t>(p.width) * p.height, 1.0f);
        for (int j = 0; j < p.glyph.height; ++j)
            for (int i = 0; i < p.glyph.width; ++i) {
                const float cover =
                    atlas.Coverage(p.glyph.x + i, p.glyph.y + j) / 255.0f * p.strength;
                if (cover <= 0) continue;
                for (const auto& o : offsets)
                    clear[static_cast<size_t>(j + d + o[1]) * p.width + (i + d + o[0])] *=
                        1.0f - cover;
            }
        for (int j = 0; j < p.height; ++j) {
            Color32* row = picture.Row(p.y + j) + p.x;
            for (int i = 0; i < p.width; ++i)
                row[i].a = static_cast<uint8_t>(
                    (1.0f - clear[static_cast<size_t>(j) * p.width + i]) * 255.0f + 0.5f);
        }
    }
    outline = std::make_shared<Texture>(std::move(picture), "Label Outline");
    outline->filterMode = FilterMode::Bilinear;
    outline->wrapMode = WrapMode::Clamp;
    patchFont = &f;
    patchGeneration = f.AtlasGeneration();
    patchOffset = d;
}

bool Label::DrawOwnWay(const RenderContext& context, const glm::mat4& model,
                       const Material& material) {
    if (!outline) return false;
    // The outline round the light glyphs, then the halo round the dark ones; the glyphs go
    // over both.
    struct Edge {
        const Mesh& mesh;
        std::unique_ptr<Material>& material;
        const char* name;
    };
    for (const Edge& e : {Edge{outlineMesh, outlineMaterial, "Label Outline"},
                          Edge{haloMesh, haloMaterial, "Label Halo"}}) {
        if (e.mesh.indices.empty()) continue;
        if (!e.material) e.material = std::make_unique<Material>(material.GetShader(), e.name);
        if (e.material->MainTexture() != outline) e.material->SetMainTexture(outline);
        e.material->SetMainColor(material.MainColor());
        Graphics::DrawMeshNow(e.mesh, model, *e.material, context);
    }
    return false;
}

Rect Label::DrawnArea() const {
    // The outline and the halo reach past the glyphs.
    Rect area = MeshArea(CurrentMesh());
    for (const Mesh* m : {&outlineMesh, &haloMesh}) {
        if (m->vertices.empty() || !outline) continue;
        const Rect r = MeshArea(*m);
        const float x0 = std::min(area.xMin(), r.xMin()), y0 = std::min(area.yMin(), r.yMin());
        area = Rect(x0, y0, std::max(area.xMax(), r.xMax()) - x0,
                    std::max(area.yMax(), r.yMax()) - y0);
    }
    return area;
}

TextSize Label::GetPreferredValues() {
    Font* f = CurrentFont();
    if (!f) return {};
    Rect r{};
    if (auto* rt = rectTransform()) r = rt->rect();
    TextSettings s = Settings(r.width, 0, 1.0f);
    return TextLayout::Measure(*f, text, s);
}

Color Label::MaterialColor() const {
    return Color(tint.r, tint.g, tint.b, tint.a * color.a);
}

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

#include "engine/ui/label.h"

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
    layout = TextLayout::Build(*f, text, Settings(rect.width, rect.height, pixelScale));
    ++layouts;
    TextMesh::Build(layout, *f, mesh, {rect.x, rect.y}, 1.0f / pixelScale);
    if (outlineWidth > 0 && outlineColor.a > 0) AddOutline(mesh);
}

namespace {
// Relative luminance of an sRGB colour (0 black, 1 white).
float Luminance(const Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
constexpr float kDarkGlyph = 0.2f;  // where a dark edge and a light one give about equal contrast
}  // namespace

void Label::AddOutline(Mesh& mesh) const {
    // Eight copies in the outline colour go first (four diagonal, four along the axes, so a
    // stroke thinner than the outline has no gap beside it), then the glyphs draw over them.
    const size_t n = mesh.vertices.size();
    const size_t triangles = mesh.indices.size();
    const float w = outlineWidth;
    const glm::vec3 offsets[8] = {{-w, -w, 0}, {w, -w, 0}, {-w, w, 0}, {w, w, 0},
                                  {-w, 0, 0},  {w, 0, 0},  {0, -w, 0}, {0, w, 0}};
    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    vertices.reserve(n * 9);
    colors.reserve(n * 9);
    uvs.reserve(n * 9);
    indices.reserve(triangles * 9);
    auto append = [&](const glm::vec3* offset) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back(mesh.vertices[i] + (offset ? *offset : glm::vec3(0.0f)));
            Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
            const Color& edge =
                darkGlyphOutlineColor.a > 0 && Luminance(c) < kDarkGlyph ? darkGlyphOutlineColor : outlineColor;
            colors.push_back(offset ? edge.WithAlpha(edge.a * c.a) : c);
            uvs.push_back(i < mesh.uv[0].size() ? mesh.uv[0][i] : glm::vec2(0.0f));
        }
        for (size_t i = 0; i < triangles; ++i) indices.push_back(base + mesh.indices[i]);
    };
    for (const glm::vec3& o : offsets) append(&o);
    append(nullptr);
    mesh.vertices = std::move(vertices);
    mesh.colors = std::move(colors);
    mesh.uv[0] = std::move(uvs);
    mesh.indices = std::move(indices);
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

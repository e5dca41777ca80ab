/*
 * Flattens a layout's glyph quads into vertex arrays and a triangle list, then hands them to the
 * mesh. Each quad adds four corners in the same order to positions, uvs and colours, so one index
 * names the same vertex in all three. The mesh is cleared and refilled on every call, also when
 * there are no quads.
 */
#include "engine/text/text_mesh.h"

namespace engine {

void TextMesh::Build(const TextLayout& layout, const Font& font, Mesh& mesh, glm::vec2 origin,
                     float scale, Color tint) {
    // UVs follow the atlas' current size; a layout from an older generation points at
    // glyphs that are gone, so it gives an empty mesh until it is made again.
    static const std::vector<GlyphQuad> kNone;
    float atlasSize = static_cast<float>(font.Atlas().Size());
    // The size test also keeps the uv divisions below from dividing by zero.
    const std::vector<GlyphQuad>& quads =
        layout.IsCurrent(font) && atlasSize > 0 ? layout.Quads() : kNone;
    std::vector<glm::vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    positions.reserve(quads.size() * 4);
    colors.reserve(quads.size() * 4);
    uvs.reserve(quads.size() * 4);
    indices.reserve(quads.size() * 6);

    for (const GlyphQuad& q : quads) {
        // Taken before this quad's corners go in: the third glyph gets base 8 and the triangles 8,
        // 9, 10 and 8, 10, 11.
        auto base = static_cast<uint32_t>(positions.size());
        float x0 = origin.x + q.x0 * scale, x1 = origin.x + q.x1 * scale;
        float y0 = origin.y + q.y0 * scale, y1 = origin.y + q.y1 * scale;
        positions.insert(positions.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        float u0 = q.atlasRect.x / atlasSize, u1 = (q.atlasRect.x + q.atlasRect.width) / atlasSize;
        float v0 = q.atlasRect.y / atlasSize, v1 = (q.atlasRect.y + q.atlasRect.height) / atlasSize;
        uvs.insert(uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        Color c = q.color * tint;
        colors.insert(colors.end(), {c, c, c, c});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetTriangles(std::move(indices));
}

}  // namespace engine

/*
 * Turns a sprite into a four-corner quad and offers it to the frame in two steps. Prepare picks
 * the material, builds the quad, lets the scaled drawer decide whether it can take over, and adds
 * a DrawPart with the screen area and a key of what the draw depends on. Draw then uses the quad
 * and the scaled drawer's choice as Prepare left them, so it has to follow Prepare.
 */
#include "engine/scene2d/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene2d/sprite_scale_cache.h"

namespace engine {

namespace {
// The texels a draw of the sprite may read: its rectangle and, for filtering, one more on
// each side.
RectInt SpriteArea(const Sprite& s) {
    // A rectangle from x 10 to 20 gives 9 to 21, a width of 12; at the texture's edge the area
    // starts at -1.
    const int x0 = static_cast<int>(std::floor(s.rect.x)) - 1,
              y0 = static_cast<int>(std::floor(s.rect.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(s.rect.xMax())) + 1,
              y1 = static_cast<int>(std::ceil(s.rect.yMax())) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    quad.name = "SpriteQuad";
    quad.vertices.resize(4);
    quad.colors.resize(4);
    quad.uv[0].resize(4);
    // Two triangles share the diagonal from corner 0 to corner 2, with corners numbered lower
    // left, lower right, upper right, upper left before any transform.
    quad.indices = {0, 1, 2, 0, 2, 3};
}

SpriteRenderer::~SpriteRenderer() = default;

Bounds SpriteRenderer::GetBounds() const {
    if (!sprite || !transform())
        return Bounds(transform() ? transform()->Position() : glm::vec3(0), glm::vec3(0));
    Rect r = sprite->LocalRect();
    const glm::mat4& m = transform()->LocalToWorldMatrix();
    // Start values that the first corner replaces on both sides; all four corners are needed
    // because a rotation can make any of them the extreme one.
    glm::vec3 lo(1e30f), hi(-1e30f);
    const float xs[2] = {r.xMin(), r.xMax()}, ys[2] = {r.yMin(), r.yMax()};
    for (float x : xs)
        for (float y : ys) {
            glm::vec3 p = glm::vec3(m * glm::vec4(x, y, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return Bounds::FromMinMax(lo, hi);
}

void SpriteRenderer::BuildQuad() {
    Rect r = sprite->LocalRect();
    Rect uv = sprite->UVRect();
    // With flipX a span of -1 to 3 becomes -3 to 1: the ends are swapped and negated, so x0 stays
    // the smaller one.
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // Mirroring about the pivot (local x = 0) keeps the pivot where the object is.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // The positions were put back in ascending order, so the mirroring shows only through the
    // swapped texture coordinates.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    quad.vertices[0] = {x0, y0, 0};
    quad.vertices[1] = {x1, y0, 0};
    quad.vertices[2] = {x1, y1, 0};
    quad.vertices[3] = {x0, y1, 0};
    quad.uv[0][0] = {u0, v0};
    quad.uv[0][1] = {u1, v0};
    quad.uv[0][2] = {u1, v1};
    quad.uv[0][3] = {u0, v1};
    std::fill(quad.colors.begin(), quad.colors.end(), color);
}

Material* SpriteRenderer::CurrentMaterial() {
    if (material) return material.get();
    // Made on first need and then kept; while the shader can't be found, each call looks again and
    // the sprite is not drawn.
    if (!ownMaterial) {
        auto shader = Shader::Find("Sprite");
        if (!shader) return nullptr;
        ownMaterial = std::make_shared<Material>(shader, "Sprite");
    }
    return ownMaterial.get();
}

void SpriteRenderer::Prepare(const RenderContext& context, DrawParts& parts) {
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    Material* mat = CurrentMaterial();
    if (!mat) return;
    if (mat->MainTexture() != sprite->texture) mat->SetMainTexture(sprite->texture);
    const glm::mat4& model = transform()->LocalToWorldMatrix();
    // Must come before PixelsOf and the key, which read the quad's vertices.
    BuildQuad();
    if (!material) {
        // Mirroring about the pivot: the picture's left edge goes to -xMin.
        const Rect r = sprite->LocalRect();
        // Unlike BuildQuad, the ends are not swapped: -1 to 3 with flipX is passed as 1 to -3, and
        // the reversed order tells the scaled drawer to mirror.
        const float x0 = flipX ? -r.xMin() : r.xMin(), x1 = flipX ? -r.xMax() : r.xMax();
        const float y0 = flipY ? -r.yMin() : r.yMin(), y1 = flipY ? -r.yMax() : r.yMax();
        scaled.Prepare(*sprite, x0, y0, x1, y1, model, context);
    }
    DrawPart part;
    part.id = GetInstanceID();
    RectInt inside;
    part.screen = PixelsOf(context, model, quad.vertices.data(), 4, &inside);
    // A sprite that covers no pixels of the target adds no part.
    if (part.screen.Empty()) return;
    const Texture* texture = sprite->texture.get();
    DrawKey key;
    key.Add(model);
    key.AddAll(quad.vertices);
    key.AddAll(quad.uv[0]);
    // Stands for the quad's vertex colours too, as BuildQuad fills all four with this one value.
    key.Add(color);
    // Adds the scaled drawer's state, so a switch between the scaled and the plain way changes the
    // key even if the sprite stays put.
    scaled.AddTo(key);
    // The picture's own texels are followed where they land (drawn texel for pixel, the key
    // holds the version); anything else changes the whole part.
    const bool placed =
        !scaled.Active() && PlaceTexels(context, model, quad.vertices.data(), quad.uv[0].data(), 4,
                                        mat->GetTextureScaleOffset(Material::MainTexID()),
                                        texture->Width(), texture->Height(), part.texelToScreen);
    mat->AddTo(key, placed ? texture : nullptr);
    part.key = key.Value();
    if (placed) {
        part.texture = texture;
        part.textureId = texture->GetInstanceID();
        part.textureVersion = texture->Version();
    }
    // Opaque over its whole rectangle: an unrotated, untinted-alpha picture with no
    // transparent texel in its area, drawn by the built-in shader.
    if (!material && color.a >= 1.0f && IsScreenAligned(context, model) &&
        texture->IsOpaque(SpriteArea(*sprite)))
        part.cover = inside;
    parts.Add(part);
}

void SpriteRenderer::Draw(const RenderContext& context) {
    // The same conditions as in Prepare, so a sprite that was turned away there is not drawn from
    // an outdated quad.
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    Material* mat = CurrentMaterial();
    if (!mat) return;
    const glm::mat4& model = transform()->LocalToWorldMatrix();
    // Returns false when Prepare found no texel for pixel way; the plain quad is then drawn below.
    if (!material && scaled.Draw(model, *mat, color, context)) return;
    Graphics::DrawMeshNow(quad, model, *mat, context);
}

}  // namespace engine

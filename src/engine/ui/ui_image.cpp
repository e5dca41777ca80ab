/*
 * Turns the image's settings into a mesh and picks how it is drawn. ContentChanged detects changed
 * settings, and BuildMesh then makes a quad, a cut quad or a fan of triangles. Textured images use
 * the base class's shader and untextured ones the solid colour shader. A simple textured picture
 * is also offered to the scaled drawer, which PrepareOwnWay sets up before DrawOwnWay and AddToKey
 * use it.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/ui_solid_shader.h"

namespace engine {

// The sprite's rectangle is compared as well as its pointer, so changing the rectangle in place
// counts as a change. The new key is stored at once, so a change is reported by one call only.
bool UIImage::ContentChanged() {
    Key now{sprite.get(),  sprite ? sprite->rect : Rect{},
            type,          fillMethod,
            fillAmount,    fillOrigin,
            fillClockwise, preserveAspect};
    if (now == built) return false;
    built = now;
    return true;
}

void UIImage::BindMaterial(Material& material) {
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    // A null texture is a valid binding, so the pointer alone can't tell "nothing bound yet" from
    // "bound to none"; textureBound makes the first call go through.
    if (textureBound && texture == boundTexture) return;
    material.SetMainTexture(sprite ? sprite->texture : nullptr);
    boundTexture = texture;
    textureBound = true;
}

std::shared_ptr<const Shader> UIImage::GetShader() const {
    if (sprite && sprite->texture) return Graphic::GetShader();
    return UISolidShader::Get();
}

void UIImage::PrepareOwnWay(const RenderContext& context, const glm::mat4& model,
                            const Material& material) {
    (void)material;
    const Mesh& m = CurrentMesh();
    // The corners are read by index below, so the mesh must hold exactly the four vertices of the
    // simple quad.
    if (type != Type::Simple || !sprite || !sprite->texture || m.vertices.size() != 4) {
        scaled.Skip();
        return;
    }
    // The simple quad runs from its first corner (x, y) to its third (xMax, yMax).
    scaled.Prepare(*sprite, m.vertices[0].x, m.vertices[0].y, m.vertices[2].x, m.vertices[2].y,
                   model, context);
}

bool UIImage::DrawOwnWay(const RenderContext& context, const glm::mat4& model,
                         const Material& material) {
    return scaled.Draw(model, material, Color::White(), context);
}

void UIImage::AddToKey(DrawKey& key) const {
    scaled.AddTo(key);
}

bool UIImage::OpaqueAtFullAlpha() const {
    if (type != Type::Simple) return false;
    if (!sprite || !sprite->texture) return true;  // a plain colour
    // The texels the quad reads, one more on each side for filtering.
    const Rect& r = sprite->rect;
    // Rounded outwards before the extra texel is added: a sprite from x = 10.5 to 14.5 checks from
    // 9 up to 16, a width of 7.
    const int x0 = static_cast<int>(std::floor(r.x)) - 1,
              y0 = static_cast<int>(std::floor(r.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(r.xMax())) + 1,
              y1 = static_cast<int>(std::ceil(r.yMax())) + 1;
    return sprite->texture->IsOpaque({x0, y0, x1 - x0, y1 - y0});
}

void UIImage::BuildMesh(Mesh& mesh, const Rect& rect, float) {
    Rect uv = sprite && sprite->texture ? sprite->UVRect() : Rect(0, 0, 1, 1);
    Rect area = rect;
    // The height checks keep both aspect divisions below from dividing by zero; a degenerate
    // sprite or rectangle just keeps the full area.
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        rect.height > 0) {
        float spriteAspect = sprite->rect.width / sprite->rect.height;
        // A rectangle wider than the sprite keeps its height and gets side margins, otherwise it
        // keeps its width. A 200x100 sprite (aspect 2) in a 300x100 rectangle (aspect 3) becomes
        // 200 wide, moved in by 50.
        if (rect.width / rect.height > spriteAspect) {
            float w = rect.height * spriteAspect;
            area = Rect(rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height);
        } else {
            float h = rect.width / spriteAspect;
            area = Rect(rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h);
        }
    }
    if (type == Type::Simple) {
        AddQuad(mesh, area, uv);
        return;
    }
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill adds no vertices at all, so the mesh stays as it was handed in.
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        if (amount >= 1.0f)
            AddQuad(mesh, area, uv);
        else
            BuildRadial(mesh, area, uv, amount);
        return;
    }
    // Linear fills cut the quad and its uv area at the same fraction.
    bool horizontal = fillMethod == FillMethod::Horizontal;
    // Any origin other than 1 grows from the left or bottom edge.
    bool fromFar = fillOrigin == 1;
    Rect a = area, t = uv;
    if (horizontal) {
        a.width *= amount;
        t.width *= amount;
        // From the far edge the start moves instead of the end. With amount 0.25 and a width of
        // 200 the quad is 50 wide and starts 150 in, and the uv start moves by the same share, so
        // the picture is uncovered rather than squeezed.
        if (fromFar) {
            a.x = area.xMax() - a.width;
            t.x = uv.xMax() - t.width;
        }
    } else {
        a.height *= amount;
        t.height *= amount;
        if (fromFar) {
            a.y = area.yMax() - a.height;
            t.y = uv.yMax() - t.height;
        }
    }
    AddQuad(mesh, a, t);
}

// Builds a triangle fan around the centre. Its rim follows the square's outline from the start
// angle to the end angle and needs a point at each corner passed, or the triangles would cut that
// corner off.
void UIImage::BuildRadial(Mesh& mesh, const Rect& area, const Rect& uv, float amount) const {
    // The sweep runs in the unit square [-1, 1]^2 so that an eighth of the fill reaches a
    // corner whatever the rectangle's aspect; points map onto the rectangle afterwards.
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The clamp keeps an out-of-range origin inside the four-entry table.
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;

    // Dividing by the larger component pushes a direction out to the square's edge: 45 degrees,
    // about (0.707, 0.707), lands on (1, 1). That component is at least 0.707, so the division is
    // sound at every angle.
    auto boundary = [&](float degrees) {
        glm::vec2 d(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
        return d / std::max(std::fabs(d.x), std::fabs(d.y));
    };
    // Points along the sweep: the start, the corners passed, the end.
    glm::vec2 points[6];
    int count = 0;
    points[count++] = boundary(start);
    float cornerOffsets[4];
    int corners = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // How far along the sweep the corner lies, in [0, 360). The difference is never below
        // -405, so adding 720 keeps fmod's input positive. Clockwise from the bottom (start -90),
        // the corner at 225 gives -315 + 720 = 405, so 45: with amount 0.25 the sweep is 90 and
        // this is the only corner passed.
        float offset = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep) cornerOffsets[corners++] = offset;
    }
    for (int i = 1; i < corners; ++i)  // at most four: a plain insertion sort
        for (int j = i; j > 0 && cornerOffsets[j - 1] > cornerOffsets[j]; --j)
            std::swap(cornerOffsets[j - 1], cornerOffsets[j]);
    for (int i = 0; i < corners; ++i)
        points[count++] = boundary(start + direction * cornerOffsets[i]);
    points[count++] = boundary(start + direction * sweep);

    auto place = [&](glm::vec2 q) {
        glm::vec2 n = (q + 1.0f) * 0.5f;
        mesh.vertices.push_back({area.x + n.x * area.width, area.y + n.y * area.height, 0.0f});
        mesh.uv[0].push_back({uv.x + n.x * uv.width, uv.y + n.y * uv.height});
    };
    // The centre is vertex 0 and the rim points follow from 1, which is why triangle i uses 0, i +
    // 1 and i + 2.
    place({0.0f, 0.0f});
    for (int i = 0; i < count; ++i) place(points[i]);
    for (int i = 0; i + 1 < count; ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(static_cast<uint32_t>(i + 1));
        mesh.indices.push_back(static_cast<uint32_t>(i + 2));
    }
}

}  // namespace engine

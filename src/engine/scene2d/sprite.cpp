/*
 * Builds sprites from a texture area and derives their local and texture-coordinate rectangles.
 * The whole-texture Create hands over to the other one, where the scale and rectangle are checked.
 * The fields are public, so values assigned later bypass those checks.
 */
#include "engine/scene2d/sprite.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       glm::vec2 pivot, float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // The texture's name is read here, before the pointer is moved into the sprite below.
    sprite->name = !name.empty() ? std::move(name) : (texture ? texture->name : std::string());
    sprite->pivot = pivot;
    // Written as a negation so that NaN is replaced too.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("Sprite: pixelsPerUnit must be positive (" + sprite->name + ")");
        pixelsPerUnit = 100.0f;
    }
    sprite->pixelsPerUnit = pixelsPerUnit;
    Rect r = rect;
    if (texture) {
        const float w = static_cast<float>(texture->Width()),
                    h = static_cast<float>(texture->Height());
        float x0 = std::clamp(r.x, 0.0f, w), y0 = std::clamp(r.y, 0.0f, h);
        float x1 = std::clamp(r.x + r.width, 0.0f, w), y1 = std::clamp(r.y + r.height, 0.0f, h);
        // On a 64 pixel wide texture, x 50 with width 20 ends at 64 and keeps width 14; an area
        // wholly outside ends up with zero size.
        Rect clipped{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        if (!(clipped == r))
            Log::Warning("Sprite: rectangle outside the texture (" + sprite->name + ")");
        r = clipped;
    }
    sprite->rect = r;
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
    // The size has to be taken before std::move empties the pointer.
    Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->Width()),
                                static_cast<float>(texture->Height()))
                         : Rect();
    return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Rect Sprite::LocalRect() const {
    glm::vec2 size = WorldSize();
    // A 2 x 1 unit sprite with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UVRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine

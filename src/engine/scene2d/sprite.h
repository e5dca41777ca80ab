#pragma once
// A picture to draw: an area of a texture (in pixels, y up from the texture's bottom row),
// the pivot that sits at the owner's position (normalised over the area: (0.5, 0.5) is the
// centre, (0, 0) the lower left corner) and how many texture pixels make one world unit.
// Sprites are shared: renderers, animation clips and UI images hold the same one.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene2d/rect.h"

namespace engine {

class Sprite {
  public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                    // pixels of the texture
    glm::vec2 pivot{0.5f, 0.5f};  // normalised over rect
    float pixelsPerUnit = 100.0f;

    // A texture of none gives a sprite that draws nothing. A rectangle reaching outside the
    // texture is clipped to it ("Sprite: rectangle outside the texture (<name>)" logged); a
    // pixels-per-unit of zero or less becomes 100 with "Sprite: pixelsPerUnit must be
    // positive (<name>)". The name is the texture's unless given.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});

    // Size in world units, and the area in local units relative to the pivot.
    glm::vec2 WorldSize() const {
        return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
    }
    Rect LocalRect() const;
    // The area in texture coordinates (0..1).
    Rect UVRect() const;
};

}  // namespace engine

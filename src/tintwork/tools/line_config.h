#pragma once
// The line settings of a painting tool: which brush, colour, spacing, size factor and pattern
// the next stroke uses.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "tintwork/tools/point_color.h"

namespace Tintwork::Tools {

class Brush;

class LineConfig : public engine::Component {
  public:
    std::shared_ptr<Brush> brush;
    Tools::PointColor color = Tools::PointColor::White();
    float spacing = 1.0f;
    float scale = 1.0f;
    std::shared_ptr<engine::Texture> texture;

    void Start() override;
};

}  // namespace Tintwork::Tools

#pragma once
// A bot that colours the page for demos and long runs (--autoplay in the coloring scene):
// every `interval` seconds it dabs a round blot of a bright colour somewhere on the page,
// then does what the end of a stroke does: one snapshot into the history and a save.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Mesh;
}

namespace Tintwork::Controllers {
class CanvasController;
}

class ColoringAutoplay : public engine::Component {
public:
    engine::Ref<Tintwork::Controllers::CanvasController> canvas;
    float interval = 0.15f;
    float minRadius = 25.0f, maxRadius = 70.0f;

    void Update() override;
    int DabsPainted() const { return dabs; }

private:
    void Dab();
    std::shared_ptr<engine::Mesh> disc;
    float untilNext = 0;
    int dabs = 0;
};

/*
 * Paints random dabs on the coloring page at a steady pace. Update counts down and calls Dab,
 * which draws a scaled disc into the canvas's back layer, records the result in the undo history
 * and requests a save. The disc mesh is built on the first dab and reused.
 */
#include "app/coloring_autoplay.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"

namespace {

// A triangle fan around vertex 0. The rim has 41 points because the last repeats the first to
// close the circle; the 40 triangles run from (0, 1, 2) to (0, 40, 41).
std::shared_ptr<engine::Mesh> UnitDisc() {
    constexpr int kSegments = 40;
    auto mesh = std::make_shared<engine::Mesh>("Autoplay dab");
    std::vector<glm::vec3> v{{0, 0, 0}};
    std::vector<uint32_t> tri;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / kSegments;
        v.push_back({std::cos(a), std::sin(a), 0});
        if (i > 0) tri.insert(tri.end(), {0u, uint32_t(i), uint32_t(i + 1)});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(tri));
    return mesh;
}

// The crayon box: bright, clearly different colours.
constexpr std::array<engine::Color, 8> kColours = {{
    {0.95f, 0.26f, 0.21f, 1}, {1.0f, 0.6f, 0.0f, 1},  {1.0f, 0.92f, 0.23f, 1}, {0.3f, 0.69f, 0.31f, 1},
    {0.13f, 0.59f, 0.95f, 1}, {0.4f, 0.23f, 0.72f, 1}, {0.91f, 0.12f, 0.39f, 1}, {0.0f, 0.74f, 0.83f, 1},
}};

}  // namespace

void ColoringAutoplay::Update() {
    untilNext -= engine::Time::deltaTime();
    if (untilNext > 0) return;
    // Adding the interval keeps the overshoot: from -0.01 the next wait is 0.14, not 0.15. At most
    // one dab is made a frame.
    untilNext += interval;
    Dab();
}

void ColoringAutoplay::Dab() {
    Tintwork::Controllers::CanvasController* c = canvas.Get();
    if (!c || !c->BackLayer() || !c->UndoManager()) return;
    if (!disc) disc = UnitDisc();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("UI/Image"), "Autoplay dab");
    material->SetMainColor(kColours[static_cast<size_t>(engine::Random::Range(0, int(kColours.size())))]);
    const glm::vec2 half = glm::vec2(c->Size()) * 0.5f;
    const glm::vec3 origin = c->transform()->Position();
    // Only the centre is kept on the page, so a dab near the edge can reach past it.
    const glm::vec3 at(origin.x + engine::Random::Range(-half.x, half.x), origin.y + engine::Random::Range(-half.y, half.y),
                       origin.z + c->brushOffset);
    const float r = engine::Random::Range(minRadius, maxRadius);
    auto commands = c->BackLayer()->CreateCommandBuffer();
    // Scaling applies before the move, so the disc grows around its own centre.
    commands->DrawMesh(disc, glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(r, r, 1)), material);
    engine::Graphics::ExecuteCommandBuffer(*commands);
    auto snapshot = std::make_unique<Tintwork::Canvas::History::Commands::SnapshotCommand>(*c->UndoManager(), *c->BackLayer());
    // Recorded after the draw has run, so that the snapshot includes this dab.
    snapshot->Record();
    c->UndoManager()->AddNewCommandToHistory(std::move(snapshot));
    c->SaveChangesToDiskOnNextFrame();
    ++dabs;
}

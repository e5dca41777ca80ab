#pragma once
// A scene holding one canvas; the test chooses its start page and settings before it starts.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/support/tintwork_fixture.h"

namespace tintworktest {

class CanvasFixture : public TintworkFixture {
  protected:
    Tintwork::Controllers::CanvasController* canvas = nullptr;
    // Runs on the canvas before it wakes (scene values).
    std::function<void(Tintwork::Controllers::CanvasController&)> configure;

    void StartCanvas(Tintwork::Controllers::CanvasController::PagePtr startPage) {
        build = [this, startPage](engine::Scene& s) {
            canvas = s.CreateGameObject("Canvas")
                         ->AddComponent<Tintwork::Controllers::CanvasController>();
            canvas->startPageConfig = startPage;
            if (configure) configure(*canvas);
        };
        StartEngine();
    }

    engine::Image& Painting() { return canvas->BackLayer()->RenderTexture->MutableImage(); }
    // A "stroke": paints a pixel, then adds the group's snapshot as the input does.
    void Stroke(int x, int y, engine::Color32 colour) {
        Painting().At(x, y) = colour;
        canvas->BackLayer()->RenderTexture->Apply();
        auto snapshot = std::make_unique<Tintwork::Canvas::History::Commands::SnapshotCommand>(
            *canvas->UndoManager(), *canvas->BackLayer());
        snapshot->Record();
        canvas->UndoManager()->AddNewCommandToHistory(std::move(snapshot));
        canvas->SaveChangesToDiskOnNextFrame();
    }
};

}  // namespace tintworktest

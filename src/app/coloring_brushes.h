#pragma once
// The coloring scene's painting tool: the brush set loaded from the data folder's brush
// files, the current line settings, and the canvas input (a finger or the mouse paints with
// them). The command line's --brush and --color choose the brush and colour at start.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "tintwork/canvas/journal/journal_player.h"
#include "tintwork/tools/brush.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
class CanvasStrokeTarget;
class PhysicsTargetInputController;
}  // namespace Tintwork::Controllers
namespace Tintwork::Tools {
class LineConfig;
}

struct CommandLine;

class ColoringBrushes : public engine::Component {
  public:
    static constexpr const char* kDefaultBrush = "crayon";

    std::map<std::string, std::shared_ptr<Tintwork::Tools::Brush>> brushes;
    Tintwork::Tools::LineConfig* line = nullptr;
    Tintwork::Controllers::PhysicsTargetInputController* input = nullptr;
    std::unique_ptr<Tintwork::Controllers::CanvasStrokeTarget> strokeTarget;

    ColoringBrushes();
    ~ColoringBrushes() override;

    // False (nothing changes) for a name that is not in the set.
    bool Select(const std::string& name);
    const std::string& Current() const { return current; }

    Tintwork::Controllers::CanvasController* canvas = nullptr;

    // The brushes and patterns of this set, for playing a page's journal.
    Tintwork::Canvas::Journal::JournalPlayer::Resolver JournalResolver() const;

    // Keys until the tool bar exists: 1 to 8 pick the brushes in name order, Z undoes and Y
    // redoes (not while a finger draws).
    void Update() override;
    // Publishes "strokes", "dots", "fills", "stampsDrawn" and "brush", and "strokesInRun":
    // the strokes of every coloring screen of the run, this one's included.
    void LateUpdate() override;
    // And once more when the run ends, after the strokes under the fingers ended.
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string current;
    int strokesCounted = 0;  // of this screen's strokes, those added to the run's count
};

// Puts the painting tool on the camera object: the raycaster that sees every pointer over
// the page, the line settings and the input controller, plus the event system that drives
// them. Brush and colour come from the command line's choice, else the defaults.
ColoringBrushes* AddColoringInput(engine::Scene& scene,
                                  Tintwork::Controllers::CanvasController* canvas,
                                  engine::GameObject* cameraObject);

// CRC-32 of the canvas's painting in saved-work form.
uint32_t PaintingCrc(const Tintwork::Controllers::CanvasController& canvas);

// The brush --brush chose for this run; empty when the flag was not given.
const std::string& CommandLineBrush();
// Checks --brush (against the brush files) and --color (RRGGBB) and keeps them for the scene.
bool ConfigureBrushStart(const CommandLine& commandLine, std::string& error);
// The brush names of the data folder's brush files, comma separated.
std::string BrushNames();

#pragma once
// Turns pointer activity into strokes and dots on the canvas. Every stroke has its own line
// id (the pointer id) and brush context, so several fingers draw at once; all strokes that
// overlap in time, and the dots made while they last, form one history entry. Every stroke or
// dot that ends is saved (at the end of its frame), whatever other fingers still do, so work
// never waits on a finger that rests; when the run ends, the strokes in progress end as if
// lifted and are saved.
#include <glm/vec2.hpp>
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/stroke_canvas.h"

namespace engine {
class Camera;
}

namespace Tintwork::Controllers {

class InputController : public engine::Component {
  public:
    Tools::StrokeCanvas* canvas = nullptr;
    bool lineTerminated = false;
    glm::vec2 previousPosition{0, 0};
    std::unique_ptr<Tools::SnapshotHandle> snapshotCommand;
    std::map<int, std::unique_ptr<Tools::BrushContext>> ContextByLineId;

    // Counters for the run report.
    int strokesEnded = 0;
    int dotsMade = 0;

    virtual bool DontAllowInteraction(glm::vec2 worldPosition);

    void BeginLine(Tools::LineConfig* lineConfig, int lineId, glm::vec2 inputPosition,
                   engine::Camera* sourceCamera, bool interactionAllowCheck);
    void ContinueLine(int lineId, glm::vec2 inputPosition, engine::Camera* sourceCamera,
                      bool checkCoordInRect);
    void EndLine(int lineId, glm::vec2 inputPosition);
    void MakeSingleDot(Tools::LineConfig* lineConfig, int lineId, glm::vec2 inputPosition,
                       engine::Camera* sourceCamera, bool interactionAllowCheck);
    void StoreStateBeforeSnapshot();
    // Ends every stroke in progress where its finger was last seen, as if lifted.
    void EndAllLines();

    void OnEnable() override;
    void OnDisable() override;

    // Whether the scene has an input event system; without one nothing is drawn. Tests and
    // the scripted input that feed strokes directly switch the check off.
    bool requireEventSystem = true;

  private:
    bool CanStart(glm::vec2 inputPosition, bool interactionAllowCheck);
    void FinishGroupIfIdle();
};

}  // namespace Tintwork::Controllers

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
#include <optional>

#include "engine/core/component.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/stroke_canvas.h"

namespace engine {
class Camera;
}

namespace Tintwork::Controllers {

// Told of every update a stroke takes, as the stroke takes it: where, with which line settings
// and, at its beginning, with which random seed (the page's journal records them).
class StrokeObserver {
  public:
    enum class Kind { Begin, Move, End, Dot, Refresh };
    virtual ~StrokeObserver() = default;
    virtual void OnStrokeUpdate(Kind kind, int lineId, glm::vec2 position,
                                const Tools::LineConfig& line, uint64_t seed) = 0;
};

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
    // Runs a resting finger's stroke again with no new position (its preview stays drawn).
    void RefreshLine(int lineId);

    StrokeObserver* observer = nullptr;
    // The seed the next stroke or dot begins its random stream with (once; then fresh ones).
    std::optional<uint64_t> nextSeed;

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

/*
 * Drives a brush's filter chain from a test, without input handling or a real renderer. Chain
 * links the filters, and StrokeBench owns the brush, line settings, canvas and stroke context they
 * work on. Begin and Dot each make a new context and run the chain on one point; Move steps the
 * clock, adds a point to that same context and runs the chain again, so one of the other two must
 * come first. A Recorder at the end of the chain collects the results.
 */
#pragma once
// A small brush bench for filter tests: a chain ending in a recorder that stamps like a
// renderer (ReadyToApply becomes CopiedToCanvas) and remembers what it stamped and previewed.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "tintwork/canvas/paint_target.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/line_config.h"

namespace tintworktest {

class Recorder : public Tintwork::Tools::FilterWithNextNode {
  public:
    std::vector<glm::vec2> stamped, previewed;
    std::vector<Tintwork::Tools::Point> stampedPoints;
    const char* MenuPath() const override { return "Test/Recorder"; }
    bool FilterBody(Tintwork::Tools::BrushContext& context) override {
        using Tintwork::Tools::PointStatus;
        // Previews describe one pass only, so they start afresh here, while stamped keeps growing
        // over the whole stroke.
        previewed.clear();
        for (auto it = context.Points().rbegin(); it != context.Points().rend(); ++it) {
            if (it->Status == PointStatus::ReadyToApply) {
                stamped.push_back(it->Position);
                stampedPoints.push_back(*it);
                // The new status keeps a later pass over the same list from stamping this point
                // again.
                it->Status = PointStatus::CopiedToCanvas;
            } else if (it->Status == PointStatus::Temporary) {
                previewed.push_back(it->Position);
            }
        }
        return true;
    }
};

// Chains the given nodes in order (each a FilterWithNextNode) and makes the first the start.
inline void Chain(Tintwork::Tools::Brush& brush,
                  std::initializer_list<Tintwork::Tools::FilterWithNextNode*> nodes) {
    // An empty list leaves startFilter as it was.
    Tintwork::Tools::FilterWithNextNode* prev = nullptr;
    for (auto* n : nodes) {
        if (prev)
            prev->nextFilter = n;
        else
            brush.startFilter = n;
        prev = n;
    }
}

struct StrokeBench {
    std::shared_ptr<Tintwork::Tools::Brush> brush = std::make_shared<Tintwork::Tools::Brush>();
    Tintwork::Tools::LineConfig line;
    Tintwork::Canvas::PaintTarget canvas;
    // Declared last so that it is destroyed first, while the canvas and line it points to still
    // exist.
    std::unique_ptr<Tintwork::Tools::BrushContext> ctx;

    explicit StrokeBench(int w = 200, int h = 100) : canvas(w, h) {
        engine::Time::Reset();
        line.brush = brush;
    }
    ~StrokeBench() { engine::Time::Reset(); }

    void Begin(glm::vec2 p) {
        ctx = std::make_unique<Tintwork::Tools::BrushContext>(&canvas, &line, nullptr, nullptr);
        ctx->ResetBrushContext();
        ctx->AddPoint(p);
        ctx->ApplyFilters(false);
    }
    void Move(glm::vec2 p, bool last = false, double dt = 1.0 / 60) {
        engine::Time::AdvanceFrame(dt);
        ctx->AddPoint(p);
        ctx->ApplyFilters(last);
    }
    void Dot(glm::vec2 p) {
        ctx = std::make_unique<Tintwork::Tools::BrushContext>(&canvas, &line, nullptr, nullptr);
        ctx->ResetBrushContext();
        ctx->AddPoint(p);
        ctx->ApplyFilters(true);
    }
};

}  // namespace tintworktest

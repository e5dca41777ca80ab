#pragma once
// The filter node protocol. Every update of a stroke hands its context to the brush's start
// node; a node edits the context's point lists and decides whether the next node runs.
#include <string>

namespace Tintwork::Tools {

class BrushContext;

class Filter {
  public:
    virtual ~Filter() = default;
    virtual void Apply(BrushContext& context) = 0;
    // The name under which the node is offered in the brush graph editor's node menu.
    virtual const char* MenuPath() const = 0;
};

class FilterWithNextNode : public Filter {
  public:
    Filter* nextFilter = nullptr;

    // Body, then (when the body says so) the rest of the chain, then the finalizer, which
    // therefore runs after everything downstream.
    void Apply(BrushContext& context) override;
    // False stops the chain for this update.
    virtual bool FilterBody(BrushContext& context) = 0;
    virtual void FilterFinalizer(BrushContext& /*context*/) {}
    void RunNextFilter(BrushContext& context);
};

}  // namespace Tintwork::Tools

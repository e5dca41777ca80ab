#pragma once
// Turns the platform's input events into Input's raw queue and builds each frame's view
// (frame step 1). Fingers (normalised coordinates times the window size, y flipped so that
// (0, 0) is the bottom-left) get small ids: the smallest one no other finger holds. The
// platform drops the mouse events it makes up from touches, so one finger is one touch.
#include <cstdint>
#include <vector>

#include "engine/core/engine_module.h"

namespace engine {

class InputModule : public EngineModule {
  public:
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;
    void PollEvents() override;
    void Shutdown() override;

  private:
    struct FingerSlot {
        int64_t touchDevice, finger;
        int id;
    };
    int SlotFor(int64_t device, int64_t finger, bool create);
    std::vector<FingerSlot> slots;
};

}  // namespace engine

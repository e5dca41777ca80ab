#pragma once
// The coloring screens' state for one run: the pictures saved to the gallery over every
// visit of the screen (the writer's workers count them, so the count is shared with their
// jobs) and the captures asked for. The run's owner makes it after the Application and destroys it
// before; main thread only.
#include <atomic>
#include <memory>

#include "engine/core/assert.h"

struct ColoringBookState {
    std::shared_ptr<std::atomic<int>> savedPictures = std::make_shared<std::atomic<int>>(0);
    int capturesAsked = 0;  // captures handed to the writer (main thread)

    ColoringBookState();
    ~ColoringBookState();
    ColoringBookState(const ColoringBookState&) = delete;
    ColoringBookState& operator=(const ColoringBookState&) = delete;

    static ColoringBookState& Current() {
        JOY_ASSERT(current, "no coloring screens' state: the run's owner makes one");
        return *current;
    }

  private:
    static inline ColoringBookState* current = nullptr;
};

/*
 * Registers the one living state in `current` and clears it on destruction.
 */
#include "coloringbook/coloring_book_state.h"

ColoringBookState::ColoringBookState() {
    JOY_ASSERT(!current, "a second coloring screens' state while one lives");
    current = this;
}

ColoringBookState::~ColoringBookState() {
    current = nullptr;
}

#pragma once
// The state of every layer above the engine for one run, in layer order: the coloring
// engine's, the game's, the coloring screens' and the app's own. The run's owner makes it
// right after the Application (whose EngineState they build on) and destroys it before the
// Application goes, so that theirs goes first: in RunJoyburrow it is the local after the
// Application; tests make it in their engine fixture. Main thread only.
#include "app/app_state.h"
#include "arcade/game_state.h"
#include "coloringbook/coloring_book_state.h"
#include "tintwork/tintwork_state.h"

struct LayerStates {
    Tintwork::TintworkState tintwork;
    GameState game;
    ColoringBookState coloringBook;
    AppState app;
};

/*
 * Registers the single live GameState when it is built and clears that pointer when it goes.
 */
#include "arcade/game_state.h"

#include "engine/scene2d/sprite.h"

GameState::GameState() {
    JOY_ASSERT(!current, "a second game state while one lives");
    current = this;
    onSwipe.Add([](SwipeData) {});
}

GameState::~GameState() {
    current = nullptr;
}

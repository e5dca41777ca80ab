#pragma once
// The engine's state for one run, in one place. The Application builds it when it is made
// (or takes one its owner made first, see below) and destroys it when it goes: the members
// are built in the order they are declared and destroyed in the reverse one, each folder's
// state in a struct of its own that the folder reaches through its `Current()`:
//
//   core      time, random numbers, the report's figures, timed sequences, scenes
//             (registrations, loaded scenes, the component walk, pending loads and destroys)
//   storage   the data and persistent folders, the preference store
//   services  the screen's size, the app events' listeners, the gallery, the web browser
//   render    the temporary render-target pool and the active target, the frame's queued
//             draws, the rasteriser's scratch and path
//   scene2d   the texture cache and the sprites' on-screen-size copies, sorting layers, the
//             camera, renderer and virtual-camera registries, camera impulses
//   ui        the canvas, raycaster and event-system registries, the default font
//   input     this frame's touches, mouse and keys, the object locator
//   physics   gravity, bodies waiting for their next world
//   audio     mixer groups, the voices the device mixes from, the clip cache
//   tweens    every tween
//
// The layers above the engine keep their state in structs of their own (the coloring
// engine's, the game's, the coloring screens' and the app's), which the run's owner makes
// after the Application and destroys before it, so that theirs goes first.
//
// State set before the Application exists (the folders and scene registrations a test sets
// up before it starts the engine) lives in an EngineState its owner makes first and hands to
// the Application, which owns it from then on. The app itself makes the Application first and
// configures it before Start.
//
// Threads: `Current()` of every member is for the main thread. The storage folder's state
// (folders and preferences) keeps its own locks and may be read by workers while the
// EngineState lives; the audio thread mixes through the voices the device took when it opened.
#include "engine/audio/audio_state.h"
#include "engine/core/core_state.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_state.h"
#include "engine/render/render_state.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/services/services_state.h"
#include "engine/storage/storage_state.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/ui_state.h"

namespace engine {

class Application;

struct EngineState {
    CoreState core;
    StorageState storage;
    ServicesState services;
    RenderState render;
    Scene2DState scene2d;
    UIState ui;
    InputState input;
    PhysicsState physics;
    AudioState audio;
    TweenState tweens;
    Application* application = nullptr;  // the one running on this state, if any

    EngineState();
    // Unloads the scenes and ends the sequences still waiting first, while everything their
    // components and frames reach is whole; then the members go, newest first.
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    static EngineState* IfAny() { return current; }

  private:
    static inline EngineState* current = nullptr;
};

}  // namespace engine

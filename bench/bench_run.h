#pragma once
// One run of the app for a benchmark: the Application, which builds the engine's state, and
// the state of the layers above the engine after it, which goes first when the run ends.
// Configure the run (folders, scenes, preferences) after making it, before Start.
#include <memory>

#include "app/layer_states.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"

struct BenchRun {
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<LayerStates> layers;

    explicit BenchRun(engine::AppConfig config)
        : app(std::make_unique<engine::Application>(std::move(config))),
          layers(std::make_unique<LayerStates>()) {}
    ~BenchRun() { End(); }
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    engine::Application* operator->() const { return app.get(); }
    void End() {
        if (app) app->Finish();
        layers.reset();
        app.reset();
    }
};

// The state of every layer for a benchmark that runs engine parts without an Application (the
// rasteriser, the brushes, physics), for the benchmark's scope; the layers' goes first.
struct BenchState {
    std::unique_ptr<engine::EngineState> engine = std::make_unique<engine::EngineState>();
    std::unique_ptr<LayerStates> layers = std::make_unique<LayerStates>();

    BenchState() = default;
    ~BenchState() { layers.reset(); }
    BenchState(const BenchState&) = delete;
    BenchState& operator=(const BenchState&) = delete;
};

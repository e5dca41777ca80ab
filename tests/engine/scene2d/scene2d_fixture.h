#pragma once
// A headless engine with the frame renderer, for scene tests: the test builds its objects in
// `build`, starts the engine and steps frames; the frame image is read back from `render`.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sorting_layer.h"
#include "support/engine_fixture.h"

namespace enginetest {

class Scene2DFixture : public EngineFixture {
  protected:
    engine::RenderModule* render = nullptr;

    void AddModules(engine::Application& application) override {
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        application.AddModule(std::move(module));
    }

    void StartEngine(int width = 1280, int height = 720) {
        engine::AppConfig config;
        config.width = width;
        config.height = height;
        config.seed = 7;
        sceneName = "Scene2DTest";
        EngineFixture::StartEngine(config);
    }

    engine::Color32 Pixel(int x, int y) const { return render->FrameImage().At(x, y); }
};

// A texture of one flat colour.
inline std::shared_ptr<engine::Texture> FlatTexture(int w, int h, engine::Color32 c) {
    auto t = std::make_shared<engine::Texture>(engine::Image(w, h, c), "flat");
    t->filterMode = engine::FilterMode::Point;
    return t;
}

}  // namespace enginetest

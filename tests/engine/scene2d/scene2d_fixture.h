#pragma once
// A headless engine with the frame renderer, for scene tests: the test builds its objects in
// `build`, starts the engine and steps frames; the frame image is read back from `render`.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sorting_layer.h"
#include "engine/services/screen.h"

namespace enginetest {

class Scene2DFixture : public ::testing::Test {
protected:
    std::function<void(engine::Scene&)> build;
    std::unique_ptr<engine::Application> app;
    engine::RenderModule* render = nullptr;

    void StartEngine(int width = 1280, int height = 720) {
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "Scene2DTest";
        config.width = width;
        config.height = height;
        config.seed = 7;
        engine::SceneManager::Register(1001, "Scene2DTest", [this](engine::Scene& s) {
            if (build) build(s);
        });
        app = std::make_unique<engine::Application>(config);
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        app->AddModule(std::move(module));
        ASSERT_TRUE(app->Start());
    }

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) app->Frame(dt);
    }

    engine::Color32 Pixel(int x, int y) const { return render->FrameImage().At(x, y); }

    void TearDown() override {
        if (app) app->Finish();
        app.reset();
        engine::SceneManager::Shutdown();
        engine::SceneManager::ClearRegistrations();
        engine::Time::Reset();
        engine::SortingLayer::Reset();
        engine::Screen::SetSize(1280, 720);
    }
};

// A texture of one flat colour.
inline std::shared_ptr<engine::Texture> FlatTexture(int w, int h, engine::Color32 c) {
    auto t = std::make_shared<engine::Texture>(engine::Image(w, h, c), "flat");
    t->filterMode = engine::FilterMode::Point;
    return t;
}

}  // namespace enginetest

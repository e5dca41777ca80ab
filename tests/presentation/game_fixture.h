#pragma once
// A headless engine with input, physics and silent audio for the game's components: the test
// builds its objects in `build` (inside the scene's build scope, so fields set there are in
// place before Awake), starts the engine and steps frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_module.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"
#include "engine/runtime/application.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

namespace gametest {

// The effects and music played, in order (the spoken words are tested on their own).
inline std::vector<std::string> PlayedClips() {
    std::vector<std::string> names;
    for (const auto& p : engine::AudioEngine::Plays())
        if (p.clip.rfind("Voice_", 0) != 0) names.push_back(p.clip);
    return names;
}

// A short silent clip made in code (named like a sound file without its extension).
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<float>(441, 0.0f), 1, 44100);
}

class GameFixture : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder prefsFolder;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::ResetForTests(prefsFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);  // the scene parts' pictures
    }

    void AddModules(engine::Application& application) override {
        application.AddModule(std::make_unique<engine::InputModule>());
        application.AddModule(std::make_unique<engine::PhysicsModule>());
        application.AddModule(std::make_unique<engine::AudioModule>(true));
    }

    void StartEngine(std::string name = "GameTest") {
        engine::AppConfig config;
        config.seed = 11;
        sceneName = std::move(name);
        EngineFixture::StartEngine(config);
    }

    // Steps until `seconds` of unscaled time have passed since the engine started.
    void StepUntil(double seconds, double dt = 1.0 / 60.0) {
        while (engine::Time::unscaledTime() + 1e-9 < seconds) app->Frame(dt);
    }
};

}  // namespace gametest

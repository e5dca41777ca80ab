#pragma once
// A small game scene for the arcade rules, on a headless engine with physics and silent
// audio: the cross-scene settings with a preset, an audio manager whose sounds are short
// silent clips named after the sounds, a game manager, and whatever a test adds in `extra`.
// Preferences live in a fresh folder; sounds played are read back from the audio log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/difficulty_setting.h"
#include "arcade/game_manager.h"
#include "arcade/memory_between_scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_module.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/physics_module.h"
#include "engine/runtime/application.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "engine/tween/tween_manager.h"
#include "shell/audio_manager.h"
#include "shell/sound.h"
#include "support/engine_fixture.h"

namespace arcadetest {

inline DifficultySetting RegularPreset() {
    DifficultySetting p;
    p.gameDifficulty = MainGameDifficulty::Regular;
    p.gravityScale = 0.5f;
    p.xBuffer = 2;
    p.maxGoal = 6;
    p.minGoal = 3;
    p.enemySpawnRate = 4;
    p.maxEnemies = 2;
    p.unicornSpawnRate = 1;
    p.maxUnicorns = 2;
    p.highScoreID = "Regular";
    p.canLoseLives = true;
    return p;
}

inline const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names = {
        "Music_GamePlay", "Catch",          "DropOff",     "Boing",
        "GameOver",       "Tavro_Gameover", "Tavro_Noice", "Zimmi_Noice",
        "Snuffin_Bark",   "Fennick_Bark",   "LilSis"};
    return names;
}

class GameSceneFixture : public enginetest::EngineFixture {
  protected:
    DifficultySetting preset = RegularPreset();
    // Runs inside the scene builder after the manager exists.
    std::function<void(engine::Scene&, GameManager&)> extra;
    GameManager* game = nullptr;
    MemoryBetweenScenes* memory = nullptr;
    enginetest::TempFolder prefsFolder;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::ResetForTests(prefsFolder.Path());
    }

    void AddModules(engine::Application& application) override {
        application.AddModule(std::make_unique<engine::PhysicsModule>());
        application.AddModule(std::make_unique<engine::AudioModule>(true));
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, std::vector<float>(441, 0.0f), 1, 44100);
    }

    // The scene of one game; Start runs in the first frame, which this steps.
    void StartGame(Difficulty kind = Difficulty::Easy) {
        engine::PlayerPrefs::SetInt("Difficulty", static_cast<int>(kind));
        build = [this](engine::Scene& s) {
            memory = s.CreateGameObject("Memory")->AddComponent<MemoryBetweenScenes>();
            memory->SetDifficulty(preset);
            auto* audio = s.CreateGameObject("Audio")->AddComponent<AudioManager>();
            for (const std::string& name : GameSoundNames()) {
                Sound sound;
                sound.name = name;
                // The cheers have variants, so in-order play can be told from random play.
                if (name.find("_Noice") != std::string::npos)
                    sound.clips = {Clip(name + "_1"), Clip(name + "_2")};
                else
                    sound.clips = {Clip(name)};
                sound.volume = 1;
                sound.pitch = 1;
                audio->sounds.push_back(sound);
            }
            game = s.CreateGameObject("GameManager")->AddComponent<GameManager>();
            if (extra) extra(s, *game);
        };
        engine::AppConfig config;
        config.seed = 7;
        sceneName = "GameScene";
        StartEngine(config);
        Step();
    }

    // The effects and music played, in order (the spoken words are tested on their own).
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : engine::AudioEngine::Plays())
            if (p.clip.rfind("Voice_", 0) != 0) names.push_back(p.clip);
        return names;
    }
    static int PlayedCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioEngine::Plays()) n += p.clip == clip ? 1 : 0;
        return n;
    }
};

}  // namespace arcadetest

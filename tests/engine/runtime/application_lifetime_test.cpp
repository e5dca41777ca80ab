// One process, two runs: nothing of the first run reaches the second.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/render/render_texture.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/resources.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Far longer than the few steps of the first run, so the sequence is still waiting when that run
// is finished.
engine::Sequence WaitLong() {
    co_await WaitForSeconds{1000.0f};
}

class Waiter : public Component {
  public:
    void Start() override { StartSequence(WaitLong()); }
};

class ApplicationLifetimeTest : public enginetest::EngineFixture {
  protected:
    void AddModules(Application& application) override {
        application.AddModule(std::make_unique<InputModule>());
        application.AddModule(std::make_unique<RenderModule>());
    }
};

TEST_F(ApplicationLifetimeTest, ASecondStartInOneProcessBeginsClean) {
    // Each run gets its own save folder, so a preference seen in the second run could only have
    // come from memory, not from disk.
    enginetest::TempFolder firstSaves, secondSaves;
    Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    Paths::SetPersistentFolder(firstSaves.Path());
    ImpulseSource* shaker = nullptr;
    build = [&](engine::Scene& s) {
        GameObject* cam = s.CreateGameObject("camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        // A background shown far smaller than its texture is drawn from a cached copy.
        auto* picture = s.CreateGameObject("picture")->AddComponent<SpriteRenderer>();
        picture->sprite = Resources::LoadSprite("art/backgrounds/BACKGROUND_Blue.png", 400.0f);
        s.CreateGameObject("waiter")->AddComponent<Waiter>();
        shaker = s.CreateGameObject("shaker")->AddComponent<ImpulseSource>();
        // Long enough that the impulse is still active when the first run ends.
        shaker->sustainTime = 100;
    };
    StartEngine();
    Step();
    float value = 0;
    // The tween lasts 100 s, so it is still active at the end of the run. Its callbacks refer to
    // value, which lives until the test returns and so outlasts the engine that calls them.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f);
    shaker->GenerateImpulse();
    Input::InjectTouch(0, {10, 10}, TouchPhase::Began);
    PlayerPrefs::SetInt("FromTheFirstRun", 1);
    // Taking a temporary texture and giving it straight back leaves one free texture in the pool,
    // the one counted below.
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary({64, 64}));
    Time::SetTimeScale(0.5f);
    // Only weak pointers are kept here. The shared pointers returned by the loads are gone at the
    // end of each statement, so the clip and the texture stay alive only as long as something in
    // the engine holds them.
    std::weak_ptr<AudioClip> clip = AudioClip::Load("sounds/Boing.ogg");
    std::weak_ptr<Texture> texture = Resources::LoadTexture("art/backgrounds/BACKGROUND_Blue.png");
    Step(3);
    // Everything the second run must not see is there in the first.
    ASSERT_EQ(SequenceRunner::RunningCount(), 1u);
    ASSERT_EQ(TweenManager::ActiveCount(), 1u);
    ASSERT_EQ(ImpulseSource::ActiveImpulses(), 1);
    ASSERT_EQ(Input::touchCount(), 1);
    ASSERT_GT(SpriteScaleCache::Bytes(), 0u);
    ASSERT_EQ(RenderTexture::PooledFreeCount(), 1);
    ASSERT_FALSE(clip.expired());
    ASSERT_FALSE(texture.expired());

    // Finish alone already clears Application::Instance, before the object itself goes away in
    // StopEngine. The caches are checked only after StopEngine.
    app->Finish();
    EXPECT_EQ(Application::Instance(), nullptr);
    StopEngine();  // the state goes with the Application
    EXPECT_TRUE(clip.expired()) << "the sound cache went with the run";
    EXPECT_TRUE(texture.expired()) << "the texture cache went with the run";

    Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    Paths::SetPersistentFolder(secondSaves.Path());
    // Without a build callback the second run adds no objects of its own, so a root object found
    // in its scene would be a leftover. It also drops the lambda that refers to shaker.
    build = nullptr;
    StartEngine();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Scene().GetRootGameObjects().empty());
    EXPECT_EQ(SceneManager::PersistentScene(), nullptr);
    EXPECT_EQ(SequenceRunner::RunningCount(), 0u);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(ImpulseSource::ActiveImpulses(), 0);
    EXPECT_EQ(SpriteScaleCache::Bytes(), 0u);
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FromTheFirstRun"));
    // The touch checks come after a step, so that a touch still waiting to be delivered would show
    // up as well.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::IsFingerDown(0));
}

}  // namespace

#pragma once
// A small game scene with every piece the character's control and staging talk to, made from
// the game scene's own parts in the order the real scene uses: cross-scene settings, audio,
// the event system, the cameras (with the touch input), the HUD, the game manager with its
// level transition, the sky, then the character's behaviour on a stand-in body. The parts
// keep the components' own timings (the real scene tunes its own). Screen 1280 x 720, camera
// size 5 at z = -10, so the right edge is at x = 8.89 and screenBounds.y is 0.25.
//
// The game layer's tests run their components here: the scene is the app's assembly, so this
// fixture lives with the app's tests.
#include <memory>
#include <string>

#include "app/game_scene_builder.h"
#include "arcade/game_manager.h"
#include "arcade/memory_between_scenes.h"
#include "arcade/player_script.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "presentation/game_fixture.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "presentation/world_display_debug.h"
#include "shell/audio_manager.h"
#include "shell/character_controller.h"

namespace gametest {

struct GameSceneOptions {
    bool withPlayerScript = true;
    bool beginWithTransition = true;
    float transitionTime = 5;
};

struct GameScene {
    MemoryBetweenScenes* memory = nullptr;
    AudioManager* audio = nullptr;
    GameManager* game = nullptr;
    LevelTransition* transition = nullptr;
    engine::Camera* camera = nullptr;
    TouchInputManager* input = nullptr;
    WorldDisplayDebug* sky = nullptr;
    engine::VirtualCamera* openingCam = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::CanvasGroup* hudGroup = nullptr;
    engine::GameObject* character = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::BoxCollider2D* hitBox = nullptr;  // the catching trigger, also the hit box
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* trail = nullptr;
    engine::ImpulseSource* impulse = nullptr;
    CharacterController* body = nullptr;
    PlayerTweenAnimatior* flights = nullptr;
    PlayerScript* player = nullptr;
};

inline std::shared_ptr<engine::AnimatorController> CharacterAnimations() {
    auto c = engine::AnimatorController::Create("Character");
    c->AddState("Idle", engine::AnimationClip::Create("Idle", {}));
    c->AddFloat("Velocity");
    c->AddBool("GameOver");
    return c;
}

// A body without pictures: a kinematic body, one trigger box on the root, an animator with
// the parameters the behaviour sets, the impulse source and the trail.
inline gamescene::CharacterBody StandInBody(engine::Scene& s, GameScene& g) {
    gamescene::CharacterBody b;
    b.root = g.character = s.CreateGameObject("Player");
    g.character->transform()->SetPosition({0, -1.3f, 0});
    g.rb = g.character->AddComponent<engine::Rigidbody2D>();
    g.rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g.hitBox = g.character->AddComponent<engine::BoxCollider2D>();
    g.hitBox->SetIsTrigger(true);
    b.catchBox = b.hitBox = g.hitBox;
    g.animator = g.character->AddComponent<engine::Animator>();
    g.animator->SetRuntimeAnimatorController(CharacterAnimations());
    g.impulse = g.character->AddComponent<engine::ImpulseSource>();
    engine::GameObject* trailObject = s.CreateGameObject("Trail", g.character->transform());
    b.trail = g.trail = trailObject->AddComponent<engine::ParticleSystem>();
    g.trail->main.playOnAwake = false;
    return b;
}

inline GameScene BuildGameScene(engine::Scene& s, const GameSceneOptions& o = {}) {
    GameScene g;
    g.memory = s.CreateGameObject("Memory")->AddComponent<MemoryBetweenScenes>();
    g.memory->minGoal = 3;
    g.memory->maxGoal = 4;

    g.audio = s.CreateGameObject("Audio")->AddComponent<AudioManager>();
    for (const std::string& name : AudioManager::AllSoundNames()) {
        Sound sound;
        sound.name = name;
        sound.clips = {Clip(name)};
        g.audio->sounds.push_back(sound);
    }
    s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    // The cameras and the HUD with their authored values.
    const gamescene::Cameras cams = gamescene::MakeCameras(s);
    g.camera = cams.camera;
    g.input = cams.input;
    g.openingCam = cams.opening;
    g.playerCam = cams.player;
    const gamescene::Hud hud = gamescene::MakeHud(s, true);
    g.hud = hud.root;
    g.hudGroup = hud.group;
    g.pauseButton = hud.pauseButton;

    const gamescene::Manager manager = gamescene::MakeGameManager(s);
    g.game = manager.game;
    g.transition = manager.transition;
    g.transition->transitionTime = o.transitionTime;
    g.transition->beginWithTransition = o.beginWithTransition;
    g.sky = g.camera->gameObject()->AddComponent<WorldDisplayDebug>();

    const gamescene::Character ch = gamescene::MakeCharacterBehaviour(StandInBody(s, g), cams, hud,
                                                                      manager, o.withPlayerScript);
    g.body = ch.controller;
    g.flights = ch.flights;
    g.player = ch.script;
    return g;
}

}  // namespace gametest

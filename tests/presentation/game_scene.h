/*
 * Builds the whole scene in one call to BuildGameScene and returns pointers to its pieces, through
 * which a test drives and reads them. The fields of each component are filled right after it is
 * added, so the call belongs in the fixture's build step, before any component wakes. The
 * character comes last because its parts refer to the cameras, touch input and HUD. The links in
 * the other direction, from the game manager and the input to the character, are therefore closed
 * at the very end.
 */
#pragma once
// A small game scene with every piece the character's control and staging talk to, built in
// the order the real scene uses: cross-scene settings, audio, the game manager with its level
// transition, the real scene's cameras (with the touch input) and the sky, its HUD, then a
// stand-in character (body, flights before the controller). Screen 1280 x 720, camera
// size 5 at z = -10, so the right edge is at x = 8.89 and screenBounds.y is 0.25.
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

// Choices that must be made before the scene is built. Without the player script,
// GameScene::player stays null and the touch input is given that null too. The transition time is
// in seconds.
struct GameSceneOptions {
    bool withPlayerScript = true;
    bool beginWithTransition = true;
    float transitionTime = 5;
};

// Plain pointers that own nothing: they are good only while the scene they came from lives. A test
// that starts the engine a second time must take a new GameScene.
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
    engine::BoxCollider2D* hitBox = nullptr;  // the catching trigger
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* trail = nullptr;
    engine::ImpulseSource* impulse = nullptr;
    CharacterController* body = nullptr;
    PlayerTweenAnimatior* flights = nullptr;
    PlayerScript* player = nullptr;
};

// The one state has an empty clip, and no transition is added that reads Velocity or GameOver, so
// setting these parameters does not lead out of Idle. Each call makes a controller of its own.
inline std::shared_ptr<engine::AnimatorController> CharacterAnimations() {
    auto c = engine::AnimatorController::Create("Character");
    c->AddState("Idle", engine::AnimationClip::Create("Idle", {}));
    c->AddFloat("Velocity");
    c->AddBool("GameOver");
    return c;
}

inline GameScene BuildGameScene(engine::Scene& s, const GameSceneOptions& o = {}) {
    GameScene g;
    g.memory = s.CreateGameObject("Memory")->AddComponent<MemoryBetweenScenes>();
    g.memory->minGoal = 3;
    g.memory->maxGoal = 4;

    g.audio = s.CreateGameObject("Audio")->AddComponent<AudioManager>();
    // Each sound gets a single silent clip with the sound's own name, so the clip names listed by
    // PlayedClips() tell a test which sounds were played.
    for (const std::string& name : AudioManager::AllSoundNames()) {
        Sound sound;
        sound.name = name;
        sound.clips = {Clip(name)};
        g.audio->sounds.push_back(sound);
    }

    engine::GameObject* managerObject = s.CreateGameObject("GameManager");
    g.game = managerObject->AddComponent<GameManager>();
    g.transition = managerObject->AddComponent<LevelTransition>();
    g.transition->transitionTime = o.transitionTime;
    g.transition->beginWithTransition = o.beginWithTransition;

    // The cameras and the HUD are the real scene's parts, with their authored values.
    const gamescene::Cameras cams = gamescene::MakeCameras(s);
    g.camera = cams.camera;
    g.input = cams.input;
    g.sky = g.camera->gameObject()->AddComponent<WorldDisplayDebug>();
    g.openingCam = cams.opening;
    g.playerCam = cams.player;
    s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    const gamescene::Hud hud = gamescene::MakeHud(s, true);
    g.hud = hud.root;
    g.hudGroup = hud.group;
    g.pauseButton = hud.pauseButton;

    g.character = s.CreateGameObject("Player");
    g.character->transform()->SetPosition({0, -1.3f, 0});
    g.rb = g.character->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or contacts, so the character stays where it is
    // placed until code moves it.
    g.rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g.hitBox = g.character->AddComponent<engine::BoxCollider2D>();
    g.hitBox->SetIsTrigger(true);
    g.animator = g.character->AddComponent<engine::Animator>();
    g.animator->SetRuntimeAnimatorController(CharacterAnimations());
    g.impulse = g.character->AddComponent<engine::ImpulseSource>();
    // As a child of the character, the trail follows it.
    engine::GameObject* trailObject = s.CreateGameObject("Trail", g.character->transform());
    g.trail = trailObject->AddComponent<engine::ParticleSystem>();
    // With automatic play off, a trail that plays was started by the code under test.
    g.trail->main.playOnAwake = false;
    g.body = g.character->AddComponent<CharacterController>();
    g.flights = g.character->AddComponent<PlayerTweenAnimatior>();
    g.flights->inputManager = g.input;
    g.flights->virtualCamera = g.playerCam;
    g.flights->initalVirtualCam = g.openingCam;
    g.flights->gamePlayUI = g.hud;
    g.flights->gamePlayCanvasGroup = g.hudGroup;
    g.flights->playerParticals = g.trail;
    if (o.withPlayerScript) {
        g.player = g.character->AddComponent<PlayerScript>();
        g.player->inputManager = g.input;
        g.player->playerParticals = g.trail;
        g.player->PlayerHitBox = g.hitBox;
        // One trigger box serves as both, so the two fields always name the same collider here.
        g.player->PlayerHurtBox = g.hitBox;
    }
    // These links wait until now because the character did not exist when the manager and the
    // input were made. The controller is set with or without the player script.
    g.game->player = g.character;
    g.input->playerScript = g.player;
    g.input->controller = g.body;
    return g;
}

}  // namespace gametest

#pragma once
// The game scene (build indexes 1 and 4 hold the same content; the game kind comes from the
// preference "Difficulty"): cameras, sky, backgrounds, the game manager with its level
// transition, the spawner and its templates, the character, the HUD, fireworks, the
// game-over screen and the pause panel.
//
// Objects and components start in creation order, and the builder relies on it: the game
// manager starts first (it draws the levels that the sky ramp and the backgrounds read), its
// level transition before the character's PlayerScript (so the opening transition's first
// start event does not also start a level flight), and the character's flights before
// PlayerScript (so the opening flight finds them ready). The parts below keep that order
// wherever they are used: MakeGameManager adds the transition after the manager, and the
// character's behaviour takes the manager (so it is made after it) and adds the flights
// before PlayerScript.
#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "arcade/level.h"
#include "arcade/main_game_difficulty.h"

namespace engine {
class Camera;
class CanvasGroup;
class Collider2D;
class GameObject;
class Label;
class ParticleSystem;
class Transform;
class RectTransform;
class Scene;
class UIImage;
class VirtualCamera;
struct ObjectTemplate;
}  // namespace engine
class AudioManager;
class CharacterController;
class GameManager;
class GoalPictures;
class LevelTransition;
class PauseScreen;
class PlayerScript;
class PlayerTweenAnimatior;
class SpawnManager;
class TouchInputManager;

void BuildGameScene(engine::Scene& scene);

// The parts of the game scene, each made with its authored values unless it says otherwise.
// BuildGameScene makes them in the order above; tests that need only some of them make those
// the same way. A part that must come after another takes it.
namespace gamescene {

AudioManager* MakeAudio(engine::Scene& scene);

// The game camera with its touch input (and its brain), the opening and the player cameras.
struct Cameras {
    engine::Camera* camera = nullptr;
    TouchInputManager* input = nullptr;
    engine::VirtualCamera* opening = nullptr;
    engine::VirtualCamera* player = nullptr;
};
Cameras MakeCameras(engine::Scene& scene);

struct World {
    engine::GameObject* background = nullptr;
    engine::RectTransform* backgroundRect = nullptr;
    engine::GameObject* clouds = nullptr;
    engine::ParticleSystem* transitionParticles = nullptr;
};
// The background's picture comes from the level transition (read on a worker thread).
World MakeWorld(engine::Scene& scene);

// The HUD: goal question, counter on its badge, life images and the pause button; hidden
// until the opening flight shows it.
struct Hud {
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Label* goal = nullptr;
    engine::Label* counter = nullptr;
    std::vector<engine::UIImage*> lives;
    engine::GameObject* pauseButton = nullptr;
};
Hud MakeHud(engine::Scene& scene, bool catching);
// The goal in pictures under the question (made by MakeHud, centred at `at` below its top).
GoalPictures* MakeGoalPictures(engine::Transform* hud, engine::Label* question, glm::vec2 at);

struct GameOverScreen {
    engine::GameObject* root = nullptr;
    engine::Label* score = nullptr;
    engine::Label* highScore = nullptr;
    engine::UIImage* picture = nullptr;  // its sprite is read when the game ends
};
GameOverScreen MakeGameOverScreen(engine::Scene& scene);

PauseScreen* MakePausePanel(engine::Scene& scene);
engine::GameObject* MakeFireworks(engine::Scene& scene);
// How enemies fall and how big they are: the invasion game's bats float down against a drag
// (more on "Regular" than on "Fast"); the catching game's ice creams fall by gravity alone.
struct EnemyFall {
    float drag = 0;
    float radius = 0.45f;
};
EnemyFall EnemyFallFor(bool invasion, MainGameDifficulty speed);
SpawnManager* MakeSpawner(engine::Scene& scene, const EnemyFall& fall);

// The game manager and its level transition, on one object and in this order, with the
// components' own values: the scene sets its timings and points them at its screens. Made
// before all that reads the levels the manager draws when it starts (the sky, the spawner,
// the character).
struct Manager {
    GameManager* game = nullptr;
    LevelTransition* transition = nullptr;
};
Manager MakeGameManager(engine::Scene& scene);

// What the character is made of, all on or under its root: the body (a Rigidbody2D and an
// Animator the controller finds), the impulse source the flights find, the catching trigger,
// the hit box (one box may be both), the trail and, for the riders, the cloud and its gears.
struct CharacterBody {
    engine::GameObject* root = nullptr;
    engine::Collider2D* catchBox = nullptr;
    engine::Collider2D* hitBox = nullptr;
    engine::ParticleSystem* trail = nullptr;
    engine::GameObject* cloud = nullptr;
    std::array<engine::GameObject*, 3> gears{};
};
// The game's character body: the cloud with its gears, the animated body, the hit box and
// the trail.
CharacterBody MakeCharacterBody(engine::Scene& scene);

// The character's behaviour on a body made before it: CharacterController, PlayerTweenAnimatior
// (the flights) and PlayerScript (left out without `withScript`), in this order, with the
// components' own values, wired to the body, the cameras and the HUD and handed to the game
// manager and the touch input.
struct Character {
    engine::GameObject* root = nullptr;
    CharacterController* controller = nullptr;
    PlayerTweenAnimatior* flights = nullptr;
    PlayerScript* script = nullptr;
};
Character MakeCharacterBehaviour(const CharacterBody& body, const Cameras& cams, const Hud& hud,
                                 const Manager& manager, bool withScript = true);

// The game's character: its body and its behaviour with their authored values.
Character MakeCharacter(engine::Scene& scene, const Cameras& cams, const Hud& hud,
                        const Manager& manager);

}  // namespace gamescene

// The falling actors, also used on their own by tests.
engine::ObjectTemplate UnicornTemplate();
engine::ObjectTemplate EnemyTemplate(const gamescene::EnemyFall& fall = {});
engine::ObjectTemplate LifeTemplate();

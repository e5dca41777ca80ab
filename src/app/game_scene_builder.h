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
// PlayerScript (so the opening flight finds them ready).
namespace engine {
class Scene;
struct ObjectTemplate;
}  // namespace engine

void BuildGameScene(engine::Scene& scene);

// The falling actors, also used on their own by tests.
engine::ObjectTemplate UnicornTemplate();
engine::ObjectTemplate EnemyTemplate();
engine::ObjectTemplate LifeTemplate();

#pragma once
// Scene 0 until the menu exists: a plain screen with one button per game kind, each doing
// what the menu's mode buttons do (store the kind, load its scene).
namespace engine {
class Scene;
}
void BuildStartScreen(engine::Scene& scene);

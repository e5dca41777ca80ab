#pragma once
// Small builders for scene assembly: cameras, canvases, labels, images, buttons and sprites,
// each set up the way the app's scenes use them. UI sizes are in reference pixels of the
// 1920 x 1080 layout.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"

class AudioManager;

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Label;
class RectTransform;
class Scene;
class Sprite;
class SpriteRenderer;
class Transform;
class UIImage;
class Button;
}  // namespace engine

namespace scenekit {

// The scene's audio manager with every sound of the content table.
AudioManager* MakeAudio(engine::Scene& scene);
engine::Camera* MakeCamera(engine::Scene& scene, const std::string& name, glm::vec3 position,
                           engine::Color clear);
// An overlay canvas with a scaler (the 1920 x 1080 layout whole on the screen) and a
// raycaster. `pressSize`: the reference size of the smallest control a finger presses on it,
// which the scaler keeps at least 9 mm across at the screen's density (0: the canvas has none).
engine::Canvas* MakeOverlayCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                                  float pressSize = 0);
// A world-space canvas: `size` reference pixels shown `unitsPerPixel` world units each.
engine::Canvas* MakeWorldCanvas(engine::Scene& scene, const std::string& name, glm::vec2 size,
                                float unitsPerPixel, glm::vec3 position, glm::vec2 pivot);
// A rectangle anchored at `anchor` of its parent, its pivot there too, offset by `position`.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
engine::Label* MakeLabel(const std::string& name, engine::Transform* parent,
                         const std::string& text, float fontSize, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, engine::Color color);
engine::UIImage* MakeImage(const std::string& name, engine::Transform* parent,
                           std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A rounded-looking colour button with a centred caption.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           const std::string& caption, engine::Color color, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick);
// A square button that is a picture of the data folder (its aspect kept), dipping and sounding
// when pressed.
engine::Button* MakePictureButton(const std::string& name, engine::Transform* parent,
                                  const std::string& art, glm::vec2 anchor, glm::vec2 position,
                                  float size, std::function<void()> onClick);
engine::SpriteRenderer* AddSprite(engine::GameObject& object,
                                  std::shared_ptr<engine::Sprite> sprite,
                                  const std::string& sortingLayer, int order);
// A picture of the data folder with the pixels-per-unit its group is drawn at.
std::shared_ptr<engine::Sprite> WorldPicture(const std::string& path);
std::shared_ptr<engine::Sprite> UIPicture(const std::string& path);

}  // namespace scenekit

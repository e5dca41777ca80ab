/*
 * Helpers that the scene builders use to put together cameras, canvases, UI elements, sprites and
 * the audio manager with shared defaults. The UI helpers build on one another: a picture button is
 * a button, a button is an image, and images and labels both start from MakeRect, so a change
 * there moves nearly all UI built here. They return plain pointers for further set-up, which
 * callers do not delete.
 */
#include "app/scene_kit.h"

#include "app/game_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/resources.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/audio_manager.h"
#include "shell/press_feedback.h"

namespace scenekit {

namespace {
// A picture 400 pixels wide spans 2 world units.
constexpr float kWorldPixelsPerUnit = 200.0f;  // characters, actors, particles
// A HUD picture 340 pixels wide covers 170 reference units.
constexpr float kUIPixelsPerUnit = 2.0f;       // HUD pictures are drawn at twice the reference size
}  // namespace

AudioManager* MakeAudio(engine::Scene& scene) {
    engine::GameObject* go = scene.CreateGameObject("AudioManager");
    auto* audio = go->AddComponent<AudioManager>();
    for (const SoundEntry& e : GameContent::Sounds()) {
        Sound s;
        s.name = e.name;
        // A clip that does not load is left out, but the sound is still added under its name,
        // possibly with fewer clips than its entry lists or none.
        for (const auto& file : e.clips)
            if (auto clip = engine::AudioClip::Load(file)) s.clips.push_back(std::move(clip));
        s.volume = e.volume;
        s.pitch = e.pitch;
        s.loop = e.loop;
        s.group = e.group;
        audio->sounds.push_back(std::move(s));
    }
    return audio;
}

engine::Camera* MakeCamera(engine::Scene& scene, const std::string& name, glm::vec3 position,
                           engine::Color clear) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->transform()->SetPosition(position);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = clear;
    return camera;
}

engine::Canvas* MakeOverlayCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                                  float pressSize) {
    engine::GameObject* go = scene.CreateGameObject(name);
    // The object starts with a plain transform; the swap comes first so that the canvas and its
    // scaler are added to an object that already has a rectangle.
    go->ReplaceTransform<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // The 1920 x 1080 layout fits whole on any screen: a wide one widens the canvas, a tall
    // one heightens it, and the anchors take the HUD's corners to the screen's corners.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    scaler->pressSize = pressSize;
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The size is in canvas pixels and the scale turns it into world units: {400, 200} at 0.01 per
// pixel covers 4 by 2 units. The position is where the pivot lands, so another pivot shifts the
// whole canvas. No CanvasScaler is added, so its size does not follow the screen.
engine::Canvas* MakeWorldCanvas(engine::Scene& scene, const std::string& name, glm::vec2 size,
                                float unitsPerPixel, glm::vec3 position, glm::vec2 pivot) {
    engine::GameObject* go = scene.CreateGameObject(name);
    auto* rect = go->ReplaceTransform<engine::RectTransform>();
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetLocalScale(glm::vec3(unitsPerPixel, unitsPerPixel, 1.0f));
    rect->SetPosition(position);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The one anchor serves as both anchor corners and as the pivot. With the corners equal the
// rectangle does not stretch with its parent, and the size delta is its actual size. The position
// is then the offset between matching points: anchor {1, 1} with position {-20, -20} puts the top
// right corner 20 units inside the parent's top right corner, whatever the size.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Label* MakeLabel(const std::string& name, engine::Transform* parent,
                         const std::string& text, float fontSize, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, engine::Color color) {
    engine::RectTransform* rect = MakeRect(name, parent, anchor, position, size);
    auto* label = rect->gameObject()->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::TextVerticalAlign::Middle;
    // Text takes no pointer hits, so a press on a button's caption reaches the button behind it.
    label->raycastTarget = false;
    return label;
}

engine::UIImage* MakeImage(const std::string& name, engine::Transform* parent,
                           std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = MakeRect(name, parent, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = color;
    // Reads the member because the parameter has been moved from and is null by now. Without a
    // sprite the image is a plain coloured rectangle that fills the given size.
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

// The button's image starts without a sprite, so its aspect is not preserved; a caller that sets a
// picture afterwards has to turn that on too. The caption is a child as large as the button, with
// a font 38% of its height: 38 for a button 100 high. An empty caption creates no label.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           const std::string& caption, engine::Color color, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick) {
    engine::UIImage* image = MakeImage(name, parent, nullptr, color, anchor, position, size);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    if (!caption.empty())
        MakeLabel(name + "Caption", image->transform(), caption, size.y * 0.38f, {0.5f, 0.5f},
                  {0, 0}, size, engine::Color::White());
    return button;
}

engine::Button* MakePictureButton(const std::string& name, engine::Transform* parent,
                                  const std::string& art, glm::vec2 anchor, glm::vec2 position,
                                  float size, std::function<void()> onClick) {
    // White leaves the art's own colours untinted, and the empty caption keeps text off the
    // picture.
    engine::Button* button = MakeButton(name, parent, "", engine::Color::White(), anchor, position,
                                        {size, size}, std::move(onClick));
    auto* image = button->GetComponent<engine::UIImage>();
    image->sprite = UIPicture(art);
    image->preserveAspect = true;
    // The button's own transition is off, which leaves the press response to the PressFeedback
    // added below.
    button->transition = engine::Selectable::Transition::None;
    button->gameObject()->AddComponent<PressFeedback>();
    return button;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& object,
                                  std::shared_ptr<engine::Sprite> sprite,
                                  const std::string& sortingLayer, int order) {
    auto* r = object.AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->SetSortingLayerName(sortingLayer);
    // Orders sprites within the same sorting layer; the layer itself is compared first.
    r->sortingOrder = order;
    return r;
}

// World art has to be loaded here and HUD art through UIPicture: the same file would come out 100
// times larger in units with the other scale.
std::shared_ptr<engine::Sprite> WorldPicture(const std::string& path) {
    return engine::Resources::LoadSprite(path, kWorldPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> UIPicture(const std::string& path) {
    return engine::Resources::LoadSprite(path, kUIPixelsPerUnit);
}

}  // namespace scenekit

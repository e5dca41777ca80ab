/*
 * Sets up a demonstration scene whose sprite pictures are painted in code, so Build reads no image
 * files. A sprite's size in the world is its pixels divided by its pixels per unit, times the
 * object's scale, and the sorting orders, from -10 for the background to 5 for the stars, decide
 * what covers what. AddLabel stands apart from the scene: it registers an overlay callback that
 * owns its font, mesh and material and draws straight onto the frame.
 */
#include "engine/scene2d/sample_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"

namespace engine {

namespace {

// Measures from pixel centres (the + 0.5f) as a fraction of the radius, so the look does not
// depend on size. At size 128 the radius is 64 and the rim starts at 0.85 x 64 = 54.4 pixels.
// Pixels beyond 1 keep what Image gave them.
std::shared_ptr<Texture> Disc(int size, Color32 fill, Color32 rim) {
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d > 1) continue;
            image.At(x, y) = d > 0.85f ? rim : fill;
        }
    return std::make_shared<Texture>(std::move(image), "Disc");
}

std::shared_ptr<Texture> VerticalRamp(Color32 bottom, Color32 top) {
    Image image(4, 64);
    for (int y = 0; y < 64; ++y) {
        // Dividing by 63, not 64, makes row 0 exactly `bottom` and row 63 exactly `top`.
        Color c = Color::Lerp(bottom.ToColor(), top.ToColor(), y / 63.0f);
        for (int x = 0; x < 4; ++x) image.At(x, y) = c.ToColor32();
    }
    return std::make_shared<Texture>(std::move(image), "Ramp");
}

SpriteRenderer* AddSprite(Scene& scene, const char* name, std::shared_ptr<Sprite> sprite,
                          glm::vec3 position, int order) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

}  // namespace

void SampleScene::Build(Scene& scene) {
    GameObject* camObject = scene.CreateGameObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color(0.45f, 0.75f, 0.95f, 1);

    // 4 x 64 pixels stretched over the whole view (18 x 10 units): the costly full-screen layer.
    auto ramp = VerticalRamp({120, 190, 240, 255}, {30, 60, 140, 255});
    // At 6.4 pixels per unit the ramp is 0.625 x 10 units; the x scale of 29 widens it to 18.125,
    // just over the view's 18.
    AddSprite(scene, "Background", Sprite::Create(ramp, {0.5f, 0.5f}, 6.4f), {0, 0, 0}, -10)
        ->transform()
        ->SetLocalScale({29, 1, 1});

    auto grass = std::make_shared<Texture>(Image(16, 16, Color32{70, 160, 60, 255}), "Grass");
    // 16 pixels at 16/18 per unit make 18 units, flattened to 18 x 0.12 = 2.16 high. The pivot is
    // on the top edge, so the ground runs from y = -3 down to -5.16, just past the view's lower
    // edge at -5.
    AddSprite(scene, "Ground", Sprite::Create(grass, {0.5f, 1.0f}, 16.0f / 18.0f), {0, -3, 0}, -5)
        ->transform()
        ->SetLocalScale({1, 0.12f, 1});

    auto red = Disc(128, {230, 60, 60, 255}, {120, 20, 20, 255});
    auto yellow = Disc(128, {250, 220, 60, 255}, {150, 110, 10, 255});
    auto purple = Disc(128, {160, 90, 220, 255}, {70, 30, 110, 255});
    AddSprite(scene, "Red", Sprite::Create(red, {0.5f, 0.5f}, 64), {-4, -1.5f, 0}, 0);
    // Red is 128/64 = 2 units wide and Yellow 128/80 = 1.6, with centres one unit apart in x, so
    // they overlap; order 1 puts Yellow in front.
    AddSprite(scene, "Yellow", Sprite::Create(yellow, {0.5f, 0.5f}, 80), {-3, -1.2f, 0}, 1)->flipX =
        true;

    SpriteRenderer* walker =
        AddSprite(scene, "Purple", Sprite::Create(purple, {0.5f, 0.5f}, 64), {3, -1.5f, 0}, 0);
    // Both frames share one texture and differ only in pixels per unit: 128/80 = 1.6 units against
    // 128/56, about 2.29. Swapping them makes the disc pulse.
    auto small = Sprite::Create(purple, {0.5f, 0.5f}, 80);
    auto big = Sprite::Create(purple, {0.5f, 0.5f}, 56);
    auto controller = AnimatorController::Create("Walker");
    controller->AddState("Bounce", AnimationClip::Create("Bounce", {small, big}, 4));
    walker->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);

    GameObject* stars = scene.CreateGameObject("Stars");
    stars->transform()->SetPosition({0, 3, 0});
    auto* ps = stars->AddComponent<ParticleSystem>();
    ps->main.startLifetime = MinMaxFloat(1.5f, 2.5f);
    ps->main.startSpeed = MinMaxFloat(2, 4);
    ps->main.startSize = MinMaxFloat(0.2f, 0.45f);
    ps->main.startColor = Color(1, 0.95f, 0.6f, 1);
    ps->main.gravityModifier = 0.5f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With lifetimes of 1.5 to 2.5 seconds, 80 a second keeps roughly 120 to 200 stars alive,
    // besides the opening burst of 40.
    ps->emission.rateOverTime = 80;
    ps->emission.bursts = {{0, 40}};
    ps->shape.angle = 40;
    ps->shape.radius = 2;
    ps->colorOverLifetime.enabled = true;
    // Alpha holds until 70% of a star's life, then falls to 0, so stars fade out instead of
    // vanishing: one living 2 seconds starts to fade at 1.4.
    ps->colorOverLifetime.color =
        Gradient{{0, Color::White()}, {0.7f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    ps->sortingOrder = 5;
}

int SampleScene::AddLabel(RenderModule& render, const std::string& fontPath,
                          const std::string& text) {
    struct Label {
        std::unique_ptr<Font> font;
        std::string text;
        TextLayout layout;
        Mesh mesh;
        std::unique_ptr<Material> material;
    };
    // Shared because std::function needs a copyable callable and Label holds unique_ptrs. The
    // callback keeps the label alive after this method returns.
    auto label = std::make_shared<Label>();
    label->font = std::make_unique<Font>(fontPath);
    // Both early returns come before AddOverlay, and overlay ids start at 1, so 0 can only mean
    // failure.
    if (!label->font->IsValid()) return 0;
    auto shader = Shader::Find("UI/Text");
    if (!shader) return 0;
    label->text = text;
    label->material = std::make_unique<Material>(shader, "SampleLabel");
    return render.AddOverlay([label](const std::shared_ptr<RenderTexture>& frame) {
        Font& font = *label->font;
        // Text is laid out on the first draw and again only once the layout is no longer current
        // for the font. Text that yields no vertices is laid out every frame.
        if (label->mesh.vertices.empty() || !label->layout.IsCurrent(font)) {
            TextSettings settings;
            settings.fontSize = 48;
            label->layout = TextLayout::Build(font, label->text, settings);
            TextMesh::Build(label->layout, font, label->mesh);
        }
        label->material->SetMainTexture(font.AtlasTexture());
        RenderContext context;
        // The layout's frame is pixels with y up; anchor its top-left 24 px from the frame's.
        context.target = frame;
        const float w = static_cast<float>(frame->Width()), h = static_cast<float>(frame->Height());
        // One unit is one pixel, with the origin at the lower left, read from the frame on each
        // draw so the label follows a resize.
        context.projection = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
        // In a frame 720 high, a layout 60 high is placed at y = 720 - 24 - 60 = 636, so its top
        // is at 696.
        const glm::mat4 place =
            glm::translate(glm::mat4(1.0f), {24.0f, h - 24.0f - label->layout.Height(), 0.0f});
        Graphics::DrawMeshNow(label->mesh, place, *label->material, context);
    });
}

}  // namespace engine

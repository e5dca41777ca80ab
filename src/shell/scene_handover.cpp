#include "shell/scene_handover.h"

#include <utility>

#include "engine/core/engine_context.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sprite.h"

namespace {
struct Handover {
    std::shared_ptr<engine::Sprite> picture;
};
}  // namespace

void SceneHandover::KeepLastFrame() {
    engine::Application* app = engine::Application::Instance();
    engine::RenderModule* render = app ? app->FindModule<engine::RenderModule>() : nullptr;
    if (!render || render->FrameImage().Empty()) return;
    auto texture = std::make_shared<engine::Texture>(render->FrameImage(), "HandoverFrame");
    // Shown texel for pixel on a screen of the same size.
    texture->filterMode = engine::FilterMode::Point;
    engine::EngineContext::Slot<Handover>().picture = engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> SceneHandover::Take() {
    return std::exchange(engine::EngineContext::Slot<Handover>().picture, nullptr);
}

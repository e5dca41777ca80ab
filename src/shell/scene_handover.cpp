#include "shell/scene_handover.h"

#include <utility>

#include "arcade/game_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite.h"

void SceneHandover::KeepLastFrame() {
    // The frame the cameras draw into (the render module's, while one runs).
    const std::shared_ptr<engine::RenderTexture>& frame = engine::Camera::ScreenTarget();
    if (!frame || frame->GetImage().Empty()) return;
    auto texture = std::make_shared<engine::Texture>(frame->GetImage(), "HandoverFrame");
    // Shown texel for pixel on a screen of the same size.
    texture->filterMode = engine::FilterMode::Point;
    GameState::Current().handoverPicture = engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> SceneHandover::Take() {
    return std::exchange(GameState::Current().handoverPicture, nullptr);
}

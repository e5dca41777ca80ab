/*
 * Projects the anchor to screen pixels, places the panel there in canvas units, then tests its
 * rectangle against the screen to show or hide it.
 */
#include "shell/world_anchored_panel.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void WorldAnchoredPanel::Place() {
    engine::Camera* camera = engine::Camera::main();
    if (!anchor || !panel || !camera) return;
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The scale is a divisor below, so zero or less leaves the panel as it was.
    if (scale <= 0) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(anchor->Position());
    panel->SetAnchoredPosition(glm::vec2(screen) / scale);
    // In screen pixels: the panel's extent around its pivot.
    const glm::vec2 size = panel->sizeDelta() * scale;
    const glm::vec2 pivot = panel->pivot();
    // With screen.y 700, pivot 0.5 and height 200 the panel spans 600 to 800; on a screen 600 high
    // it is hidden, since touching the edge does not count.
    const float bottom = screen.y - pivot.y * size.y, top = bottom + size.y;
    const float left = screen.x - pivot.x * size.x, right = left + size.x;
    const bool onScreen = bottom < static_cast<float>(engine::Screen::Height()) && top > 0 &&
                          left < static_cast<float>(engine::Screen::Width()) && right > 0;
    if (panel->gameObject()->activeSelf() != onScreen) panel->gameObject()->SetActive(onScreen);
}

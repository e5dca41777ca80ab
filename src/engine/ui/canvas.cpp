/*
 * Flattens a hierarchy of UI objects into an ordered list of graphics and draws it.
 * CollectGraphics fills the entries, PrepareGraphics readies each graphic and notes its draw part,
 * and DrawPrepared draws from that same list, so preparing must come first and the hierarchy must
 * not change in between. Overlay canvases are drawn in screen pixels through DrawOverlays, while
 * world-space ones go through the Prepare and Draw overrides. The list of canvases and the scratch
 * list for overlays belong to the current UIState.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_state.h"

namespace engine {

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself. Whether the canvas found
    // above is enabled is not looked at.
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    float s = scaleFactor();
    // The size is divided by the scale that is applied to the transform below, so the two cancel
    // and the rectangle covers the screen: 1280x720 at scale 0.5 gives 2560x1440 units, centred on
    // pixel (640, 360).
    glm::vec2 size(static_cast<float>(width) / s, static_cast<float>(height) / s);
    glm::vec3 position(width * 0.5f, height * 0.5f, 0.0f);
    // Only real changes invalidate the branch, so an unchanged screen costs nothing below.
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->LocalScale() != glm::vec3(s, s, 1.0f)) rt->SetLocalScale({s, s, 1.0f});
    if (rt->LocalPosition() != position) rt->SetLocalPosition(position);
}

void Canvas::Collect(Transform* t, float alpha, bool blocks) {
    GameObject* go = t->gameObject();
    // An inactive object ends its whole branch. Its own flag is enough here, as the walk has
    // already passed the parents below the starting object.
    if (!go->activeSelf()) return;
    // One pass over the components finds the group and the graphics of this object (a
    // component that is a graphic is no group, so it costs one cast): the group may come
    // after the graphics, so theirs are filled in once the pass is done.
    const size_t first = entries.size();
    for (const auto& c : go->Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
            if (graphic->enabled() && graphic->IsAlive()) entries.push_back({graphic, 0.0f, false});
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get());
                   g && g->enabled() && g->IsAlive()) {
            // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 if it ignores its parents.
            // In the same way, once a group above has turned blocking off, a nested group can only
            // turn it on again by ignoring its parents.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
    }
    for (size_t i = first; i < entries.size(); ++i) {
        entries[i].alpha = alpha;
        entries[i].blocksRaycasts = blocks;
    }
    for (Transform* child : t->Children()) Collect(child, alpha, blocks);
}

const std::vector<Canvas::Entry>& Canvas::CollectGraphics() {
    entries.clear();
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        FitToScreen(Screen::Width(), Screen::Height());
    Collect(transform(), 1.0f, true);
    return entries;
}

void Canvas::PrepareGraphics(const RenderContext& context, DrawParts* parts) {
    const float pixelScale = scaleFactor();
    CollectGraphics();
    entryParts.assign(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The count before Prepare is the index of the first part the graphic adds: growing from 5
        // parts to 6 records 5. A graphic that adds none keeps the -1.
        const size_t before = parts ? parts->Parts().size() : 0;
        e.graphic->Prepare(context, e.alpha, pixelScale, parts);
        if (parts && parts->Parts().size() > before) entryParts[i] = static_cast<int>(before);
    }
}

void Canvas::DrawPrepared(const RenderContext& context, const std::vector<char>& hidden) {
    // A non-empty `hidden` needs an element for every entry, since it is indexed without a bounds
    // check.
    for (size_t i = 0; i < entries.size(); ++i)
        if (hidden.empty() || !hidden[i]) entries[i].graphic->Draw(context);
}

void Canvas::DrawGraphics(const RenderContext& context) {
    PrepareGraphics(context, nullptr);
    DrawPrepared(context);
}

const std::vector<Canvas*>& Canvas::Overlays() {
    // The result is one shared list, so the next call overwrites what an earlier caller still
    // refers to.
    overlayScratch().clear();
    for (Canvas* c : registry())
        if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->isRootCanvas())
            overlayScratch().push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in registry order; the later one is
    // drawn on top.
    std::stable_sort(
        overlayScratch().begin(), overlayScratch().end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return overlayScratch();
}

RenderContext Canvas::OverlayContext(const std::shared_ptr<RenderTexture>& frame) {
    RenderContext context;
    context.target = frame;
    if (!frame) return context;
    float w = static_cast<float>(frame->Width()), h = static_cast<float>(frame->Height());
    // Screen pixels to clip space; z is dropped so that no depth can cull a UI triangle.
    glm::mat4 p(0.0f);
    // Maps 0..w and 0..h to -1..1. On a frame 800 wide, x = 400 becomes 400 * 2 / 800 - 1 = 0.
    p[0][0] = 2.0f / w;
    p[1][1] = 2.0f / h;
    p[3][0] = -1.0f;
    p[3][1] = -1.0f;
    p[3][3] = 1.0f;
    context.projection = p;
    return context;
}

void Canvas::DrawOverlays(const std::shared_ptr<RenderTexture>& frame) {
    if (!frame) return;
    const RenderContext context = OverlayContext(frame);
    for (Canvas* c : Overlays()) c->DrawGraphics(context);
}

Bounds Canvas::GetBounds() const {
    const RectTransform* rt = rectTransform();
    if (renderMode != RenderMode::WorldSpace || !rt || !isRootCanvas()) return {};
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    glm::vec3 lo = corners[0], hi = corners[0];
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Children may reach outside the canvas rectangle: a generous box.
    glm::vec3 pad = (hi - lo) * 0.5f;
    // Half the extent is added on each side, doubling the box: corners from 0 to 4 on an axis give
    // -2 to 6. A flat axis stays flat.
    return Bounds::FromMinMax(lo - pad, hi + pad);
}

void Canvas::Prepare(const RenderContext& context, DrawParts& parts) {
    if (renderMode != RenderMode::WorldSpace || !isRootCanvas()) return;
    PrepareGraphics(context, &parts);
}

void Canvas::Draw(const RenderContext& context) {
    // The same condition as in Prepare, so the entries drawn are those collected for this canvas
    // in world space.
    if (renderMode != RenderMode::WorldSpace || !isRootCanvas()) return;
    DrawPrepared(context);
}

void Canvas::OnRendererEnable() {
    if (!rectTransform())
        Log::Warning("Canvas: \"" + gameObject()->name +
                         "\" has no RectTransform (create it with CreateUIObject)",
                     this);
    // Registered even after the warning; FitToScreen and GetBounds therefore test for a missing
    // RectTransform themselves.
    registry().push_back(this);
}

void Canvas::OnRendererDisable() {
    std::erase(registry(), this);
}

std::vector<Canvas*>& Canvas::registry() {
    return UIState::Current().canvases;
}
std::vector<Canvas*>& Canvas::overlayScratch() {
    return UIState::Current().overlayScratch;
}

}  // namespace engine

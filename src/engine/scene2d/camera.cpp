#include "engine/scene2d/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/scene2d/image_effect.h"
#include "engine/scene2d/renderer.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/scene2d/sorting_layer.h"
#include "engine/services/screen.h"

namespace engine {

namespace {

using DrawItem = CameraRegistry::DrawItem;

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;  // farther first
    return a.id < b.id;
}

// Kept between frames so that collecting draws allocates nothing once it has grown.
std::vector<DrawItem>& Scratch() {
    return Scene2DState::Current().cameras.drawScratch;
}

bool OnLayer(uint32_t mask, int layer) {
    if (layer < 0 || layer > 31) layer = 0;
    return (mask >> layer) & 1u;
}

void FillRect(Image& image, const RectInt& r, Color32 color) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        Color32* row = image.Row(y) + r.x;
        std::fill(row, row + r.width, color);
    }
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() {
    for (ImageEffect* effect : imageEffects) effect->Detach(this);
    auto it = std::find(registry().begin(), registry().end(), this);
    if (it != registry().end()) registry().erase(it);
    if (currentCamera() == this) currentCamera() = nullptr;
}

void Camera::OnEnable() {
    if (std::find(registry().begin(), registry().end(), this) != registry().end()) return;
    // Instance ids grow with creation, so this keeps the list in creation order.
    auto at = std::upper_bound(
        registry().begin(), registry().end(), this,
        [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    registry().insert(at, this);
}

void Camera::OnDisable() {
    auto it = std::find(registry().begin(), registry().end(), this);
    if (it != registry().end()) registry().erase(it);
}

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->CompareTag("MainCamera")) return c;
    return registry().empty() ? nullptr : registry().front();
}

glm::vec2 Camera::TargetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->Width()),
                static_cast<float>(targetTexture->Height())};
    if (screenTarget())
        return {static_cast<float>(screenTarget()->Width()),
                static_cast<float>(screenTarget()->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Camera::pixelRect() const {
    glm::vec2 size = TargetSize();
    // The viewport never reaches outside the target.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
          y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x,
            std::max(0.0f, y1 - y0) * size.y};
}

void Camera::SetPixelRect(const Rect& pixels) {
    glm::vec2 size = TargetSize();
    if (size.x <= 0 || size.y <= 0) return;
    rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (fixedAspect > 0) return fixedAspect;
    Rect pr = pixelRect();
    return pr.height > 0 ? pr.width / pr.height : 1.0f;
}

void Camera::SetAspect(float widthOverHeight) {
    fixedAspect = widthOverHeight > 0 ? widthOverHeight : 0;
}
void Camera::ResetAspect() {
    fixedAspect = 0;
}

glm::vec2 Camera::HalfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    glm::vec2 half = HalfExtents();
    glm::mat4 p(1.0f);
    p[0][0] = half.x != 0 ? 1.0f / half.x : 0.0f;
    p[1][1] = half.y != 0 ? 1.0f / half.y : 0.0f;
    // View depth runs forward (+z): near maps to -1, far to +1.
    float range = farClipPlane - nearClipPlane;
    p[2][2] = range != 0 ? 2.0f / range : 0.0f;
    p[3][2] = range != 0 ? -(farClipPlane + nearClipPlane) / range : 0.0f;
    return p;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    Rect pr = pixelRect();
    return {pr.width != 0 ? (screen.x - pr.x) / pr.width : 0.0f,
            pr.height != 0 ? (screen.y - pr.y) / pr.height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    Rect pr = pixelRect();
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 half = HalfExtents();
    glm::vec3 local((viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z);
    const Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform* t = transform();
    glm::vec3 local = glm::inverse(t->Rotation()) * (world - t->Position());
    glm::vec2 half = HalfExtents();
    return {half.x != 0 ? (local.x / half.x + 1) * 0.5f : 0.5f,
            half.y != 0 ? (local.y / half.y + 1) * 0.5f : 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Bounds Camera::ViewBounds() const {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (float vx : {0.0f, 1.0f})
        for (float vy : {0.0f, 1.0f}) {
            glm::vec3 p = ViewportToWorldPoint({vx, vy, 0});
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return Bounds::FromMinMax(lo, hi);
}

void Camera::AddCommandBuffer(std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer ||
        std::find(commandBuffers.begin(), commandBuffers.end(), buffer) != commandBuffers.end())
        return;
    commandBuffers.push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(const std::shared_ptr<CommandBuffer>& buffer) {
    commandBuffers.erase(std::remove(commandBuffers.begin(), commandBuffers.end(), buffer),
                         commandBuffers.end());
}

void Camera::Render() {
    const std::shared_ptr<RenderTexture>& target = targetTexture ? targetTexture : screenTarget();
    if (!target) {
        Log::Warning("Camera: nothing to render into", this);
        return;
    }
    RenderInto(target);
}

void Camera::AddImageEffect(ImageEffect* effect) {
    if (effect && std::find(imageEffects.begin(), imageEffects.end(), effect) == imageEffects.end())
        imageEffects.push_back(effect);
}

void Camera::RemoveImageEffect(ImageEffect* effect) {
    imageEffects.erase(std::remove(imageEffects.begin(), imageEffects.end(), effect),
                       imageEffects.end());
}

void Camera::RenderEffects(const std::shared_ptr<RenderTexture>& target) {
    // The frame goes into a temporary holding the target's pixels, then through the effects.
    const RenderTextureDescriptor desc{target->Width(), target->Height(),
                                       RenderTextureFormat::ARGB32, 0};
    std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(desc);
    source->MutableImage().pixels = target->GetImage().pixels;
    source->Apply();
    const std::vector<ImageEffect*> effects = imageEffects;  // an effect may disable itself
    const std::shared_ptr<RenderTexture> savedTarget = targetTexture;
    // Rendering the frame itself: effects are off for this nested call.
    std::vector<ImageEffect*> none;
    imageEffects.swap(none);
    targetTexture = target;
    RenderInto(source);
    targetTexture = savedTarget;
    imageEffects.swap(none);
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        std::shared_ptr<RenderTexture> destination =
            last ? target : RenderTexture::GetTemporary(desc);
        effects[i]->OnRenderImage(source, destination);
        RenderTexture::ReleaseTemporary(source);
        source = std::move(destination);
    }
    target->Apply();
}

void Camera::RenderInto(const std::shared_ptr<RenderTexture>& target) {
    if (!target || target->Width() <= 0 || target->Height() <= 0) return;
    if (!imageEffects.empty()) {
        RenderEffects(target);
        return;
    }
    Image& image = target->MutableImage();

    // Viewport and aspect are worked out against the target drawn into; the camera's own
    // target is restored at the end.
    std::shared_ptr<RenderTexture> savedTarget = targetTexture;
    if (target != screenTarget()) targetTexture = target;
    Rect pr = pixelRect();

    RectInt viewport{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                     static_cast<int>(std::lround(pr.width)),
                     static_cast<int>(std::lround(pr.height))};
    viewport = viewport.Intersect({0, 0, image.width, image.height});
    if (viewport.Empty()) {
        targetTexture = savedTarget;
        return;
    }

    Camera* outer = currentCamera();
    currentCamera() = this;

    if (clearFlags == CameraClearFlags::SolidColor)
        FillRect(image, viewport, backgroundColor.ToColor32());

    RenderContext context;
    context.target = target;
    context.view = worldToCameraMatrix();
    context.projection = projectionMatrix();
    context.viewport = viewport;

    // A nested render (a camera rendered from inside a draw) gets its own list.
    std::vector<DrawItem> local;
    std::vector<DrawItem>& items = outer ? local : Scratch();
    items.clear();
    const Bounds view = ViewBounds();
    const glm::vec3 eye = transform()->Position();
    const glm::vec3 forward = transform()->Rotation() * glm::vec3(0, 0, 1);
    for (Renderer* r : Renderer::All()) {
        if (!OnLayer(cullingMask, r->gameObject()->layer)) continue;
        Bounds b = r->GetBounds();
        if (!b.Intersects2D(view)) continue;
        items.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder,
                         glm::dot(b.center - eye, forward), r->GetInstanceID(), r});
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    for (const DrawItem& item : items) item.renderer->Draw(context);

    for (const auto& buffer : commandBuffers) Graphics::ExecuteCommandBuffer(*buffer, context);
    for (const QueuedMeshDraw& draw : Graphics::FrameDraws())
        if (draw.mesh && draw.material && OnLayer(cullingMask, draw.layer))
            Graphics::DrawMeshNow(*draw.mesh, draw.matrix, *draw.material, context);

    target->Apply();
    currentCamera() = outer;
    targetTexture = savedTarget;
}

std::vector<Camera*>& Camera::registry() {
    return Scene2DState::Current().cameras.registry;
}
Camera*& Camera::currentCamera() {
    return Scene2DState::Current().cameras.currentCamera;
}
std::shared_ptr<RenderTexture>& Camera::screenTarget() {
    return Scene2DState::Current().cameras.screenTarget;
}

}  // namespace engine

/*
 * Collects the renderers a camera sees, puts them in order and draws them into a texture, either
 * whole or only where something changed. Render goes through RenderInto, which works on a
 * throwaway FrameState; PrepareLayer keeps one between frames, compares it with the last frame to
 * report damage, and DrawLayer then repaints one rectangle at a time. Both ways share CollectFrame
 * and DrawCollected. PrepareLayer has to run first, since DrawLayer and DrawLayerWhole do nothing
 * without its state. The camera list, the current camera and the screen target belong to the
 * current Scene2DState, not to a camera.
 */
#include "engine/scene2d/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"
#include "engine/scene2d/image_effect.h"
#include "engine/scene2d/renderer.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/scene2d/sorting_layer.h"
#include "engine/services/screen.h"

namespace engine {

namespace {

using DrawItem = CameraRegistry::DrawItem;

// The id settles ties. std::sort is not stable, so without it two sprites equal in all else could
// swap places between frames and flicker.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;  // farther first
    return a.id < b.id;
}

// A layer outside 0 to 31 counts as layer 0, since shifting a 32-bit mask by 32 or more is
// undefined. A mask of 5 (binary 101) passes layers 0 and 2.
bool OnLayer(uint32_t mask, int layer) {
    if (layer < 0 || layer > 31) layer = 0;
    return (mask >> layer) & 1u;
}

}  // namespace

Camera::Camera() = default;
// Effects, the registry and currentCamera hold plain pointers to the camera, so each is cleared
// before it goes away.
Camera::~Camera() {
    for (ImageEffect* effect : imageEffects) effect->Detach(this);
    auto it = std::find(registry().begin(), registry().end(), this);
    if (it != registry().end()) registry().erase(it);
    if (currentCamera() == this) currentCamera() = nullptr;
}

void Camera::OnEnable() {
    // The camera may be listed only once: OnDisable erases a single entry, and a second would stay
    // behind.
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

// Without a tagged camera, the first enabled one in creation order is used.
Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->CompareTag("MainCamera")) return c;
    return registry().empty() ? nullptr : registry().front();
}

// The camera's own texture comes first, then the shared screen target, then the size of the
// screen. Viewport, aspect and the point conversions all depend on this choice.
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
    // The edges are clamped rather than the width, so a viewport hanging over the side is cut, not
    // shifted: x -0.5 and width 1 on a target 200 wide give x 0 and width 100.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
          y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x,
            std::max(0.0f, y1 - y0) * size.y};
}

// Stored as fractions of the target, so the viewport scales when the target's size changes. Values
// outside the target are kept as given and cut when pixelRect reads them.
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

// 0 means not fixed, so zero or a negative value acts like ResetAspect and aspect follows the
// viewport again.
void Camera::SetAspect(float widthOverHeight) {
    fixedAspect = widthOverHeight > 0 ? widthOverHeight : 0;
}
void Camera::ResetAspect() {
    fixedAspect = 0;
}

// orthographicSize is half the height of the view: 5 with an aspect of 1.5 gives halves of 7.5 and
// 5, a view of 15 by 10 world units.
glm::vec2 Camera::HalfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

// Uses position and rotation only, so the transform's scale does not zoom the view. The viewport
// conversions below do the same and have to agree with it.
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
    // With near 0 and far 100 the factor is 0.02 and the offset -1, so depth 50 lands on 0. Equal
    // planes give 0 instead of a division by zero.
    p[2][2] = range != 0 ? 2.0f / range : 0.0f;
    p[3][2] = range != 0 ? -(farClipPlane + nearClipPlane) / range : 0.0f;
    return p;
}

// z passes through unchanged; ViewportToWorldPoint takes it as the distance ahead of the camera.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    Rect pr = pixelRect();
    return {pr.width != 0 ? (screen.x - pr.x) / pr.width : 0.0f,
            pr.height != 0 ? (screen.y - pr.y) / pr.height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    Rect pr = pixelRect();
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

// Maps 0..1 to minus and plus the half size, then turns and moves it with the camera. With a half
// width of 8, a viewport x of 0.75 gives a local x of 4.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 half = HalfExtents();
    glm::vec3 local((viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z);
    const Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

// Undoes ViewportToWorldPoint step by step. A view without width or height gives 0.5, its centre.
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

// Takes all four corners because a turned camera's view is not axis-aligned, so two corners would
// not enclose it. Depth 0 is enough, as the culling test compares only x and y.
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

// A null buffer or one already attached is ignored, so each buffer is listed once. Buffers run in
// the order they were added.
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

// Draws right away, into the camera's own texture or else the screen target. With neither, it logs
// a warning and draws nothing.
void Camera::Render() {
    const std::shared_ptr<RenderTexture>& target = targetTexture ? targetTexture : screenTarget();
    if (!target) {
        Log::Warning("Camera: nothing to render into", this);
        return;
    }
    RenderInto(target);
}

// Effects run in the order they were added. The pointers are not owned.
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
    // A camera that does not clear draws over what the target already shows, so those pixels have
    // to be in the temporary first.
    source->MutableImage().pixels = target->GetImage().pixels;
    source->Apply();
    const std::vector<ImageEffect*> effects = imageEffects;  // an effect may disable itself
    const std::shared_ptr<RenderTexture> savedTarget = targetTexture;
    // Rendering the frame itself: effects are off for this nested call.
    std::vector<ImageEffect*> none;
    // The list must be empty here: RenderInto would otherwise see the effects and call this method
    // again without end.
    imageEffects.swap(none);
    targetTexture = target;
    RenderInto(source);
    targetTexture = savedTarget;
    imageEffects.swap(none);
    // Each effect reads the result of the one before, and the last writes into the target. Three
    // effects take two more temporaries here. A source is given back as soon as its effect has
    // run; after the last one, source is the target itself, which is not released.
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

// What a camera draws in one frame, plus what is needed to compare it with the next. RenderInto
// uses a local one, while the one in frameState lives on between frames. Items point into parts by
// index and covers point into items, so the three are always cleared and refilled together.
struct Camera::FrameState {
    struct Item {
        Renderer* renderer;
        size_t firstPart, partCount;
        RectInt screen;  // what its parts reach
    };
    std::vector<DrawItem> collected;                 // reused between frames
    std::vector<Item> items;                         // in draw order
    DrawParts parts;                                 // this frame's, in draw order
    std::vector<DrawPart> last;                      // the last frame's, by id
    std::vector<std::pair<size_t, RectInt>> covers;  // item, the pixels it paints opaquely
    RenderContext context;
    RectInt viewport;
    uint64_t key = 0;  // the camera's own settings but its clear colour
    Color32 clear{0, 0, 0, 0};
    bool collectedNow = false;  // CollectFrame found something to draw into this frame
    bool haveLast = false;
    bool unsafe = false;                     // a command list does more than draw on the frame
    std::shared_ptr<RenderTexture> picture;  // keepPicture
    bool pictureValid = false;
    DamageRegion pictureDamage;  // own changes not drawn into the picture yet
};

// Fills st with what is in view and returns false when there is no target or the viewport is
// empty. It returns true even if no renderer is in view, because the clear still has to be done.
// collectedNow is set last, and DrawCollected refuses to draw without it.
bool Camera::CollectFrame(const std::shared_ptr<RenderTexture>& target, FrameState& st) {
    st.collectedNow = false;
    st.parts.Clear();
    st.items.clear();
    st.covers.clear();
    st.unsafe = false;
    if (!target || target->Width() <= 0 || target->Height() <= 0) return false;
    const Image& image = target->GetImage();

    // Viewport and aspect are worked out against the target drawn into; the camera's own
    // target is restored at the end.
    std::shared_ptr<RenderTexture> savedTarget = targetTexture;
    if (target != screenTarget()) targetTexture = target;
    Rect pr = pixelRect();
    RectInt viewport{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                     static_cast<int>(std::lround(pr.width)),
                     static_cast<int>(std::lround(pr.height))};
    // Rounding can reach past the image: a half-wide viewport in the middle of 101 pixels starts
    // at 50.5 and rounds to x 51 and width 51, ending at 102. The cut keeps the later row writes
    // inside the image.
    viewport = viewport.Intersect({0, 0, image.width, image.height});
    st.viewport = viewport;
    if (viewport.Empty()) {
        targetTexture = savedTarget;
        return false;
    }
    RenderContext& context = st.context;
    context = RenderContext{};
    context.target = target;
    context.view = worldToCameraMatrix();
    context.projection = projectionMatrix();
    context.viewport = viewport;
    // Must be worked out before targetTexture is restored, because the width of the view depends
    // on the target's aspect.
    const Bounds view = ViewBounds();
    targetTexture = savedTarget;

    std::vector<DrawItem>& items = st.collected;
    items.clear();
    const glm::vec3 eye = transform()->Position();
    const glm::vec3 forward = transform()->Rotation() * glm::vec3(0, 0, 1);
    for (Renderer* r : Renderer::All()) {
        if (!OnLayer(cullingMask, r->gameObject()->layer)) continue;
        Bounds b = r->GetBounds();
        if (!b.Intersects2D(view)) continue;
        // The distance is measured along the view direction, not in a straight line to the camera.
        // For an unturned camera, sprites at the same z therefore tie, however far to the side
        // they are.
        items.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder,
                         glm::dot(b.center - eye, forward), r->GetInstanceID(), r});
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    const int64_t frame = Time::frameCount();
    for (const DrawItem& item : items) {
        // Renderers append to one shared list, so the growth of the list during Prepare marks
        // which parts belong to this one.
        const size_t first = st.parts.Parts().size();
        item.renderer->Prepare(context, st.parts);
        // These two marks tell DrawCollected whether the renderer is still prepared for this
        // camera and this frame.
        item.renderer->preparedFor = this;
        item.renderer->preparedFrame = frame;
        const size_t count = st.parts.Parts().size() - first;
        if (count == 0) continue;  // it draws nothing here
        RectInt screen;
        for (size_t i = first; i < first + count; ++i)
            screen = screen.Union(st.parts.Parts()[i].screen);
        // The index is taken before the item is added, so it is the item's own. DrawCollected uses
        // it to tell which items lie beneath the cover.
        if (count == 1 && !st.parts.Parts()[first].cover.Empty())
            st.covers.push_back({st.items.size(), st.parts.Parts()[first].cover});
        st.items.push_back({item.renderer, first, count, screen});
    }

    // The command lists and the frame's one-off meshes: parts of their own (numbered after
    // the camera, which no renderer's id can be), unless a list does more than draw here.
    int64_t next = -int64_t{GetInstanceID()} * 1048576;
    // Ids count down from the camera's own range: camera 3 starts at -3145729. As long as the
    // commands keep their order, a mesh gets the same id each frame and can be compared with its
    // earlier self.
    auto meshPart = [&](const Mesh& mesh, const glm::mat4& matrix, const Material& material,
                        const RenderContext& with) {
        DrawPart part;
        part.id = --next;
        part.screen = PixelsOf(with, matrix, mesh.vertices.data(), mesh.vertices.size());
        // The key is built from contents, not pointers, so a mesh or material edited in place
        // still counts as changed.
        DrawKey key;
        key.Add(with.view);
        key.Add(with.projection);
        key.Add(matrix);
        key.AddAll(mesh.vertices);
        key.AddAll(mesh.colors);
        for (const auto& uv : mesh.uv) key.AddAll(uv);
        key.AddAll(mesh.indices);
        material.AddTo(key);
        part.key = key.Value();
        st.parts.Add(part);
    };
    for (const auto& buffer : commandBuffers) {
        // A fresh copy for each buffer, so matrices set by one buffer apply to its later draws but
        // not to the next buffer.
        RenderContext with = context;
        for (const CommandBuffer::Command& command : buffer->Commands()) {
            if (const auto* m = std::get_if<CommandBuffer::SetMatrices>(&command)) {
                with.view = m->view;
                with.projection = m->projection;
            } else if (const auto* d = std::get_if<CommandBuffer::Draw>(&command)) {
                if (d->mesh && d->material) meshPart(*d->mesh, d->matrix, *d->material, with);
            } else {
                st.unsafe = true;
            }
        }
    }
    // The filter must stay the same as in DrawCollected, or the parts compared would not be the
    // meshes drawn.
    for (const QueuedMeshDraw& draw : Graphics::FrameDraws())
        if (draw.mesh && draw.material && OnLayer(cullingMask, draw.layer))
            meshPart(*draw.mesh, draw.matrix, *draw.material, context);
    st.collectedNow = true;
    return true;
}

namespace {

// Writes rows without checking bounds, so the rectangle must lie inside the image. Callers pass
// pieces of the viewport, which CollectFrame has cut to it.
void Fill(Image& image, const RectInt& r, Color32 color) {
    for (int y = r.y; y < r.yMax(); ++y) {
        Color32* row = image.Row(y) + r.x;
        std::fill(row, row + r.width, color);
    }
}

}  // namespace

// Draws in a fixed order: clear, renderers, command lists, then the frame's one-off meshes.
// Without a clip the whole viewport is drawn and nothing is skipped as hidden; with one, above
// lists further areas that will be painted over later.
void Camera::DrawCollected(FrameState& st, const std::shared_ptr<RenderTexture>& target,
                           const RectInt* clip, const std::vector<RectInt>& above) {
    if (!st.collectedNow) return;
    Image& image = target->MutableImage();
    const RectInt area = clip ? clip->Intersect(st.viewport) : st.viewport;
    if (area.Empty()) return;
    // A copy, so the scissor of this rectangle does not stay in st.context, which the next
    // rectangle and a repeated Prepare start from.
    RenderContext context = st.context;
    context.target = target;
    if (clip) context.scissor = area;

    // A render can be nested in another camera's draw, so the outer camera is remembered and put
    // back at the end.
    Camera* outer = currentCamera();
    currentCamera() = this;
    // With a clip, what later pictures paint over opaquely is not drawn: the clear beneath
    // them, and whole renderers they hide.
    std::vector<RectInt> hiders;
    if (clip) {
        hiders = above;
        // Every renderer is drawn over the clear, so all covers count here, whatever their place
        // in the order.
        for (const auto& c : st.covers) hiders.push_back(c.second);
    }
    if (clearFlags == CameraClearFlags::SolidColor) {
        const Color32 fill = backgroundColor.ToColor32();
        if (!clip) {
            Fill(image, area, fill);
        } else {
            std::vector<RectInt> pieces;
            SubtractRects(area, hiders, pieces);
            for (const RectInt& r : pieces) Fill(image, r, fill);
        }
    }
    const int64_t frame = Time::frameCount();
    // Covers are stored in draw order, so this index only moves forward. With covers on items 2
    // and 5, item 2 skips its own and can be hidden only by that of item 5.
    size_t nextCover = 0;
    for (size_t i = 0; i < st.items.size(); ++i) {
        const FrameState::Item& item = st.items[i];
        if (clip) {
            const RectInt reach = item.screen.Intersect(area);
            if (reach.Empty()) continue;
            while (nextCover < st.covers.size() && st.covers[nextCover].first <= i) ++nextCover;
            // Only the part inside the rectangle has to be hidden, so a large item can be skipped
            // here and still be drawn in another rectangle. Of this camera's covers, one alone
            // must contain that part; two that hide it only together do not count.
            bool hidden = Hidden(reach, above);
            for (size_t c = nextCover; !hidden && c < st.covers.size(); ++c)
                hidden = st.covers[c].second.Contains(reach);
            if (hidden) continue;
        }
        // A renderer another camera prepared since draws as this camera sees it.
        if (item.renderer->preparedFor != this || item.renderer->preparedFrame != frame) {
            // Prepare is repeated for what it does to the renderer. Its parts were already
            // collected, so they go into a list that is thrown away.
            DrawParts scratch;
            item.renderer->Prepare(st.context, scratch);
            item.renderer->preparedFor = this;
            item.renderer->preparedFrame = frame;
        }
        item.renderer->Draw(context);
    }
    // These have no hidden test and run again on each call, so once per rectangle when drawing
    // with clips.
    for (const auto& buffer : commandBuffers) Graphics::ExecuteCommandBuffer(*buffer, context);
    for (const QueuedMeshDraw& draw : Graphics::FrameDraws())
        if (draw.mesh && draw.material && OnLayer(cullingMask, draw.layer))
            Graphics::DrawMeshNow(*draw.mesh, draw.matrix, *draw.material, context);
    currentCamera() = outer;
}

// Leaves frameState alone, so an extra render between PrepareLayer and DrawLayer does not disturb
// the kept comparison.
void Camera::RenderInto(const std::shared_ptr<RenderTexture>& target) {
    if (!target || target->Width() <= 0 || target->Height() <= 0) return;
    if (!imageEffects.empty()) {
        RenderEffects(target);
        return;
    }
    // A render of its own (once into a target, or nested in a draw): its own list.
    FrameState st;
    if (!CollectFrame(target, st)) return;
    DrawCollected(st, target, nullptr, {});
    target->Apply();
}

// Finds out what this camera changes in the frame without drawing it: changed areas go into
// damage, areas it paints opaquely into covers. Call it once per frame, because it replaces the
// last frame's parts with the present ones, and a second call would find no change.
void Camera::PrepareLayer(const std::shared_ptr<RenderTexture>& frame, DamageRegion& damage,
                          std::vector<RectInt>& covers) {
    if (!frameState) frameState = std::make_unique<FrameState>();
    FrameState& st = *frameState;
    if (!imageEffects.empty()) {
        // The effects work on the whole picture: it is drawn whole every frame.
        st.collectedNow = false;
        // Forgets the last frame, so the first one after the effects are removed counts as wholly
        // changed.
        st.haveLast = false;
        st.pictureValid = false;
        damage.AddAll();
        return;
    }
    // Read before CollectFrame overwrites it. When the viewport moves, the area it left has to be
    // repainted as well as the new one.
    const RectInt lastViewport = st.viewport;
    const bool drawsNow = CollectFrame(frame, st);
    DrawKey key;
    // Part of the key, so a camera that starts or stops drawing counts as changed. The clear
    // colour is left out and compared separately, as a new one need not damage areas under opaque
    // pictures.
    key.Add(drawsNow);
    Color32 clear{0, 0, 0, 0};
    if (drawsNow) {
        key.Add(st.viewport);
        key.Add(st.context.view);
        key.Add(st.context.projection);
        key.Add(clearFlags);
        key.Add(frame->Width());
        key.Add(frame->Height());
        key.Add(Rasterizer::GetPath());
        if (clearFlags == CameraClearFlags::SolidColor) clear = backgroundColor.ToColor32();
    }
    // Collected apart from damage, because the kept picture must be repaired for this camera's
    // changes only, not for those of others.
    DamageRegion own;
    own.SetBounds(damage.Bounds());
    // Sorted in a copy: the comparison goes by id, while st.parts has to stay in draw order for
    // the item ranges.
    std::vector<DrawPart> now = st.parts.Parts();
    SortById(now);
    if (!st.haveLast || key.Value() != st.key || st.unsafe) {
        own.Add(lastViewport);
        own.Add(st.viewport);
        if (st.unsafe) own.AddAll();
    } else {
        FindDamage(st.last, now, own);
        // A new clear colour (a sky's ramp) shows wherever no opaque picture covers it.
        if (!(clear == st.clear)) {
            std::vector<RectInt> opaque, shows;
            for (const auto& c : st.covers) opaque.push_back(c.second);
            std::stable_sort(opaque.begin(), opaque.end(), [](const RectInt& a, const RectInt& b) {
                return a.Area() > b.Area();
            });
            SubtractRects(st.viewport, opaque, shows);
            for (const RectInt& r : shows) own.Add(r);
        }
    }
    // Stored even when nothing is drawn, so the next frame is compared with this one and not with
    // an older one.
    st.clear = clear;
    st.last = std::move(now);
    st.key = key.Value();
    st.haveLast = true;
    damage.AddRegion(own);
    if (!drawsNow) return;
    // A solid clear writes every pixel of the viewport, so nothing beneath it will show.
    if (clearFlags == CameraClearFlags::SolidColor) covers.push_back(st.viewport);
    for (const auto& c : st.covers) covers.push_back(c.second);

    // Copying a kept picture replaces whatever the frame holds. That is only right for a camera
    // that fills its whole viewport; without a solid clear, the pictures beneath would be lost.
    const bool keeps = keepPicture && clearFlags == CameraClearFlags::SolidColor && !st.unsafe;
    if (!keeps) {
        st.picture.reset();
        st.pictureValid = false;
        return;
    }
    if (!st.picture || st.picture->Width() != frame->Width() ||
        st.picture->Height() != frame->Height()) {
        st.picture = std::make_shared<RenderTexture>(frame->Width(), frame->Height(), 0,
                                                     RenderTextureFormat::ARGB32, "Kept picture");
        st.pictureValid = false;
    }
    st.pictureDamage.SetBounds(st.viewport);
    // A new or outdated picture is drawn whole, which makes the areas noted earlier redundant.
    // Otherwise changes add up over frames in which DrawLayer is not called, until it next brings
    // the picture up to date.
    if (!st.pictureValid) {
        st.pictureDamage.Clear();
        st.pictureDamage.AddAll();
    } else {
        st.pictureDamage.AddRegion(own);
    }
}

// Repaints one rectangle of the frame and may be called several times after one PrepareLayer.
// Depending on the camera it renders everything with effects, draws the list clipped to the
// rectangle, or copies from the kept picture.
void Camera::DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt& rect,
                       const std::vector<RectInt>& above) {
    if (!frameState) return;
    FrameState& st = *frameState;
    if (!imageEffects.empty()) {
        RenderInto(frame);  // drawn whole: the damage is all of the frame
        return;
    }
    if (!st.collectedNow) return;
    if (!st.picture) {
        DrawCollected(st, frame, &rect, above);
        return;
    }
    // Bring the kept picture up to date first (once a frame), then copy from it.
    if (!st.pictureDamage.Empty()) {
        // Nothing is passed as lying above: what hides the picture in this frame may be gone in a
        // later one, when the same pixels are copied again.
        for (const RectInt& r : st.pictureDamage.Rects()) DrawCollected(st, st.picture, &r, {});
        st.pictureDamage.Clear();
        st.pictureValid = true;
    }
    const RectInt area = rect.Intersect(st.viewport);
    if (area.Empty()) return;
    const Image& from = st.picture->GetImage();
    Image& to = frame->MutableImage();
    // The kept picture has the frame's size, so the same row and column address the same pixel in
    // both.
    for (int y = area.y; y < area.yMax(); ++y)
        std::memcpy(to.Row(y) + area.x, from.Row(y) + area.x,
                    sizeof(Color32) * static_cast<size_t>(area.width));
}

// Draws the list collected by PrepareLayer without a clip and past the kept picture, so no item is
// skipped as hidden.
void Camera::DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) {
    if (!frameState) return;
    FrameState& st = *frameState;
    st.pictureValid = false;  // not kept up to date: drawn whole when next used
    st.pictureDamage.Clear();
    if (!imageEffects.empty()) {
        RenderInto(frame);
        return;
    }
    DrawCollected(st, frame, nullptr, {});
}

// A reference into the current Scene2DState, as with the two accessors below. It should not be
// held across a change of that state, since it would still point into the earlier one.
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

#include "engine/scene2d/render_module.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/damage.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/services/screen.h"

namespace engine {

RenderModule::RenderModule()
    : frame(std::make_shared<RenderTexture>(1280, 720, 0, RenderTextureFormat::ARGB32, "Frame")) {}

RenderModule::~RenderModule() {
    // The target is static, so it is reset only while it still points at this frame; one set by
    // someone else stays.
    if (Camera::ScreenTarget() == frame) Camera::SetScreenTarget(nullptr);
}

void RenderModule::Startup() {
    if (Application* app = Application::Instance())
        Resize(app->Config().width, app->Config().height);
    Camera::SetScreenTarget(frame);
}

void RenderModule::Shutdown() {
    for (const Screenshot& s : screenshots) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", s.time);
        Log::Warning("Screenshot: the run ended before " + std::string(seconds) + " s (" + s.path +
                     ")");
    }
    screenshots.clear();
    if (Camera::ScreenTarget() == frame) Camera::SetScreenTarget(nullptr);
}

void RenderModule::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (frame->Width() != width || frame->Height() != height) {
        frame->Reinitialize(width, height);
        frame->Apply();
        // Room for copies of a few full-screen pictures at the frame's size (a level's
        // background and the next one's), however large the window.
        const size_t pictures = static_cast<size_t>(width) * height * 5 * 4;
        SpriteScaleCache::SetBudget(std::max(SpriteScaleCache::DefaultBudget(), pictures));
    }
    Screen::SetSize(width, height);
}

namespace {

// An overlay that draws on the frame as a whole: the whole frame changes every frame.
class WholeOverlay : public FrameLayer {
  public:
    explicit WholeOverlay(RenderModule::Overlay f) : draw(std::move(f)) {}
    void PrepareLayer(const std::shared_ptr<RenderTexture>&, DamageRegion& damage,
                      std::vector<RectInt>&) override {
        damage.AddAll();
    }
    void DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt&,
                   const std::vector<RectInt>&) override {
        if (draw) draw(frame);
    }
    void DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) override {
        if (draw) draw(frame);
    }

  private:
    RenderModule::Overlay draw;
};

// Keeps the largest covers first (at most a few are looked at per rectangle).
void Largest(std::vector<RectInt>& covers) {
    std::stable_sort(covers.begin(), covers.end(),
                     [](const RectInt& a, const RectInt& b) { return a.Area() > b.Area(); });
    if (covers.size() > 16) covers.resize(16);
}

}  // namespace

int RenderModule::AddOverlay(Overlay overlay) {
    return AddOverlay(std::make_shared<WholeOverlay>(std::move(overlay)));
}

int RenderModule::AddOverlay(std::shared_ptr<FrameLayer> layer) {
    int id = nextOverlayId++;
    overlays.emplace_back(id, std::move(layer));
    return id;
}

void RenderModule::RemoveOverlay(int id) {
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(),
                                  [id](const auto& o) { return o.first == id; }),
                   overlays.end());
}

void RenderModule::DrawWhole(const std::vector<FrameLayer*>& all) {
    // Black where no camera clears; skipped when the first camera on the frame clears all of it.
    bool covered = false;
    for (const Camera* c : cameras) {
        if (c->targetTexture) continue;
        Rect pr = c->pixelRect();
        covered = c->clearFlags == CameraClearFlags::SolidColor && pr.x <= 0.5f && pr.y <= 0.5f &&
                  pr.xMax() >= frame->Width() - 0.5f && pr.yMax() >= frame->Height() - 0.5f;
        break;
    }
    if (!covered) frame->MutableImage().Fill(Color32{0, 0, 0, 255});
    for (FrameLayer* layer : all) layer->DrawLayerWhole(frame);
}

void RenderModule::Render() {
    // Someone may have set the screen size directly (tests, a headless size change).
    if (Screen::Width() != frame->Width() || Screen::Height() != frame->Height())
        Resize(Screen::Width(), Screen::Height());
    Camera::SetScreenTarget(frame);

    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Cameras with a target of their own first: a picture on the frame may show theirs.
    for (Camera* c : cameras)
        if (c->targetTexture) c->RenderInto(c->targetTexture);

    layers.clear();
    DrawKey key;
    key.Add(frame->Width());
    key.Add(frame->Height());
    for (Camera* c : cameras)
        if (!c->targetTexture) {
            layers.push_back(c);
            key.Add(c->GetInstanceID());
        }
    for (const auto& o : overlays) {
        layers.push_back(o.second.get());
        key.Add(o.first);
    }
    const RectInt whole{0, 0, frame->Width(), frame->Height()};
    damage.SetBounds(whole);
    damage.Clear();
    covers.resize(layers.size());
    for (size_t k = 0; k < layers.size(); ++k) {
        covers[k].clear();
        layers[k]->PrepareLayer(frame, damage, covers[k]);
    }
    // A new size, another set of layers, or the frame drawn whole the last time: all of it.
    if (!drewBefore || key.Value() != layersKey) damage.AddAll();
    layersKey = key.Value();
    drewBefore = tracking;

    frameDamage.clear();
    if (!tracking) {
        DrawWhole(layers);
        frameDamage.push_back(whole);
    } else if (!damage.Empty()) {
        // What the layers after each one paint over, the largest first.
        std::vector<std::vector<RectInt>> above(layers.size());
        std::vector<RectInt> all;
        for (size_t k = layers.size(); k-- > 0;) {
            above[k] = all;
            all.insert(all.end(), covers[k].begin(), covers[k].end());
            Largest(all);
        }
        // Black where no layer paints: what opaque pictures or a camera's clear cover is left.
        std::vector<RectInt> pieces;
        for (const RectInt& r : damage.Rects()) {
            SubtractRects(r, all, pieces);
            for (const RectInt& p : pieces)
                for (int y = p.y; y < p.yMax(); ++y) {
                    Color32* row = frame->MutableImage().Row(y) + p.x;
                    std::fill(row, row + p.width, Color32{0, 0, 0, 255});
                }
        }
        for (size_t k = 0; k < layers.size(); ++k)
            for (const RectInt& r : damage.Rects()) layers[k]->DrawLayer(frame, r, above[k]);
        frameDamage = damage.Rects();
    }
    Graphics::ClearFrameDraws();
    if (!frameDamage.empty()) {
        RectInt bounds;
        for (const RectInt& r : frameDamage) {
            bounds = bounds.Union(r);
            drawnPixels += r.Area();
        }
        frame->ApplyRect(bounds.x, bounds.y, bounds.width, bounds.height);
        ++drawnFrames;
    }
    WriteDueScreenshots();
}

void RenderModule::RequestScreenshot(double simulatedTime, std::string path) {
    screenshots.push_back({simulatedTime, std::move(path)});
}

bool RenderModule::WritePng(const std::string& path) const {
    if (!PngCodec::EncodeFile(frame->GetImage(), path, false)) {
        Log::Error("Screenshot: could not write " + path);
        return false;
    }
    Log::Info("Screenshot: wrote " + path);
    return true;
}

void RenderModule::WriteDueScreenshots() {
    if (screenshots.empty()) return;
    const double now = Time::unscaledTime();
    for (size_t i = 0; i < screenshots.size();) {
        if (now >= screenshots[i].time - 1e-6) {
            WritePng(screenshots[i].path);
            // The next request slides into slot i, so i advances only in the other branch. A
            // request is dropped even if its write failed.
            screenshots.erase(screenshots.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace engine

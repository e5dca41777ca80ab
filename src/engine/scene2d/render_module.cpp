#include "engine/scene2d/render_module.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"

namespace engine {

RenderModule::RenderModule()
    : frame(std::make_shared<RenderTexture>(1280, 720, 0, RenderTextureFormat::ARGB32, "Frame")) {}

RenderModule::~RenderModule() {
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
    }
    Screen::SetSize(width, height);
}

int RenderModule::AddOverlay(Overlay overlay) {
    int id = nextOverlayId++;
    overlays.emplace_back(id, std::move(overlay));
    return id;
}

void RenderModule::RemoveOverlay(int id) {
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(),
                                  [id](const auto& o) { return o.first == id; }),
                   overlays.end());
}

void RenderModule::Render() {
    // Someone may have set the screen size directly (tests, a headless size change).
    if (Screen::Width() != frame->Width() || Screen::Height() != frame->Height())
        Resize(Screen::Width(), Screen::Height());
    Camera::SetScreenTarget(frame);

    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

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

    for (Camera* c : cameras) c->RenderInto(c->targetTexture ? c->targetTexture : frame);
    Graphics::ClearFrameDraws();

    // An overlay may remove itself or add another while it runs.
    for (size_t i = 0; i < overlays.size(); ++i) {
        Overlay overlay = overlays[i].second;
        if (overlay) overlay(frame);
    }
    if (!overlays.empty()) frame->Apply();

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
            screenshots.erase(screenshots.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace engine

#include "coloringbook/screenshot.h"

#include <algorithm>
#include <string>

#include "coloringbook/coloring_book_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_texture.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"

// The pictures saved this run, over every visit of the screen (the writer's workers count).
Screenshot::Screenshot() : saved(ColoringBookState::Current().savedPictures) {}

void Screenshot::Start() {
    // Pictures of an earlier run killed while saving left their temporaries in the album.
    engine::Gallery::RemoveStaleTemporaries(kAlbum);
    if (flashComponent && !flashImg) flashImg = flashComponent->GetComponent<engine::UIImage>();
    if (screenShotBtn) screenShotBtn->onClick.Add([this] { CustomScreenCapture(); }, this);
    SetFlash(0, 0);
}

void Screenshot::OnDestroy() {
    if (screenShotBtn) screenShotBtn->onClick.RemoveOwner(this);
    // A capture still being written when the screen goes (home right after the button): its
    // count is published here, once written, since no later frame of this screen will.
    if (ColoringBookState::Current().capturesAsked > saved->load())
        engine::BackgroundWriter::Flush();
    engine::Report::Publish("capturesSaved", static_cast<double>(saved->load()));
}

void Screenshot::CustomScreenCapture() {
    if (cooling || pending) return;
    pending = true;
}

void Screenshot::SetFlash(float alpha, float scale) {
    if (flashImg) flashImg->color.a = alpha;
    if (flashComponent) flashComponent->transform()->SetLocalScale({scale, scale, 1});
}

void Screenshot::Update() {
    if (!cooling) return;
    elapsed += engine::Time::unscaledDeltaTime();
    const float t = elapsed;
    if (t < kGrow) {
        SetFlash(std::min(1.0f, t / kFadeIn), 3.0f * t / kGrow);
    } else if (t < kGrow + kHold) {
        SetFlash(1, 3);
    } else if (t < FlashLength()) {
        SetFlash(1.0f - (t - kGrow - kHold) / kFadeOut, 3);
    } else {
        SetFlash(0, 0);
    }
    if (t >= FlashLength() + screenShotCooldown) {
        cooling = false;
        if (screenShotBtn) screenShotBtn->interactable = true;
    }
}

void Screenshot::LateUpdate() {
    // The frame's drawing is done once every update has run: the capture goes here.
    if (pending) {
        pending = false;
        cooling = true;
        elapsed = 0;
        if (screenShotBtn) screenShotBtn->interactable = false;
        Capture();
    }
    engine::Report::Publish("capturesSaved", static_cast<double>(saved->load()));
}

void Screenshot::Capture() {
    if (!mainCamera || !canvasController || !canvasController->PageConfig()) {
        engine::Log::Error("Screenshot: no page to capture", this);
        return;
    }
    // The page on the canvas now, not the one the screen opened with.
    const glm::ivec2 size = canvasController->Size();
    auto target = std::make_shared<engine::RenderTexture>(size.x, size.y);
    engine::Camera& camera = *mainCamera;
    const auto previousTarget = camera.targetTexture;
    // The camera mirrors the canvas camera's rectangle on the screen; the picture fills the
    // whole target.
    const engine::Rect previousRect = camera.rect;
    camera.targetTexture = target;
    camera.rect = {0, 0, 1, 1};
    camera.orthographicSize = static_cast<float>(size.y / 2);
    lastOrthoSize = camera.orthographicSize;
    camera.Render();
    camera.targetTexture = previousTarget;
    camera.rect = previousRect;

    const std::string fileName =
        std::to_string(static_cast<int>(1000.0f * engine::Random::value())) + ".png";
    auto picture = std::make_shared<engine::Image>(target->MutableImage());
    auto count = saved;
    // A key of its own per capture: two captures never supersede each other in the writer.
    const std::string key = std::string("gallery/") + kAlbum + "/" +
                            std::to_string(GetInstanceID()) + "-" + std::to_string(captures++) +
                            "/" + fileName;
    ++ColoringBookState::Current().capturesAsked;
    // The album's folder is found here: the worker gets plain values only.
    const std::optional<std::filesystem::path> album = engine::Gallery::AlbumFolder(kAlbum);
    if (!album) return;
    engine::BackgroundWriter::WriteWith(
        key, [picture, folder = *album, fileName, count, mark = engine::Gallery::PngMark()] {
            const std::vector<uint8_t> png = engine::PngCodec::Encode(*picture, false, -1, mark);
            if (!engine::Gallery::SaveImageInFolder(png, folder, fileName)) return false;
            ++*count;
            return true;
        });
}

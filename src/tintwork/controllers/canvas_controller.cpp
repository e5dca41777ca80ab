#include "tintwork/controllers/canvas_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/history/commands/clear_canvas_command.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/outline_layer_controller.h"
#include "tintwork/utils/go_util.h"
#include "tintwork/utils/path_util.h"
#include "tintwork/utils/texture_util.h"

namespace Tintwork::Controllers {

using Canvas::Configs::Extensions;
using Canvas::History::Commands::ClearCanvasCommand;
using Canvas::History::Commands::SnapshotCommand;
using Utils::GOUtil;
using Utils::TextureUtil;

glm::ivec2 CanvasController::Size() const {
    return pageConfig ? pageConfig->Size() : glm::ivec2(1, 1);
}

void CanvasController::SetPageConfig(PagePtr page) {
    if (page == pageConfig) return;
    if (pageConfig) pageConfig->Dispose();
    pageConfig = std::move(page);
}

bool CanvasController::HasUndo() const {
    return pageConfig && undoManager && undoManager->HasUndo();
}
bool CanvasController::HasRedo() const {
    return pageConfig && undoManager && undoManager->HasRedo();
}

void CanvasController::Awake() {
    if (defaultBgColor.a > 0 && defaultBgColor.a < 1) {
        engine::Log::Warning(
            "You can use only opaque color (a=1.0f) or totaly transparent (color = (0,0,0,0)). As "
            "your alpha is less than "
            "1 i'll change Default BG color to (0,0,0,0)");
        defaultBgColor = engine::Color::Clear();
    }
    if (PagePtr handed = Canvas::AppData::SelectedPageConfig()) {
        Canvas::AppData::SelectedPageConfig() = nullptr;
        SetActivePageConfig(std::move(handed));
    } else if (startPageConfig) {
        SetActivePageConfig(startPageConfig);
    } else {
        engine::Log::Warning("Initial page config is null!!!");
    }
}

void CanvasController::SetActivePageConfig(PagePtr page) {
    if (openSequence) StopSequence(openSequence);
    openSequence = {};
    if (!page) return;
    // Every file here is local: the sequence has nothing to wait for and ends within this call.
    openSequence = StartSequence(Activation(std::move(page)));
}

engine::Sequence CanvasController::Activation(PagePtr page) {
    ActivateNow(std::move(page));
    co_return;
}

void CanvasController::ActivateNow(PagePtr page) {
    SetPageConfig(page);
    const glm::ivec2 size = Size();
    InputBounds = engine::Bounds(
        transform()->Position(),
        {size.x + 2.0f * inputTresholdMargin, size.y + 2.0f * inputTresholdMargin, 1.0f});
    RenderTextureSize = glm::vec2(size);

    if (Extensions::HasOutlineTexture(pageConfig.get(), outlineTexture)) {
        if (!outlineLayerController) {
            outlineLayerController = GOUtil::CreateChildWithComponent<OutlineLayerController>(
                *gameObject(), "Outline", outlineLayerOffset);
            outlineLayerController->gameObject()->layer = 0;
            outlineLayerController->Init(*this);
        } else {
            outlineLayerController->gameObject()->SetActive(true);
            outlineLayerController->SetNewSize();
        }
    } else if (outlineLayerController) {
        outlineLayerController->gameObject()->SetActive(false);
    }
    Extensions::HasRegionTexture(pageConfig.get(), regionTexture);

    if (!backLayerController) {
        backLayerController = GOUtil::CreateChildWithComponent<BackLayerController>(
            *gameObject(), "BackLayer", backLayerOffset);
        backLayerController->Init(*this);
        backLayerController->gameObject()->layer = 0;
    } else {
        backLayerController->SetNewSize();
    }

    if (undoManager)
        undoManager->Reinit(RenderTextureSize, backLayerController->RenderTexture->Descriptor());
    else
        undoManager = std::make_unique<Canvas::History::UndoManager>(*this, historySize);

    LoadFromDiskOrClear();
    OnPageChange.Invoke(pageConfig.get());
    openSequence = {};
    PublishFigures();
}

void CanvasController::LoadFromDiskOrClear() {
    // Writes cut short by a killed run leave temporary files beside the page's files.
    if (auto* files = dynamic_cast<Canvas::Configs::IUserFiles*>(pageConfig.get())) {
        engine::RemoveLeftoverTemporaries(files->UserChangesFile());
        engine::RemoveLeftoverTemporaries(files->UserIconFile());
    }
    Canvas::Configs::TexturePtr saved;
    openedFromSave = false;
    if (!forceClearOnStart && Extensions::HasSavedUserChanges(pageConfig.get(), saved)) {
        openedFromSave = true;
        backLayerController->BlitFrom(saved);
        saved.reset();
        auto snapshot = std::make_unique<SnapshotCommand>(*undoManager, *backLayerController);
        snapshot->Record();
        undoManager->AddNewCommandToHistory(std::move(snapshot));
        // A run that ended between writing the work and its icon left the icon behind: make
        // it again from the work, so the picker never shows another state than the page.
        if (Extensions::IsUserIconBehindChanges(pageConfig.get())) SaveChangesToDiskOnNextFrame();
    } else {
        ClearCanvas();
    }
    // What the page opened with, in the form of its saved work: a run report shows that the
    // canvas holds exactly the file's content.
    if (backLayerController->RenderTexture)
        pageStartChecksum =
            engine::Crc32Hex(TextureUtil::ToRaw(backLayerController->RenderTexture->GetImage()));
}

void CanvasController::ClearCanvas() {
    Clear(false);
}
void CanvasController::ForceClearCanvas() {
    Clear(true);
}

void CanvasController::Clear(bool force) {
    if (!backLayerController || !undoManager) return;
    if (!force && undoManager->IsCurrentCommandClearCanvas()) return;
    backLayerController->Clear();
    undoManager->AddNewCommandToHistory(std::make_unique<ClearCanvasCommand>(*this));
    SaveChangesToDiskOnNextFrame();
}

// The page's files hold what the child sees: a step back or forth is saved like a stroke.
void CanvasController::Undo() {
    if (!undoManager) return;
    const bool moves = undoManager->HasUndo();
    undoManager->Undo();
    if (moves) SaveChangesToDiskOnNextFrame();
}

void CanvasController::Redo() {
    if (!undoManager) return;
    const bool moves = undoManager->HasRedo();
    undoManager->Redo();
    if (moves) SaveChangesToDiskOnNextFrame();
}

void CanvasController::SaveChangesToDiskOnNextFrame() {
    // Several changes in one frame give one save of the frame's final painting.
    if (saveSequence.IsRunning()) return;
    saveSequence = StartSequence(SaveSequence());
}

engine::Sequence CanvasController::SaveSequence() {
    co_await engine::EndOfFrame{};
    SaveChangesToDiskNow();
}

void CanvasController::SaveNowIfPending() {
    if (!saveSequence.IsRunning()) return;
    StopSequence(saveSequence);
    saveSequence = {};
    SaveChangesToDiskNow();
    PublishFigures();
}

// Subscribed once the scene's components are enabled, so that this runs after the input
// ended the strokes under the fingers: the last save is made, written, and how it went is said
// and published before the report is written.
void CanvasController::Start() {
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().Add(
            [this] {
                SaveNowIfPending();
                engine::BackgroundWriter::Flush();
                CheckSaveOutcome();
                PublishFigures();
            },
            this);
}

void CanvasController::OnDisable() {
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().RemoveOwner(this);
}

void CanvasController::CheckSaveOutcome() {
    auto* files = dynamic_cast<Canvas::Configs::IUserFiles*>(pageConfig.get());
    if (!files) return;
    std::optional<std::string> problem =
        TextureUtil::SaveProblem(files->UserChangesFile().string());
    if (!problem) {
        if (!saveProblem.empty()) engine::Log::Info("Canvas: the painting is saved again");
        saveProblem.clear();
        return;
    }
    // Said once while saving keeps failing (a full or read-only disk fails every save); the
    // painting stays on the screen and the next change tries again.
    if (saveProblem.empty()) {
        const std::string name = Extensions::GetName(pageConfig.get());
        engine::Log::Error("Canvas: the painting of " +
                           (name.empty() ? std::string("the page") : "page " + name) +
                           " could not be saved (" + *problem +
                           "); it stays on the screen, and every change tries again");
    }
    saveProblem = *problem;
}

void CanvasController::SaveChangesToDiskNow() {
    if (!pageConfig || !backLayerController || !backLayerController->RenderTexture) return;
    // The work and its icon go to the writer as one job: written in this order, together.
    TextureUtil::SaveGroup group;
    Canvas::Configs::ISaveUserChanges* changes = nullptr;
    if (Extensions::RequireSaveUserChanges(pageConfig.get(), changes))
        changes->SaveUserChanges(backLayerController->RenderTexture);
    Canvas::Configs::ISaveUserIcon* icon = nullptr;
    if (Extensions::RequireSaveUserIcon(pageConfig.get(), icon)) {
        // The icon is always 400 pixels wide: a page far taller than wide (a damaged picture
        // of 1 x 8192) would get an icon of gigabytes, one that no picture reader takes back
        // (PngCodec::kMaxDimension). The work is saved; the picker keeps the page's own icon.
        const glm::ivec2 iconSize = icon->IconSize();
        if (iconSize.x > engine::PngCodec::kMaxDimension ||
            iconSize.y > engine::PngCodec::kMaxDimension) {
            if (iconRefusedFor != pageConfig.get()) {
                iconRefusedFor = pageConfig.get();
                const std::string name = Extensions::GetName(pageConfig.get());
                engine::Log::Warning("Canvas: the icon of " +
                                     (name.empty() ? std::string("the page") : "page " + name) +
                                     " would be " + std::to_string(iconSize.x) + " x " +
                                     std::to_string(iconSize.y) + ", more than " +
                                     std::to_string(engine::PngCodec::kMaxDimension) +
                                     " a side; it is not saved");
            }
            return;
        }
        // The painting's copy just taken serves the icon too: the writer scales it and
        // draws the outline over it.
        icon->SaveUserIconOf(backLayerController->RenderTexture,
                             HasOutline() && outlineLayerController ? outlineTexture : nullptr);
    }
}

std::unique_ptr<engine::Image> CanvasController::ExportResultImage() const {
    if (!backLayerController || !backLayerController->RenderTexture) return nullptr;
    auto temp =
        engine::RenderTexture::GetTemporary(backLayerController->RenderTexture->Descriptor());
    backLayerController->BlitTo(temp);
    if (HasOutline() && outlineLayerController && outlineLayerController->material)
        engine::Graphics::Blit(outlineTexture, temp, outlineLayerController->material);
    const auto previous = engine::RenderTexture::active();
    engine::RenderTexture::active() = temp;
    engine::Texture image(static_cast<int>(RenderTextureSize.x),
                          static_cast<int>(RenderTextureSize.y), engine::TextureFormat::RGBA32,
                          "ExportResultImage (TempTexture)");
    image.ReadPixels({0, 0, temp->Width(), temp->Height()}, 0, 0);
    engine::RenderTexture::active() = previous;
    engine::RenderTexture::ReleaseTemporary(temp);
    return std::make_unique<engine::Image>(image.GetImage());
}

bool CanvasController::IsWithinInputRect(const glm::vec3& p) const {
    const glm::vec3 lo = InputBounds.min(), hi = InputBounds.max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void CanvasController::PublishFigures() const {
    engine::Report::Publish("page", Extensions::GetName(pageConfig.get()));
    engine::Report::Publish("pageWidth", static_cast<double>(pageConfig ? Width() : 0));
    engine::Report::Publish("pageHeight", static_cast<double>(pageConfig ? Height() : 0));
    engine::Report::Publish("historyEntries",
                            static_cast<double>(undoManager ? undoManager->EntryCount() : 0));
    engine::Report::Publish("undoAvailable", HasUndo() ? 1.0 : 0.0);
    engine::Report::Publish("redoAvailable", HasRedo() ? 1.0 : 0.0);
    engine::Report::Publish("pageStart", openedFromSave ? "saved work" : "cleared");
    engine::Report::Publish("pageStartChecksum", pageStartChecksum);
    engine::Report::Publish("savesWritten", static_cast<double>(TextureUtil::SavesWritten()));
    engine::Report::Publish("savesAsked", static_cast<double>(TextureUtil::SavesAsked()));
    engine::Report::Publish("saveProblem", saveProblem);
}

void CanvasController::LateUpdate() {
    CheckSaveOutcome();
    PublishFigures();
}

void CanvasController::OnDestroy() {
    if (pageConfig) pageConfig->Dispose();
}

}  // namespace Tintwork::Controllers

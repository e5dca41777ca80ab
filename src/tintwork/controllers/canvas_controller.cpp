#include "tintwork/controllers/canvas_controller.h"

#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/mesh_renderer.h"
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
    // Setting the active page again must not dispose it, since it stays in use.
    if (page == pageConfig) return;
    if (pageConfig) pageConfig->Dispose();
    pageConfig = std::move(page);
}

// While the history is played, the journal says what it will hold.
bool CanvasController::HasUndo() const {
    if (rebuild) return true;
    return pageConfig && undoManager && undoManager->HasUndo();
}
bool CanvasController::HasRedo() const {
    if (rebuild) return false;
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
    // A null page only stops a sequence still running; the page already shown stays active.
    if (openSequence) StopSequence(openSequence);
    openSequence = {};
    if (!page) return;
    // Every file here is local: the sequence has nothing to wait for and ends within this call.
    openSequence = StartSequence(Activation(std::move(page)));
}

// The page is taken by value so that the coroutine's frame holds its own reference.
engine::Sequence CanvasController::Activation(PagePtr page) {
    ActivateNow(std::move(page));
    co_return;
}

void CanvasController::ActivateNow(PagePtr page) {
    FinishRebuild();  // the old page's history, before the page goes
    recorder.Close();
    openedJournal.reset();
    openedWork.reset();
    rebuildPending = false;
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
    OpenJournal();
    if (started) BeginRebuild();
    OnPageChange.Invoke(pageConfig.get());
    openSequence = {};
    PublishFigures();
}

std::filesystem::path CanvasController::JournalFile() const {
    auto* files = dynamic_cast<Canvas::Configs::IUserFiles*>(pageConfig.get());
    return files ? Canvas::Journal::JournalFileFor(files->UserChangesFile())
                 : std::filesystem::path();
}

void CanvasController::OpenJournal() {
    const std::filesystem::path file = JournalFile();
    if (file.empty() || !backLayerController || !backLayerController->RenderTexture) return;
    engine::RemoveLeftoverTemporaries(file);
    const glm::ivec2 size = Size();
    std::optional<Canvas::Journal::PageJournal> continued;
    std::string start = "new";
    size_t cut = 0;
    if (openedFromSave) {
        std::string whyNot;
        if (auto bytes = engine::ReadFileBytes(file, whyNot)) {
            auto journal = Canvas::Journal::PageJournal::Decode(*bytes, &whyNot);
            if (journal && (journal->width != size.x || journal->height != size.y))
                journal.reset(), whyNot = "another page size";
            // A run killed between the journal's write and the work's left the journal ahead
            // (by the steps of that save): it is cut back to what the work shows, and the file
            // follows with the next save.
            const size_t before = journal ? journal->steps.size() : 0;
            if (journal && !journal->CutTo(openedCrc))
                journal.reset(), whyNot = "it does not lead to the saved work";
            if (journal) {
                cut = before - journal->steps.size();
                continued = std::move(journal);
                start = "continued";
            } else {
                start = "again from the saved work (" + whyNot + ")";
                engine::Log::Info("Canvas: the journal of " +
                                  Extensions::GetName(pageConfig.get()) + " starts " + start);
            }
        }
    }
    engine::Report::Publish("journalStart", start);
    engine::Report::Publish("journalSteps",
                            static_cast<double>(continued ? continued->steps.size() : 0));
    engine::Report::Publish("journalStepsCut", static_cast<double>(cut));
    const auto& painting = backLayerController->RenderTexture->GetImage();
    std::shared_ptr<const engine::Image> work;
    if (openedFromSave) work = std::make_shared<engine::Image>(painting);
    if (continued && !continued->steps.empty()) {
        openedJournal = continued;
        openedWork = work;
        rebuildPending = static_cast<bool>(historyRebuilder);
    }
    // A new journal over saved work starts from that work, kept as its base picture.
    std::shared_ptr<const engine::Image> base = continued ? nullptr : std::move(work);
    if (journaling) recorder.Open(size.x, size.y, std::move(continued), openedCrc, std::move(base));
}

void CanvasController::BeginRebuild() {
    if (!rebuildPending) return;
    rebuildPending = false;
    if (!historyRebuilder || !openedJournal || !backLayerController) return;
    rebuild = historyRebuilder(*this, *openedJournal);
    if (!rebuild) return;
    // The page shows its saved work while the history is played under it.
    if (openedWork)
        if (auto material = backLayerController->Renderer()->material())
            material->SetMainTexture(std::make_shared<engine::Texture>(*openedWork));
    advancing = true;
    const bool wasJournaling = journaling, wasSaving = saving;
    journaling = saving = false;
    const bool started = rebuild->Start();
    journaling = wasJournaling;
    saving = wasSaving;
    advancing = false;
    if (!started) {
        rebuild.reset();
        EndRebuild();
        return;
    }
    AdvanceRebuild(rebuildBudgetSeconds > 0 ? rebuildBudgetSeconds : -1);
}

void CanvasController::AdvanceRebuild(double budgetSeconds) {
    if (!rebuild || advancing) return;
    advancing = true;
    const bool wasJournaling = journaling, wasSaving = saving;
    journaling = saving = false;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(std::max(0.0, budgetSeconds));
    while (rebuild->Next())
        if (budgetSeconds >= 0 && std::chrono::steady_clock::now() >= until) break;
    journaling = wasJournaling;
    saving = wasSaving;
    advancing = false;
    if (rebuild->Done()) EndRebuild();
}

void CanvasController::FinishRebuild() {
    AdvanceRebuild(-1);
}

void CanvasController::EndRebuild() {
    const bool played = rebuild && rebuild->Done();
    rebuild.reset();  // strokes still open at the journal's end go without their end
    if (backLayerController)
        if (auto material = backLayerController->Renderer()->material())
            material->SetMainTexture(backLayerController->RenderTexture);
    const bool matches =
        played && backLayerController && backLayerController->RenderTexture &&
        engine::Crc32(TextureUtil::ToRaw(backLayerController->RenderTexture->GetImage())) ==
            openedCrc;
    if (!matches) {
        engine::Log::Warning("Canvas: the journal of " + Extensions::GetName(pageConfig.get()) +
                             " does not play to the saved work; undo starts from the work");
        RestoreOpenedWork();
    }
    openedWork.reset();
    engine::Report::Publish("journalReplayMatchesWork", matches ? 1.0 : 0.0);
}

void CanvasController::RestoreOpenedWork() {
    if (!backLayerController || !backLayerController->RenderTexture || !undoManager) return;
    undoManager->Reinit(RenderTextureSize, backLayerController->RenderTexture->Descriptor());
    if (openedWork) {
        backLayerController->BlitFrom(std::make_shared<engine::Texture>(*openedWork));
        auto snapshot = std::make_unique<SnapshotCommand>(*undoManager, *backLayerController);
        snapshot->Record();
        undoManager->AddNewCommandToHistory(std::move(snapshot));
    } else {
        ForceClearCanvas();
    }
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
    if (backLayerController->RenderTexture) {
        const std::vector<uint8_t> raw =
            TextureUtil::ToRaw(backLayerController->RenderTexture->GetImage());
        openedCrc = engine::Crc32(raw);
        pageStartChecksum = engine::Crc32Hex(raw);
    }
}

void CanvasController::ClearCanvas() {
    Clear(false);
}
void CanvasController::ForceClearCanvas() {
    Clear(true);
}

void CanvasController::Clear(bool force) {
    FinishRebuild();
    if (!backLayerController || !undoManager) return;
    if (!force && undoManager->IsCurrentCommandClearCanvas()) return;
    backLayerController->Clear();
    undoManager->AddNewCommandToHistory(std::make_unique<ClearCanvasCommand>(*this));
    if (journaling) recorder.Mark(Canvas::Journal::StepKind::Clear);
    SaveChangesToDiskOnNextFrame();
}

// The page's files hold what the child sees: a step back or forth is saved like a stroke.
void CanvasController::Undo() {
    FinishRebuild();
    if (!undoManager) return;
    const bool moves = undoManager->HasUndo();
    undoManager->Undo();
    if (moves && journaling) recorder.Mark(Canvas::Journal::StepKind::Undo);
    if (moves) SaveChangesToDiskOnNextFrame();
}

void CanvasController::Redo() {
    FinishRebuild();
    if (!undoManager) return;
    const bool moves = undoManager->HasRedo();
    undoManager->Redo();
    if (moves && journaling) recorder.Mark(Canvas::Journal::StepKind::Redo);
    if (moves) SaveChangesToDiskOnNextFrame();
}

void CanvasController::SaveChangesToDiskOnNextFrame() {
    if (!saving) return;
    // Several changes in one frame give one save of the frame's final painting.
    if (saveSequence.IsRunning()) return;
    saveSequence = StartSequence(SaveSequence());
}

// A request that arrives during the wait finds the sequence running and is covered by this save,
// as the painting is read only after the wait.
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
    started = true;
    BeginRebuild();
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
    FinishRebuild();
    if (!saving || !pageConfig || !backLayerController || !backLayerController->RenderTexture)
        return;
    // The work and its icon go to the writer as one job: written in this order, together,
    // after the journal that leads to the work.
    TextureUtil::SaveGroup group;
    Canvas::Configs::ISaveUserChanges* changes = nullptr;
    if (Extensions::RequireSaveUserChanges(pageConfig.get(), changes))
        changes->SaveUserChanges(backLayerController->RenderTexture);
    if (journaling && recorder.IsOpen())
        if (const std::filesystem::path file = JournalFile(); !file.empty())
            TextureUtil::SaveJournalWith(file.string(), recorder.TakeSave());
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
    // Depth counts too: the box is 1 deep around the canvas's own position. A page 1000 wide at x
    // = 0 with a margin of 300 accepts x from -800 to 800.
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
    if (rebuild) AdvanceRebuild(rebuildBudgetSeconds > 0 ? rebuildBudgetSeconds : -1);
    CheckSaveOutcome();
    PublishFigures();
}

// The last page has no successor to trigger its disposal in SetPageConfig, so it is disposed here.
void CanvasController::OnDestroy() {
    if (pageConfig) pageConfig->Dispose();
}

}  // namespace Tintwork::Controllers

#pragma once
// The scene component that shows one coloring page and owns what belongs to the painting:
// the back layer (the painting), the outline layer over it, the input area around the page,
// the undo history, and the saving of the work into the page's files after every change.
//
// Activating a page: the old page is disposed, the layers are made or resized (the painting's
// target is reused while the size stays), the history starts afresh, and the saved work is
// loaded (a first snapshot) or the painting is cleared (a first clear); then OnPageChange.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/scene2d/bounds.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/history/undo_manager.h"
#include "tintwork/canvas/journal/journal_player.h"
#include "tintwork/canvas/journal/journal_recorder.h"

namespace engine {
class Image;
}

namespace Tintwork::Controllers {

class BackLayerController;
class OutlineLayerController;

class CanvasController : public engine::Component {
  public:
    using PagePtr = std::shared_ptr<Canvas::Configs::IPageConfig>;

    // --- scene values, with their defaults ---
    PagePtr startPageConfig;
    float camMaxZoomInPercent = 500;
    Canvas::Configs::TexturePtr outlineTexture;
    Canvas::Configs::TexturePtr regionTexture;
    float outlineLayerOffset = -25;
    BackLayerController* backLayerController = nullptr;
    OutlineLayerController* outlineLayerController = nullptr;
    float backLayerOffset = 100;
    float brushOffset = 50;
    int historySize = 10;
    engine::Color defaultBgColor = engine::Color::Black();
    bool forceClearOnStart = false;
    std::shared_ptr<engine::Material> bgMaterial;
    int inputTresholdMargin = 300;
    engine::Bounds InputBounds;
    engine::Event<Canvas::Configs::IPageConfig*> OnPageChange;
    glm::vec2 RenderTextureSize{0, 0};

    // --- values ---
    const std::shared_ptr<engine::Material>& BgMaterial() const { return bgMaterial; }
    glm::ivec2 Size() const;  // 1 x 1 without a page
    int Width() const { return Size().x; }
    int Height() const { return Size().y; }
    const PagePtr& PageConfig() const { return pageConfig; }
    // Disposes the active page when another one comes.
    void SetPageConfig(PagePtr page);
    bool HasOutline() const { return outlineTexture != nullptr; }
    bool HasUndo() const;
    bool HasRedo() const;
    Canvas::History::UndoManager* UndoManager() const { return undoManager.get(); }
    BackLayerController* BackLayer() const { return backLayerController; }
    OutlineLayerController* OutlineLayer() const { return outlineLayerController; }

    // --- operations ---
    void SetActivePageConfig(PagePtr page);
    void ClearCanvas();       // not when the history's current entry is a clear already
    void ForceClearCanvas();  // every time
    void Undo();
    void Redo();
    void SaveChangesToDiskOnNextFrame();
    // The save itself (what the save sequence does at the end of the frame): reads the
    // painting and its icon back and hands them to the background writer.
    void SaveChangesToDiskNow();
    // The save that waits for the end of the frame, now (the run ends before that frame does).
    void SaveNowIfPending();
    // Why the page's last save failed (the file and the system's reason); empty while saves
    // succeed. Said once in the log as an error when saving starts to fail.
    const std::string& SaveProblem() const { return saveProblem; }
    // A new image of the painting with the outline over it, owned by the caller.
    std::unique_ptr<engine::Image> ExportResultImage() const;
    void LoadFromDiskOrClear();
    // Inside InputBounds, boundary included; 2D callers pass depth 0.
    bool IsWithinInputRect(const glm::vec3& worldPosition) const;

    // --- the page's journal (Canvas::Journal) ---
    // Every change is recorded in the page's journal, written with the work by each save;
    // while a journal plays (the history's rebuild, a time-lapse) both are off.
    bool journaling = true;
    bool saving = true;
    Canvas::Journal::JournalRecorder& Recorder() { return recorder; }
    // The journal the page opened with when it matched the work (its steps up to the work).
    const std::optional<Canvas::Journal::PageJournal>& OpenedJournal() const {
        return openedJournal;
    }
    // CRC-32 of the painting as the page opened, in saved-work form.
    uint32_t OpenedCrc() const { return openedCrc; }
    // The journal's file beside the page's work; empty for a page without files.
    std::filesystem::path JournalFile() const;
    // Makes the player that plays the opened journal into the history (the app knows the
    // brushes). Set before the scene's components wake.
    std::function<std::unique_ptr<Canvas::Journal::JournalPlayer>(
        CanvasController&, const Canvas::Journal::PageJournal&)>
        historyRebuilder;
    // The undo history as the journal leaves it: played once the scene is awake (or when a page
    // opens later), a few milliseconds a frame (rebuildBudgetSeconds; all at once when 0) while
    // the page shows its saved work as it is; anything that needs the history or the painting
    // (a stroke, undo, redo, a clear, a save, the run's end) first plays the rest. A journal
    // that does not play to the work is set aside and the history starts from the work.
    // Publishes "journalReplayMatchesWork" when done.
    float rebuildBudgetSeconds = 0.004f;
    void FinishRebuild();
    bool Rebuilding() const { return rebuild != nullptr; }
    // Puts back the painting the page opened with and a history of that one entry.
    void RestoreOpenedWork();

    // The figures of the run report: the page, its size, how it opened ("saved work" or
    // "cleared"), the history and the files written.
    void PublishFigures() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ActivateNow(PagePtr page);
    void Clear(bool force);
    engine::Sequence Activation(PagePtr page);
    engine::Sequence SaveSequence();

    PagePtr pageConfig;
    std::unique_ptr<Canvas::History::UndoManager> undoManager;
    engine::SequenceHandle openSequence;
    engine::SequenceHandle saveSequence;
    bool openedFromSave = false;
    std::string pageStartChecksum;  // CRC-32 of the painting as opened, in saved-work form
    uint32_t openedCrc = 0;
    Canvas::Journal::JournalRecorder recorder;
    std::optional<Canvas::Journal::PageJournal> openedJournal;
    std::shared_ptr<const engine::Image> openedWork;  // kept while a rebuild may need it
    bool rebuildPending = false;
    std::unique_ptr<Canvas::Journal::JournalPlayer> rebuild;
    bool advancing = false;
    void BeginRebuild();
    void AdvanceRebuild(double budgetSeconds);  // < 0: to the end
    void EndRebuild();
    bool started = false;
    void OpenJournal();
    // The page whose icon was refused as too large, so that this is said once a page.
    const void* iconRefusedFor = nullptr;
    std::string saveProblem;
    void CheckSaveOutcome();
};

}  // namespace Tintwork::Controllers

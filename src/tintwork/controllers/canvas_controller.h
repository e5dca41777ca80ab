#pragma once
// The scene component that shows one coloring page and owns what belongs to the painting:
// the back layer (the painting), the outline layer over it, the input area around the page,
// the undo history, and the saving of the work into the page's files after every change.
//
// Activating a page: the old page is disposed, the layers are made or resized (the painting's
// target is reused while the size stays), the history starts afresh, and the saved work is
// loaded (a first snapshot) or the painting is cleared (a first clear); then OnPageChange.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/scene2d/bounds.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/history/undo_manager.h"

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
    // The page whose icon was refused as too large, so that this is said once a page.
    const void* iconRefusedFor = nullptr;
    std::string saveProblem;
    void CheckSaveOutcome();
};

}  // namespace Tintwork::Controllers

#pragma once
// Keeps a page's journal while the page is painted: the canvas's input reports every stroke
// update (StrokeObserver), the canvas every clear, undo and redo, and each save of the page
// closes what came since the last one into a step and hands the journal's bytes to the save's
// writer job, which fills in the CRC-32 of the work it writes after the journal.
//
// The painting time runs from the journal's end when the page opens (a second later, so one
// opening's last step and the next one's first stay apart) and counts while the page is open.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/image.h"
#include "tintwork/canvas/journal/page_journal.h"
#include "tintwork/controllers/input_controller.h"

namespace Tintwork::Canvas::Journal {

class JournalRecorder : public Controllers::StrokeObserver {
  public:
    // The journal as the writer's jobs and the main thread share it.
    struct Shared {
        std::mutex mutex;
        PageJournal journal;
        // The painting the journal starts from when it began over saved work: encoded into
        // the journal's base picture by the first save that writes it.
        std::shared_ptr<const engine::Image> base;
    };

    // Starts recording a page of this size: the journal read beside its work when it matches
    // the work (continued), else a new one from the painting now (`painting`, kept as the
    // base picture when the page is not at its blank start) with its CRC-32.
    void Open(int width, int height, std::optional<PageJournal> continued, uint32_t startCrc,
              std::shared_ptr<const engine::Image> base);
    void Close();
    bool IsOpen() const { return shared != nullptr; }

    void OnStrokeUpdate(Kind kind, int lineId, glm::vec2 position, const Tools::LineConfig& line,
                        uint64_t seed) override;
    // A clear, an undo or a redo: its own step, after the strokes before it.
    void Mark(StepKind kind);
    // What has come since the last save, closed into a step; the producer of the journal's
    // bytes for this save (it names the work's CRC-32 in the last step it holds).
    std::function<std::vector<uint8_t>(uint32_t workCrc)> TakeSave();

    // A copy of the journal as recorded so far (steps closed by saves, and what is pending in a
    // step of its own at the end).
    PageJournal Snapshot() const;
    size_t PendingEvents() const { return pending.size(); }

    static LineSettings SettingsOf(const Tools::LineConfig& line);

  private:
    double PaintingNow() const;
    void ClosePending();

    std::shared_ptr<Shared> shared;
    std::vector<Event> pending;
    double pendingAt = 0;
    double startAt = 0, openedAt = 0;
};

}  // namespace Tintwork::Canvas::Journal

/*
 * Turns stroke updates and page actions into the steps of a page's journal. Updates gather in
 * `pending` until ClosePending moves them into the journal as one Strokes step; Mark and TakeSave
 * both call it before anything else, so steps stay in the order things happened. The journal lives
 * in a shared block behind a mutex, and the function TakeSave returns keeps that block alive and
 * encodes it later, possibly while recording goes on. Recording needs Open first, and Close ends
 * it.
 */
#include "tintwork/canvas/journal/journal_recorder.h"

#include "engine/core/time.h"
#include "engine/render/png_codec.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Canvas::Journal {

namespace {

EventKind KindOf(Controllers::StrokeObserver::Kind kind) {
    switch (kind) {
        case Controllers::StrokeObserver::Kind::Begin:
            return EventKind::Begin;
        case Controllers::StrokeObserver::Kind::Move:
            return EventKind::Move;
        case Controllers::StrokeObserver::Kind::End:
            return EventKind::End;
        case Controllers::StrokeObserver::Kind::Dot:
            return EventKind::Dot;
        case Controllers::StrokeObserver::Kind::Refresh:
            return EventKind::Refresh;
    }
    // Reached by a value that no case names, which is then recorded as a Move.
    return EventKind::Move;
}

}  // namespace

LineSettings JournalRecorder::SettingsOf(const Tools::LineConfig& line) {
    LineSettings s;
    s.brush = line.brush ? line.brush->name : std::string();
    const Tools::PointColor& c = line.color;
    const float values[7] = {c.alpha, c.r, c.g, c.b, c.h, c.s, c.v};
    for (int i = 0; i < 7; ++i) s.color[i] = values[i];
    s.spacing = line.spacing;
    s.scale = line.scale;
    if (line.texture) {
        s.texture = line.texture->name;
        s.textureWrap = static_cast<uint8_t>(line.texture->wrapMode);
        s.textureFilter = static_cast<uint8_t>(line.texture->filterMode);
    }
    return s;
}

void JournalRecorder::Open(int width, int height, std::optional<PageJournal> continued,
                           uint32_t startCrc, std::shared_ptr<const engine::Image> base) {
    // A new block instead of a cleared one: a save function taken earlier still holds the old
    // block and must go on encoding the old page.
    shared = std::make_shared<Shared>();
    pending.clear();
    if (continued) {
        shared->journal = std::move(*continued);
        startAt = shared->journal.Duration() + 1.0;
    } else {
        shared->journal.width = width;
        shared->journal.height = height;
        shared->journal.startCrc = startCrc;
        shared->base = std::move(base);
        startAt = 0;
    }
    openedAt = engine::Time::unscaledTime();
}

// Updates still pending are dropped here, so a save that should hold them has to be taken before
// this.
void JournalRecorder::Close() {
    shared.reset();
    pending.clear();
}

double JournalRecorder::PaintingNow() const {
    return startAt + (engine::Time::unscaledTime() - openedAt);
}

void JournalRecorder::OnStrokeUpdate(Kind kind, int lineId, glm::vec2 position,
                                     const Tools::LineConfig& line, uint64_t seed) {
    if (!shared) return;
    Event e;
    e.kind = KindOf(kind);
    e.line = lineId;
    e.x = position.x;
    e.y = position.y;
    // The clock as the stroke reads it, in the stroke's own float form.
    e.now = static_cast<float>(Tools::StrokeClockNow());
    e.dt = Tools::StrokeClockDelta();
    // Encode writes a seed for these two kinds alone; zero elsewhere keeps a recorded event equal
    // to the same event read back.
    e.seed = (e.kind == EventKind::Begin || e.kind == EventKind::Dot) ? seed : 0;
    {
        std::lock_guard lock(shared->mutex);
        e.settings = shared->journal.SettingsIndex(SettingsOf(line));
    }
    // The step carries the time of its first update; Duration adds the length of the strokes to
    // it.
    if (pending.empty()) pendingAt = PaintingNow();
    pending.push_back(e);
}

void JournalRecorder::ClosePending() {
    if (pending.empty()) return;
    Step step;
    step.kind = StepKind::Strokes;
    step.at = pendingAt;
    step.events = std::move(pending);
    pending.clear();
    std::lock_guard lock(shared->mutex);
    shared->journal.steps.push_back(std::move(step));
}

void JournalRecorder::Mark(StepKind kind) {
    if (!shared) return;
    // Must run before the lock below: ClosePending takes the same mutex, which cannot be locked
    // twice by one thread.
    ClosePending();
    Step step;
    step.kind = kind;
    step.at = PaintingNow();
    std::lock_guard lock(shared->mutex);
    shared->journal.steps.push_back(std::move(step));
}

std::function<std::vector<uint8_t>(uint32_t)> JournalRecorder::TakeSave() {
    if (!shared) return {};
    ClosePending();
    size_t steps = 0;
    {
        std::lock_guard lock(shared->mutex);
        // The count is fixed now. If 3 steps exist here and a fourth is added before the function
        // runs, it still marks and writes just the first 3.
        steps = shared->journal.steps.size();
    }
    std::shared_ptr<Shared> s = shared;
    return [s, steps](uint32_t workCrc) {
        std::lock_guard lock(s->mutex);
        PageJournal& j = s->journal;
        if (steps > 0 && steps <= j.steps.size()) j.steps[steps - 1].crc = workCrc;
        // The picture is encoded once; later saves reuse the PNG bytes, and the image is let go.
        if (s->base && j.basePng.empty()) {
            j.basePng = engine::PngCodec::Encode(*s->base, true, 1);
            s->base.reset();
        }
        return j.Encode(steps);
    };
}

PageJournal JournalRecorder::Snapshot() const {
    PageJournal j;
    if (!shared) return j;
    {
        std::lock_guard lock(shared->mutex);
        j = shared->journal;
    }
    // Copies the pending updates and leaves them in place, so a snapshot does not split the
    // strokes being recorded.
    if (!pending.empty()) j.steps.push_back({StepKind::Strokes, pendingAt, 0, pending});
    return j;
}

}  // namespace Tintwork::Canvas::Journal

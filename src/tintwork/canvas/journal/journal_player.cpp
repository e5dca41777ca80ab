/*
 * Replays a recorded page one unit at a time. Start resets the history and puts the first picture
 * on the canvas; each Next then takes the event or step at the cursor formed by step and event.
 * For a stroke event it loads the recorded settings into that line's LineConfig, swaps the
 * recorded clock and seed into the shared brush state and input controller, makes the input call,
 * and takes them out again. The destructor drops open strokes and restores the event system flag.
 */
#include "tintwork/canvas/journal/journal_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Canvas::Journal {

// The canvas, input and journal are kept by reference, so the journal must outlive the player
// unchanged in its steps.
JournalPlayer::JournalPlayer(Controllers::CanvasController& canvas_,
                             Controllers::InputController& input_, const PageJournal& journal_,
                             Resolver resolver_, engine::Camera* camera_)
    : canvas(canvas_),
      input(input_),
      inputAlive(&input_),
      journal(journal_),
      resolver(std::move(resolver_)),
      camera(camera_) {
    // Saved because Next switches the flag off and leaves it off until the destructor.
    wasRequiringEventSystem = input.requireEventSystem;
}

JournalPlayer::~JournalPlayer() {
    // Open strokes were begun with settings that live on the holder, so they are dropped before it
    // is destroyed.
    Abandon();
    Tools::BrushState& state = Tools::GetBrushState();
    state.clockNow.reset();
    state.clockDelta.reset();
    if (inputAlive) input.requireEventSystem = wasRequiringEventSystem;
    if (holder) engine::Destroy(holder.Get());
}

void JournalPlayer::Abandon() {
    if (!inputAlive) return;  // gone with its scene, and its strokes with it
    // Open strokes go without their end: nothing more is stamped, no history entry is made.
    input.ContextByLineId.clear();
    input.snapshotCommand.reset();
}

// Counts the same units as played: a stroke step of three events and one clear make 4.
size_t JournalPlayer::Total() const {
    size_t n = 0;
    for (const Step& s : journal.steps) n += s.kind == StepKind::Strokes ? s.events.size() : 1;
    return n;
}

bool JournalPlayer::Start() {
    auto* back = canvas.BackLayer();
    auto* history = canvas.UndoManager();
    if (!back || !back->RenderTexture || !history) return false;
    Abandon();
    history->Reinit(canvas.RenderTextureSize, back->RenderTexture->Descriptor());
    if (journal.basePng.empty()) {
        canvas.ForceClearCanvas();
    } else {
        std::string whyNot;
        auto base = engine::PngCodec::Decode(journal.basePng, "journal base", &whyNot);
        // A picture of another size than the journal's is refused. By then the history is already
        // emptied, and the cursor keeps its old place.
        if (!base || base->width != journal.width || base->height != journal.height) {
            engine::Log::Warning("Journal: its base picture cannot be read (" +
                                 (whyNot.empty() ? std::string("another size") : whyNot) + ")");
            return false;
        }
        back->BlitFrom(std::make_shared<engine::Texture>(std::move(*base)));
        // Recorded after the blit, since the snapshot copies what the painting holds at that
        // moment. As first entry it is the floor undo cannot pass.
        auto snapshot = std::make_unique<History::Commands::SnapshotCommand>(*history, *back);
        snapshot->Record();
        history->AddNewCommandToHistory(std::move(snapshot));
    }
    step = event = played = 0;
    return true;
}

// Walks on copies of the cursor, so asking for the time does not move playback.
double JournalPlayer::NextTime() const {
    size_t st = step, ev = event;
    // Past a step's last event, the next step is next.
    while (st < journal.steps.size() && journal.steps[st].kind == StepKind::Strokes &&
           ev >= journal.steps[st].events.size()) {
        ++st;
        ev = 0;
    }
    if (st >= journal.steps.size()) return journal.Duration();
    const Step& s = journal.steps[st];
    if (s.kind != StepKind::Strokes) return s.at;
    // Event clocks count from the step's first event: a step at 10 whose first event has clock 100
    // puts an event with clock 100.5 at 10.5.
    return s.at + (static_cast<double>(s.events[ev].now) - s.events.front().now);
}

// Each line id gets one LineConfig, made on first use and reused by its later strokes, all on one
// holder object. Null when the canvas is in no scene.
Tools::LineConfig* JournalPlayer::LineFor(int line) {
    auto it = lines.find(line);
    if (it != lines.end()) return it->second;
    if (!holder) {
        engine::GameObject* object =
            canvas.gameObject()->scene()
                ? canvas.gameObject()->scene()->CreateGameObject("JournalLines")
                : nullptr;
        if (!object) return nullptr;
        holder = object;
    }
    auto* config = holder->AddComponent<Tools::LineConfig>();
    lines[line] = config;
    return config;
}

void JournalPlayer::Apply(Tools::LineConfig& config, const LineSettings& s) {
    // The resolver is asked again only when the name changes, so consecutive events of a stroke
    // keep the same brush object.
    if (!config.brush || config.brush->name != s.brush)
        config.brush = resolver.brush ? resolver.brush(s.brush) : nullptr;
    Tools::PointColor& c = config.color;
    // The stored order starts with alpha, then r, g, b, h, s, v.
    c.alpha = s.color[0];
    c.r = s.color[1];
    c.g = s.color[2];
    c.b = s.color[3];
    c.h = s.color[4];
    c.s = s.color[5];
    c.v = s.color[6];
    config.spacing = s.spacing;
    config.scale = s.scale;
    if (s.texture.empty()) {
        config.texture.reset();
    } else if (!config.texture || config.texture->name != s.texture) {
        config.texture = resolver.texture ? resolver.texture(s.texture) : nullptr;
    }
    if (config.texture) {
        // These modes belong to the texture object, not to the line, so they are set for every
        // event, even when the texture is kept.
        config.texture->wrapMode = static_cast<engine::WrapMode>(s.textureWrap);
        config.texture->filterMode = static_cast<engine::FilterMode>(s.textureFilter);
    }
}

bool JournalPlayer::Next() {
    while (!Done()) {
        const Step& s = journal.steps[step];
        if (s.kind != StepKind::Strokes) {
            ++step;
            event = 0;
            ++played;
            if (s.kind == StepKind::Clear) canvas.ForceClearCanvas();
            if (s.kind == StepKind::Undo) canvas.Undo();
            if (s.kind == StepKind::Redo) canvas.Redo();
            return true;
        }
        // A finished or empty step is passed over without being counted. After the last event Done
        // is therefore still false until one more call gets here.
        if (event >= s.events.size()) {
            ++step;
            event = 0;
            continue;
        }
        const Event& e = s.events[event++];
        ++played;
        Tools::LineConfig* config = LineFor(e.line);
        // An event that cannot be played still counts and returns true, so PlayAll goes on with
        // the next one.
        if (!config || e.settings >= journal.settings.size()) return true;
        Apply(*config, journal.settings[e.settings]);
        Tools::BrushState& state = Tools::GetBrushState();
        state.clockNow = static_cast<double>(e.now);
        state.clockDelta = e.dt;
        // Detached for this one call and put back below, so input between calls to Next is still
        // reported.
        Controllers::StrokeObserver* observer = input.observer;
        input.observer = nullptr;
        input.requireEventSystem = false;
        const glm::vec2 at{e.x, e.y};
        switch (e.kind) {
            case EventKind::Begin:
                // The seed must be in place before the stroke begins; moves, ends and refreshes
                // set none.
                input.nextSeed = e.seed;
                input.BeginLine(config, e.line, at, camera, false);
                break;
            case EventKind::Move:
                input.ContinueLine(e.line, at, camera, false);
                break;
            case EventKind::End:
                input.EndLine(e.line, at);
                break;
            case EventKind::Dot:
                input.nextSeed = e.seed;
                input.MakeSingleDot(config, e.line, at, camera, false);
                break;
            case EventKind::Refresh:
                input.RefreshLine(e.line);
                break;
        }
        input.observer = observer;
        // Seed and clock overrides are cleared so that they do not carry over into live drawing.
        input.nextSeed.reset();
        state.clockNow.reset();
        state.clockDelta.reset();
        return true;
    }
    return false;
}

// Plays from the current cursor and does not call Start itself.
void JournalPlayer::PlayAll() {
    while (Next()) {
    }
}

}  // namespace Tintwork::Canvas::Journal

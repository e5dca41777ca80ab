#pragma once
// Plays a page's journal on a canvas: each stroke update goes through the input controller as
// it was taken (the same position, line settings, random seed, clock and time step), each
// clear, undo and redo through the canvas, so the painting and its undo history come out as
// they were, bit for bit. Used to rebuild the history when a page opens and to show the
// time-lapse of a painting.
//
// While it plays, the input reports nothing to the journal's recorder and the event system is
// not asked for. Strokes still open at the journal's end (a run killed while a finger drew)
// are dropped when the player goes: what they stamped stays, their history entry never comes.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "tintwork/canvas/journal/page_journal.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
class InputController;
}  // namespace Tintwork::Controllers
namespace Tintwork::Tools {
class Brush;
class LineConfig;
}  // namespace Tintwork::Tools

namespace Tintwork::Canvas::Journal {

class JournalPlayer {
  public:
    // The brushes and patterns by the names the journal keeps them under.
    struct Resolver {
        std::function<std::shared_ptr<Tools::Brush>(const std::string& name)> brush;
        std::function<std::shared_ptr<engine::Texture>(const std::string& path)> texture;
    };

    JournalPlayer(Controllers::CanvasController& canvas, Controllers::InputController& input,
                  const PageJournal& journal, Resolver resolver, engine::Camera* camera = nullptr);
    ~JournalPlayer();
    JournalPlayer(const JournalPlayer&) = delete;
    JournalPlayer& operator=(const JournalPlayer&) = delete;

    // The canvas at the journal's start: a history afresh with the page's blank start (its
    // first clear) or the journal's base picture (its first snapshot). False when the base
    // picture cannot be read.
    bool Start();
    // Plays the next stroke update, or the next clear, undo or redo; false at the end.
    bool Next();
    void PlayAll();
    bool Done() const { return step >= journal.steps.size(); }
    // The painting time of what Next plays next (the journal's duration at the end).
    double NextTime() const;
    size_t Played() const { return played; }
    size_t Total() const;

  private:
    Tools::LineConfig* LineFor(int line);
    void Apply(Tools::LineConfig& config, const LineSettings& settings);
    void Abandon();

    Controllers::CanvasController& canvas;
    Controllers::InputController& input;
    // The input while it lives: a scene that ends may destroy it before the player's owner.
    engine::Ref<Controllers::InputController> inputAlive;
    const PageJournal& journal;
    Resolver resolver;
    engine::Camera* camera;
    engine::Ref<engine::GameObject> holder;  // the line settings of each finger
    std::map<int, Tools::LineConfig*> lines;
    size_t step = 0, event = 0, played = 0;
    bool wasRequiringEventSystem = true;
};

}  // namespace Tintwork::Canvas::Journal

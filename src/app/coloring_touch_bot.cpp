/*
 * Plays the app by itself through injected touches: on the picker it opens one of the least
 * visited pages, and on a page it fills areas, draws strokes, changes tools and colours, then
 * captures the picture and goes back. Update drives everything: it moves a stroke under way,
 * counts down untilNext and calls Next for one more action once that has run out and no drag is
 * held. Presses that need a follow-up leave a flag for the next action to read. Visit counts live
 * in AppState, so the bot on the picker can read what the bot on a page counted.
 */
#include "app/coloring_touch_bot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/coloring_brushes.h"
#include "app/coloring_screen_ui.h"
#include "app/page_content.h"
#include "coloringbook/tool_bar.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/object_locator.h"
#include "engine/input/scripted_input.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/canvas_controller.h"

namespace {

// These strings are both the names of the objects to tap and the values compared with the current
// brush.
constexpr std::array<const char*, 9> kTools = {"crayon",  "marker", "paint",   "pattern", "sparkle",
                                               "rainbow", "fill",   "sticker", "eraser"};
// It comes off both sides, so a visible strip of 24 pixels or less counts as no page at all.
constexpr float kMargin = 12;  // screen pixels kept inside the page's edge
// A finger is lifted this long before a scripted press, so that the buttons take taps again
// by the press's frame (the lift reaches the event system a frame after it is injected).
constexpr double kPressClearance = 0.1;

// Seconds until the script's next press (infinity without a script or a press to come).
double SecondsToNextPress() {
    const engine::ScriptedInput* script = AppState::Current().script;
    return script ? script->NextPressTime() - engine::Time::unscaledTime()
                  : std::numeric_limits<double>::infinity();
}

}  // namespace

const std::map<std::string, int>& ColoringTouchBot::Visits() {
    return AppState::Current().pageVisits;
}
// A page without an entry starts from zero, so its first visit stores 1.
void ColoringTouchBot::CountVisit(const std::string& page) {
    ++AppState::Current().pageVisits[page];
}

// Finds the lowest count first, then walks the list once from offset, wrapping round, to the first
// page that has it. With counts 1, 0, 0, offset 2 gives the third page and offset 0 the second. A
// negative offset counts as 0, and an empty list gives an empty name.
std::string ColoringTouchBot::LeastVisited(const std::vector<std::string>& pages, int offset) {
    if (pages.empty()) return {};
    const auto& visits = AppState::Current().pageVisits;
    auto count = [&](const std::string& p) {
        auto it = visits.find(p);
        return it == visits.end() ? 0 : it->second;
    };
    int fewest = std::numeric_limits<int>::max();
    for (const std::string& p : pages) fewest = std::min(fewest, count(p));
    const size_t n = pages.size();
    for (size_t k = 0; k < n; ++k) {
        const std::string& p = pages[(static_cast<size_t>(std::max(0, offset)) + k) % n];
        if (count(p) == fewest) return p;
    }
    return pages.front();
}

// The kind of screen is settled once, by whether a picker button exists. A visit is counted here,
// when the page is open, so a tap on the picker that opens nothing adds none.
void ColoringTouchBot::Start() {
    picker = engine::FindObjectOfType<Tintwork::Demo::ColoringBook::IconButtonControllerCustom>() !=
             nullptr;
    if (picker) return;
    if (auto* canvas = engine::FindObjectOfType<Tintwork::Controllers::CanvasController>();
        canvas && canvas->PageConfig())
        CountVisit(Tintwork::Canvas::Configs::Extensions::GetName(canvas->PageConfig().get()));
}

// Returns false without touching anything when the object cannot be located or reached. The
// callers here ignore that, so a missed tap merely costs its wait.
bool ColoringTouchBot::TapObject(const std::string& name) {
    const engine::ObjectLocator* locator = engine::ObjectLocator::Current();
    glm::vec2 centre;
    if (!locator || !locator->ScreenCentre(name, centre) || !locator->TapReaches(name, centre))
        return false;
    TapAt(centre);
    return true;
}

void ColoringTouchBot::TapAt(glm::vec2 point) {
    const int id = engine::Input::FreeFingerId();
    engine::Input::InjectTouch(id, point, engine::TouchPhase::Began);
    engine::Input::InjectTouch(id, point, engine::TouchPhase::Ended);
}

// Projects two opposite corners of the canvas and clips them to the camera's view. A page spanning
// x 100 to 900 in a view from 200 to 800 gives 212 to 788. Low and high may be used only when this
// returns true.
bool ColoringTouchBot::PageOnScreen(glm::vec2& low, glm::vec2& high) const {
    auto* canvas = engine::FindObjectOfType<Tintwork::Controllers::CanvasController>();
    engine::Camera* camera = engine::Camera::main();
    if (!canvas || !canvas->PageConfig() || !camera) return false;
    const glm::vec3 centre = canvas->transform()->Position();
    const glm::vec2 half = glm::vec2(canvas->Size()) * 0.5f;
    const glm::vec3 a = camera->WorldToScreenPoint(centre - glm::vec3(half, 0));
    const glm::vec3 b = camera->WorldToScreenPoint(centre + glm::vec3(half, 0));
    // Only the part of the page inside the view between the tool bar and the paint strip.
    const engine::Rect view = camera->pixelRect();
    low = {std::max(std::min(a.x, b.x), view.xMin()) + kMargin,
           std::max(std::min(a.y, b.y), view.yMin()) + kMargin};
    high = {std::min(std::max(a.x, b.x), view.xMax()) - kMargin,
            std::min(std::max(a.y, b.y), view.yMax()) - kMargin};
    return low.x < high.x && low.y < high.y;
}

glm::vec2 ColoringTouchBot::PointOnPage(glm::vec2 low, glm::vec2 high) const {
    return {engine::Random::Range(low.x, high.x), engine::Random::Range(low.y, high.y)};
}

// Draws random points until one lies in an area worth filling, judged by the region texture.
// Without a usable texture any point on the page will do.
glm::vec2 ColoringTouchBot::FillPointOnPage(glm::vec2 low, glm::vec2 high) const {
    auto* canvas = engine::FindObjectOfType<Tintwork::Controllers::CanvasController>();
    engine::Camera* camera = engine::Camera::main();
    Tintwork::Canvas::Configs::TexturePtr regions;
    if (!canvas || !camera || !canvas->PageConfig() ||
        !Tintwork::Canvas::Configs::Extensions::HasRegionTexture(canvas->PageConfig().get(),
                                                                 regions) ||
        !regions || regions->Width() < 1 || regions->Height() < 1)
        return PointOnPage(low, high);
    const glm::vec2 size(canvas->Size());
    const glm::vec3 corner = canvas->transform()->Position() - glm::vec3(size * 0.5f, 0);
    const int w = regions->Width(), h = regions->Height();
    // Goes from screen to world to a 0..1 place on the canvas to a texel. On a canvas 10 wide
    // centred at 0, world x 2.5 becomes 0.75, which is texel 768 of 1024.
    const auto regionAt = [&](glm::vec2 screen) {
        const glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        const glm::vec2 unit = (glm::vec2(world) - glm::vec2(corner)) / size;
        return regions->GetPixel(static_cast<int>(unit.x * static_cast<float>(w)),
                                 static_cast<int>(unit.y * static_cast<float>(h)));
    };
    // A region that reaches a corner of the texture is taken as background, not as part of the
    // picture.
    const engine::Color32 background[] = {regions->GetPixel(0, 0), regions->GetPixel(w - 1, 0),
                                          regions->GetPixel(0, h - 1),
                                          regions->GetPixel(w - 1, h - 1)};
    // The limit keeps a page that is nearly all background from holding up the frame.
    for (int attempt = 0; attempt < 32; ++attempt) {
        const glm::vec2 point = PointOnPage(low, high);
        const engine::Color32 area = regionAt(point);
        if (area.a == 0) continue;
        bool inBackground = false;
        for (const engine::Color32& b : background)
            inBackground =
                inBackground || (b.r == area.r && b.g == area.g && b.b == area.b && b.a == area.a);
        if (!inBackground) return point;
    }
    return PointOnPage(low, high);
}

void ColoringTouchBot::PickPage() {
    std::vector<std::string> pages;
    for (const PageRecord& p : PageContent::Pages()) pages.push_back(p.name);
    pages.emplace_back(PageContent::kBlankPageName);
    // The random offset varies the choice among equally visited pages, so a button that could not
    // be tapped does not block the bot while others tie with it.
    const std::string page =
        LeastVisited(pages, engine::Random::Range(0, static_cast<int>(pages.size())));
    TapObject("Page_" + page);
    untilNext = 1.0f;
}

void ColoringTouchBot::NextOnPage() {
    // Follow-up presses come before anything else and return before onPage is raised, so they do
    // not use up the page's actions.
    if (startingOver) {
        startingOver = false;
        TapObject("StartOverPainting");
        untilNext = 0.8f;
        return;
    }
    if (leaving) {
        // The picture was kept: back to the picker for another page.
        leaving = false;
        // Cleared so that the bot begins afresh with the bucket if this screen stays open.
        onPage = 0;
        openingFills = 0;
        TapObject("Pages");
        untilNext = 1.0f;
        return;
    }
    // With actionsPerPage at 10, nine actions play on the page and the tenth captures it.
    if (++onPage >= actionsPerPage) {
        TapObject("Capture");
        leaving = true;
        untilNext = 1.0f;
        return;
    }
    const ColoringBrushes* brushes = engine::FindObjectOfType<ColoringBrushes>();
    const std::string tool = brushes ? brushes->Current() : std::string();
    const bool pattern = tool == "pattern";
    const bool sticker = tool == "sticker";
    // One roll picks the ordinary action: below 14 a tool, to 31 a palette button, to 37 undo, to
    // 40 redo, 41 a new sheet, the rest painting. A redo roll with nothing to redo falls through
    // to painting, which is why the new sheet branch checks its lower bound too.
    const int roll = engine::Random::Range(0, 100);
    const auto* canvasNow = engine::FindObjectOfType<Tintwork::Controllers::CanvasController>();
    const auto brightColour = [] {
        return "ColorButton" + std::to_string(engine::Random::Range(0, kPleasantColours));
    };
    glm::vec2 low, high;
    if (onPage == 1) {
        // A new page starts with the bucket: a few areas, each in a colour of its own.
        TapObject("fill");
        // Makes the next action a colour pick. Colour and fill then alternate: with two opening
        // fills the order is colour, fill, colour, fill.
        colourFirst = true;
        openingFills = kOpeningFills;
        untilNext = 0.5f;
    } else if (colourFirst && !pattern && !sticker) {
        // Cleared only here or by a later choice, so under the pattern or sticker tool the request
        // waits.
        colourFirst = false;
        TapObject(brightColour());
        untilNext = 0.4f;
    } else if (openingFills > 0 && tool == "fill" && PageOnScreen(low, high)) {
        TapAt(FillPointOnPage(low, high));
        // False after the last opening fill, so no further colour is forced.
        colourFirst = --openingFills > 0;
        untilNext = 0.5f;
    } else if (roll < 14) {
        const std::string next =
            kTools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kTools.size())))];
        TapObject(next);
        // A freshly chosen bucket gets a new colour before it fills.
        colourFirst = next == "fill";
        untilNext = 0.5f;
    } else if (roll < 32) {
        // The palette in view for the tool: patterns for the pattern brush, colours for the rest.
        if (pattern)
            TapObject("PatternButton" + std::to_string(engine::Random::Range(0, 6)));
        else if (sticker)
            TapObject("StickerButton" + std::to_string(engine::Random::Range(0, 11)));
        else
            TapObject(brightColour());
        untilNext = 0.4f;
    } else if (roll < 38) {
        TapObject("Undo");
        untilNext = 0.4f;
    } else if (roll < 41 && canvasNow && canvasNow->HasRedo()) {
        TapObject("Redo");
        untilNext = 0.4f;
    } else if (roll >= 41 && roll < 42) {
        // Now and then the page starts over (and an undo may bring it back).
        TapObject("NewSheet");
        startingOver = true;
        untilNext = 0.6f;
    } else {
        if (!PageOnScreen(low, high)) {
            untilNext = 0.5f;
            return;
        }
        if (tool == "fill") {
            TapAt(FillPointOnPage(low, high));
            untilNext = 0.5f;
            return;
        }
        from = PointOnPage(low, high);
        to = PointOnPage(low, high);
        // dragTime keeps the whole length for working out progress, while dragLeft runs down.
        dragTime = dragLeft = engine::Random::Range(0.3f, 0.9f);
        // A stroke of 0.5 seconds needs 0.7 before the next scripted press.
        if (SecondsToNextPress() < dragTime + 2 * kPressClearance) {
            untilNext = 0.2f;  // no stroke across a scripted press
            return;
        }
        dragFinger = engine::Input::FreeFingerId();
        last = from;
        engine::Input::InjectTouch(dragFinger, from, engine::TouchPhase::Began);
        // The wait runs during the stroke as well, leaving about 0.3 seconds after it ends.
        untilNext = dragTime + 0.3f;
    }
}

void ColoringTouchBot::Next() {
    ++actions;
    if (picker)
        PickPage();
    else
        NextOnPage();
}

void ColoringTouchBot::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Comes before the move, so a finger due to be lifted is not dragged any further this frame.
    if (dragFinger >= 0 && SecondsToNextPress() < kPressClearance) Lift();
    if (dragFinger >= 0) {
        dragLeft -= dt;
        // With dragTime 0.6 and 0.15 left, t is 0.75. The final step is pinned to 1, so a full
        // stroke ends exactly at its target however long the frame was.
        const float t = dragLeft <= 0 ? 1.0f : 1.0f - dragLeft / dragTime;
        last = from + (to - from) * t;
        engine::Input::InjectTouch(
            dragFinger, last,
            dragLeft <= 0 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved);
        if (dragLeft <= 0) dragFinger = -1;
    }
    untilNext -= dt;
    // A slow frame can use up the wait while the drag is still held, hence the second test.
    if (untilNext <= 0 && dragFinger < 0) Next();
    engine::Report::Publish("botActions", static_cast<double>(actions));
}

// Ends the touch at the last point sent, and only if the input still has that finger down. The id
// is dropped either way, so calling this without a drag does nothing.
void ColoringTouchBot::Lift() {
    if (dragFinger >= 0 && engine::Input::IsFingerDown(dragFinger))
        engine::Input::InjectTouch(dragFinger, last, engine::TouchPhase::Ended);
    dragFinger = -1;
}

// Without this, a stroke cut short by disabling the bot would leave its finger pressed.
void ColoringTouchBot::OnDisable() {
    Lift();
}

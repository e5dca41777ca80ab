#include "app/coloring_screen_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <optional>
#include <string>

#include "app/coloring_scene_builder.h"
#include "coloringbook/tool_bar.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/time.h"
#include "engine/services/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tintwork/controllers/canvas_controller.h"

namespace {

using Box = ColoringScreenLayout::Box;
using glm::vec2;

// Sizes at scale 1 (reference pixels, width x height as on the screen).
constexpr vec2 kHome{92, 92}, kTool{92, 92}, kUndo{90, 90};
constexpr vec2 kColour{82, 82}, kPattern{96, 96}, kSticker{96, 96}, kSize{82, 82};
constexpr vec2 kCapture{90, 90};
constexpr float kItemGap = 8;    // between the buttons of a group, at scale 1
constexpr float kGroupGap = 20;  // between the groups of a strip
constexpr float kMargin = 16;    // from the window's edge
constexpr float kMaxScale = 1.25f, kMinScale = 0.5f, kScaleStep = 0.01f;
constexpr float kReach = 4000;  // how far the strips' backgrounds reach beyond the canvas

// One arrangement of a group's buttons: `count` cells of one size. The palette's group has
// two (the colours and the patterns, shown one at a time in the same place).
struct Cells {
    int count;
    vec2 cell;  // at scale 1
};
using Group = std::vector<Cells>;

// A strip's groups laid out at scale `f` and thickness `thickness`, along `vertical` (a
// landscape side strip) or across the window.
struct StripFit {
    float thickness = 0, length = 0;
    std::vector<std::vector<int>> lanes;  // per group, per arrangement
};

float Along(vec2 size, bool vertical) {
    return vertical ? size.y : size.x;
}
float Across(vec2 size, bool vertical) {
    return vertical ? size.x : size.y;
}

int LanesFor(const Cells& c, float f, float thickness, bool vertical) {
    const float across = Across(c.cell, vertical) * f, gap = kItemGap * f;
    const int lanes = static_cast<int>(std::floor((thickness + gap) / (across + gap) + 1e-4f));
    return std::clamp(lanes, 1, std::max(1, c.count));
}
int RowsFor(const Cells& c, int lanes) {
    return (c.count + lanes - 1) / lanes;
}
float LengthOf(const Cells& c, float f, int lanes, bool vertical) {
    const int rows = RowsFor(c, lanes);
    return static_cast<float>(rows) * Along(c.cell, vertical) * f +
           static_cast<float>(rows - 1) * kItemGap * f;
}
float ExtentOf(const Cells& c, float f, int lanes, bool vertical) {
    const int used = std::min(lanes, c.count);
    return static_cast<float>(used) * Across(c.cell, vertical) * f +
           static_cast<float>(used - 1) * kItemGap * f;
}

StripFit Measure(const std::vector<Group>& groups, float f, float thickness, bool vertical) {
    StripFit fit;
    fit.thickness = thickness;
    fit.length = 2 * kMargin + kGroupGap * static_cast<float>(groups.size() - 1);
    for (const Group& g : groups) {
        float length = 0;
        std::vector<int> lanes;
        for (const Cells& c : g) {
            lanes.push_back(LanesFor(c, f, thickness, vertical));
            length = std::max(length, LengthOf(c, f, lanes.back(), vertical));
        }
        fit.lanes.push_back(std::move(lanes));
        fit.length += length;
    }
    return fit;
}

// The thinnest strip whose groups fit `length`; none when even one button a lane is too long.
std::optional<StripFit> Fit(const std::vector<Group>& groups, float f, float length,
                            bool vertical) {
    std::vector<float> thicknesses;
    float thinnest = 0;
    for (const Group& g : groups)
        for (const Cells& c : g) {
            const float across = Across(c.cell, vertical) * f;
            thinnest = std::max(thinnest, across);
            for (int k = 1; k <= c.count; ++k)
                thicknesses.push_back(static_cast<float>(k) * across +
                                      static_cast<float>(k - 1) * kItemGap * f);
        }
    std::sort(thicknesses.begin(), thicknesses.end());
    for (float t : thicknesses) {
        if (t < thinnest) continue;
        StripFit fit = Measure(groups, f, t, vertical);
        if (fit.length <= length + 1e-3f) return fit;
    }
    return std::nullopt;
}

// Places a strip's buttons. `along0` is where the strip's length starts (its top for a side
// strip, its left end for a strip across), `across0` the corner of its thickness nearest the
// canvas's lower left.
std::vector<std::vector<std::vector<Box>>> Place(const std::vector<Group>& groups,
                                                 const StripFit& fit, float f, float length,
                                                 bool vertical, vec2 canvas, float across0) {
    std::vector<float> lengths;
    float used = 2 * kMargin;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        float l = 0;
        for (size_t ci = 0; ci < groups[gi].size(); ++ci)
            l = std::max(l, LengthOf(groups[gi][ci], f, fit.lanes[gi][ci], vertical));
        lengths.push_back(l);
        used += l;
    }
    // The length the groups leave goes between them (at least kGroupGap, as Fit measured):
    // the first group at the strip's start, the last at its end.
    const float between =
        groups.size() > 1 ? (length - used) / static_cast<float>(groups.size() - 1) : 0;
    float at = groups.size() > 1 ? kMargin : 0.5f * (length - used) + kMargin;
    std::vector<std::vector<std::vector<Box>>> placed;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        std::vector<std::vector<Box>> group;
        for (size_t ci = 0; ci < groups[gi].size(); ++ci) {
            const Cells& c = groups[gi][ci];
            const int lanes = fit.lanes[gi][ci];
            const int rows = RowsFor(c, lanes);
            const vec2 size = c.cell * f;
            const float along = Along(size, vertical), across = Across(size, vertical);
            const float gap = kItemGap * f;
            const float start = at + 0.5f * (lengths[gi] - LengthOf(c, f, lanes, vertical));
            const float offset = 0.5f * (fit.thickness - ExtentOf(c, f, lanes, vertical));
            std::vector<Box> boxes;
            for (int i = 0; i < c.count; ++i) {
                // Reading order: left to right, then top to bottom.
                const int row = vertical ? i / lanes : i % rows;
                const int lane = vertical ? i % lanes : i / rows;
                const float a = start + static_cast<float>(row) * (along + gap) + 0.5f * along;
                const float b = offset + static_cast<float>(lane) * (across + gap) + 0.5f * across;
                Box box;
                box.size = size;
                // A side strip runs down from the top; a strip across runs right; lanes go
                // left to right and top to bottom.
                box.centre = vertical ? vec2{across0 + b, canvas.y - a}
                                      : vec2{a, across0 + fit.thickness - b};
                boxes.push_back(box);
            }
            group.push_back(std::move(boxes));
        }
        placed.push_back(std::move(group));
        at += lengths[gi] + between;
    }
    return placed;
}

// One strip at one scale.
struct StripTrial {
    float f;
    StripFit fit;
};

// The strips' trials from the largest scale down; the thinnest fit at each.
std::vector<StripTrial> Trials(const std::vector<Group>& groups, float length, bool vertical) {
    std::vector<StripTrial> trials;
    for (int step = 0;; ++step) {
        const float f = kMaxScale - static_cast<float>(step) * kScaleStep;
        if (f < kMinScale - 1e-4f) break;
        if (auto fit = Fit(groups, f, length, vertical)) trials.push_back({f, *fit});
    }
    return trials;
}

// The strip at its smallest scale with every group in as few rows as it can have: the
// shortest it gets, for a screen too small for anything else.
StripTrial Squeezed(const std::vector<Group>& groups, bool vertical) {
    StripTrial t{kMinScale, Measure(groups, kMinScale, 1e9f, vertical)};
    t.fit.thickness = 0;
    for (size_t gi = 0; gi < groups.size(); ++gi)
        for (size_t ci = 0; ci < groups[gi].size(); ++ci)
            t.fit.thickness = std::max(t.fit.thickness, ExtentOf(groups[gi][ci], kMinScale,
                                                                 t.fit.lanes[gi][ci], vertical));
    return t;
}

// The palettes' shared place, where a hidden palette goes, and the strips' backgrounds, once
// the page's area and the buttons are placed.
void Finish(ColoringScreenLayout& out, vec2 canvas, bool vertical, float paintThickness) {
    // The palettes' shared place: the box around every arrangement.
    vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto* list : {&out.colours, &out.patterns, &out.stickers})
        for (const Box& b : *list) {
            lo = glm::min(lo, b.centre - 0.5f * b.size);
            hi = glm::max(hi, b.centre + 0.5f * b.size);
        }
    out.palette.centre = 0.5f * (lo + hi);
    out.palette.size = hi - lo;
    const float thick = paintThickness;
    out.paletteHidden =
        vertical ? vec2{thick + 2 * kMargin + 40, 0} : vec2{0, -(thick + 2 * kMargin + 40)};

    // The backgrounds reach a little into the page's area, so that no row of pixels between
    // them and the canvas camera's view stays undrawn.
    const engine::Rect& a = out.pageArea;
    constexpr float kOverlap = 1;
    if (vertical) {
        out.toolStrip = {-kReach, -kReach, kReach + a.xMin() + kOverlap, canvas.y + 2 * kReach};
        out.paintStrip = {a.xMax() - kOverlap, -kReach, kReach + canvas.x - a.xMax() + kOverlap,
                          canvas.y + 2 * kReach};
    } else {
        out.toolStrip = {-kReach, a.yMax() - kOverlap, canvas.x + 2 * kReach,
                         kReach + canvas.y - a.yMax() + kOverlap};
        out.paintStrip = {-kReach, -kReach, canvas.x + 2 * kReach, kReach + a.yMin() + kOverlap};
    }
}

// A phone's canvas, too small for each group in a block of its own: the buttons stand in one
// grid of columns along each strip, in lanes across it. The tool bar holds home and the tools
// in reading order. The paint strip holds, from the page outwards, a lane of undo, redo and
// the sizes, two lanes of the palette, and a lane of the capture, full-screen, page and
// new-sheet buttons with the arrow that turns the palette's page at its far end. A palette
// longer than its two lanes shows its buttons a page at a time (pages as even as they go).
// False when even this leaves the page less than a quarter of the screen.
bool Compact(ColoringScreenLayout& out, vec2 canvas, vec2 page, const ColoringControlCounts& counts,
             bool vertical) {
    const float length = vertical ? canvas.y : canvas.x;
    constexpr float kCell = 96;  // the grid's cell: the largest button's
    struct Trial {
        float f = 0, gap = 0, pitch = 0, page = 0;
        int cols = 0, toolLanes = 0;
        float toolThick = 0, paintThick = 0;
        engine::Rect area;
    };
    auto trial = [&](float f) -> std::optional<Trial> {
        Trial t;
        t.f = f;
        t.gap = kItemGap * f;
        t.pitch = kCell * f + t.gap;
        t.cols = static_cast<int>(std::floor((length - 2 * kMargin + t.gap) / t.pitch + 1e-4f));
        // The outer lane holds four buttons and the arrow; the inner one undo, redo and the
        // sizes.
        if (t.cols < std::max(5, 2 + counts.sizes)) return std::nullopt;
        t.toolLanes = (counts.tools + t.cols) / t.cols;  // home and the tools
        t.toolThick = static_cast<float>(t.toolLanes) * kTool.y * f +
                      static_cast<float>(t.toolLanes - 1) * t.gap;
        t.paintThick = (std::max(kUndo.y, kSize.y) + 2 * kPattern.y + kCapture.y) * f + 3 * t.gap;
        if (vertical) {
            const float left = kMargin + t.toolThick + ColoringScreenLayout::kPageGap;
            const float right = canvas.x - kMargin - t.paintThick - ColoringScreenLayout::kPageGap;
            t.area = engine::Rect(left, 0, right - left, canvas.y);
        } else {
            const float bottom = kMargin + t.paintThick + ColoringScreenLayout::kPageGap;
            const float top = canvas.y - kMargin - t.toolThick - ColoringScreenLayout::kPageGap;
            t.area = engine::Rect(0, bottom, canvas.x, top - bottom);
        }
        if (t.area.width <= 0 || t.area.height <= 0) return std::nullopt;
        t.page = std::min(t.area.width / page.x, t.area.height / page.y);
        if (t.page * t.page * page.x * page.y < canvas.x * canvas.y / 4) return std::nullopt;
        return t;
    };
    // The page as large as it gets; then the buttons as large as they can be without making it
    // smaller.
    const std::optional<Trial> smallest = trial(1);
    if (!smallest) return false;
    Trial t = *smallest;
    for (int step = 0;; ++step) {
        const float f = kMaxScale - static_cast<float>(step) * kScaleStep;
        if (f < 1 + 1e-4f) break;
        if (auto larger = trial(f); larger && larger->page >= smallest->page * 0.995f) {
            t = *larger;
            break;
        }
    }
    const float f = t.f, gap = t.gap;
    const int cols = t.cols;
    const float start = 0.5f * (length - (static_cast<float>(cols) * t.pitch - gap));
    // A block of `count` buttons of size `cell` in `lanes` lanes `laneThick` thick, the first
    // `fromEdge` from the strip's window edge; filled in reading order (across the window,
    // then down it).
    auto block = [&](int count, int lanes, float fromEdge, float laneThick, vec2 cell,
                     bool toolStrip) {
        std::vector<Box> boxes;
        for (int i = 0; i < count; ++i) {
            const int col = vertical ? i / lanes : i % cols;
            const int lane = vertical ? i % lanes : i / cols;
            // Reading order starts at the tool bar's window edge (top, left) and on the paint
            // strip's far side from its edge (bottom, right).
            const int k = toolStrip ? lane : lanes - 1 - lane;
            const float a = start + static_cast<float>(col) * t.pitch + 0.5f * kCell * f;
            const float b = fromEdge + static_cast<float>(k) * (laneThick + gap) + 0.5f * laneThick;
            Box box;
            box.size = cell * f;
            if (vertical)
                box.centre = toolStrip ? vec2{kMargin + b, canvas.y - a}
                                       : vec2{canvas.x - kMargin - b, canvas.y - a};
            else
                box.centre = toolStrip ? vec2{a, canvas.y - kMargin - b} : vec2{a, kMargin + b};
            boxes.push_back(box);
        }
        return boxes;
    };
    out.fits = true;
    out.scale = f;
    out.pageArea = t.area;
    // The tool bar: home first, then the tools.
    const std::vector<Box> tools =
        block(counts.tools + 1, t.toolLanes, 0, kTool.y * f, kTool, true);
    out.home = tools[0];
    out.home.size = kHome * f;
    out.tools.assign(tools.begin() + 1, tools.end());
    // The paint strip from its window edge: the capture's lane, the palette, the undo lane.
    const float laneA = std::max(kUndo.y, kSize.y) * f, laneP = kPattern.y * f;
    const float laneD = kCapture.y * f;
    const float pAt = laneD + gap, aAt = pAt + 2 * laneP + 2 * gap;
    const std::vector<Box> first = block(2 + counts.sizes, 1, aAt, laneA, kUndo, false);
    out.undo = first[0];
    out.redo = first[1];
    out.sizes.clear();
    for (int i = 0; i < counts.sizes; ++i) {
        Box b = first[static_cast<size_t>(2 + i)];
        b.size = kSize * f;
        out.sizes.push_back(b);
    }
    const std::vector<Box> last = block(cols, 1, 0, laneD, kCapture, false);
    out.capture = last[0];
    out.fullScreen = last[1];
    out.pages = last[2];
    out.newSheet = last[3];
    out.pager = last[static_cast<size_t>(cols - 1)];
    out.pager.size = kUndo * f;
    auto palette = [&](int count, vec2 cell, int& perPage) {
        const int pages = std::max(1, (count + 2 * cols - 1) / (2 * cols));
        perPage = std::max(1, (count + pages - 1) / pages);
        const std::vector<Box> one = block(perPage, 2, pAt, laneP, cell, false);
        std::vector<Box> boxes;
        for (int i = 0; i < count; ++i) boxes.push_back(one[static_cast<size_t>(i % perPage)]);
        return boxes;
    };
    out.colours = palette(counts.colours, kColour, out.coloursPerPage);
    out.patterns = palette(counts.patterns, kPattern, out.patternsPerPage);
    out.stickers = palette(counts.stickers, kSticker, out.stickersPerPage);
    Finish(out, canvas, vertical, t.paintThick);
    return true;
}

}  // namespace

ColoringScreenLayout ColoringScreenLayout::For(vec2 canvas, vec2 page,
                                               ColoringControlCounts counts) {
    ColoringScreenLayout out;
    out.portrait = canvas.y > canvas.x;
    const bool vertical = !out.portrait;  // the strips run down the window's sides
    const float length = vertical ? canvas.y : canvas.x;
    if (page.x <= 0 || page.y <= 0) page = {4, 3};

    const std::vector<Group> toolGroups = {{{1, kHome}}, {{counts.tools, kTool}}};
    const std::vector<Group> paintGroups = {
        {{2, kUndo}},
        {{counts.colours, kColour}, {counts.patterns, kPattern}, {counts.stickers, kSticker}},
        {{counts.sizes, kSize}},
        {{4, kCapture}}};  // capture, full screen, the pages and the new sheet

    auto areaFor = [&](const StripFit& toolFit, const StripFit& paintFit) {
        if (vertical) {
            const float left = kMargin + toolFit.thickness + kPageGap;
            const float right = canvas.x - kMargin - paintFit.thickness - kPageGap;
            return engine::Rect(left, 0, right - left, canvas.y);
        }
        const float bottom = kMargin + paintFit.thickness + kPageGap;
        const float top = canvas.y - kMargin - toolFit.thickness - kPageGap;
        return engine::Rect(0, bottom, canvas.x, top - bottom);
    };

    // Each strip has its own scale. The page as large as it can be; then the thinnest strips
    // (the fewest lanes); then the largest buttons. Below scale 1 only when nothing else fits.
    const std::vector<StripTrial> toolTrials = Trials(toolGroups, length, vertical);
    const std::vector<StripTrial> paintTrials = Trials(paintGroups, length, vertical);
    auto pageScale = [&](const engine::Rect& area) {
        return area.width > 0 && area.height > 0
                   ? std::min(area.width / page.x, area.height / page.y)
                   : 0.0f;
    };
    // Controls that leave the page less than a quarter of the screen are no fit either: a
    // page of a few pixels cannot be painted, whatever the size of its buttons.
    auto pageRoom = [&](float p) { return p * p * page.x * page.y >= canvas.x * canvas.y / 4; };
    const StripTrial* tool = nullptr;
    const StripTrial* paint = nullptr;
    float bestPage = 0;
    for (const StripTrial& a : toolTrials)
        for (const StripTrial& b : paintTrials) {
            if (a.f < 1 - 1e-4f || b.f < 1 - 1e-4f) continue;
            const float p = pageScale(areaFor(a.fit, b.fit));
            if (pageRoom(p)) bestPage = std::max(bestPage, p);
        }
    float bestThickness = 0, bestScale = 0;
    for (const StripTrial& a : toolTrials)
        for (const StripTrial& b : paintTrials) {
            if (bestPage <= 0 || a.f < 1 - 1e-4f || b.f < 1 - 1e-4f) continue;
            if (pageScale(areaFor(a.fit, b.fit)) < bestPage * 0.995f) continue;
            const float thickness = a.fit.thickness / a.f + b.fit.thickness / b.f;
            const float scale = std::min(a.f, b.f) + 1e-3f * (a.f + b.f);
            if (tool && (thickness > bestThickness + 1e-3f ||
                         (thickness > bestThickness - 1e-3f && scale <= bestScale)))
                continue;
            tool = &a;
            paint = &b;
            bestThickness = thickness;
            bestScale = scale;
        }
    // A phone's canvas: the groups share lanes, and a long palette shows a page at a time.
    if (!tool && Compact(out, canvas, page, counts, vertical)) return out;
    if (!tool) {
        // A screen too small for the buttons at their smallest: they shrink together, as
        // little as leaves the page a quarter of the screen.
        out.fits = false;
        for (const StripTrial& a : toolTrials)
            for (const StripTrial& b : paintTrials) {
                if (!pageRoom(pageScale(areaFor(a.fit, b.fit)))) continue;
                const float scale = std::min(a.f, b.f);
                if (tool && scale <= bestScale) continue;
                tool = &a;
                paint = &b;
                bestScale = scale;
            }
    }
    StripTrial squeezedTool, squeezedPaint;
    if (!tool) {
        out.fits = false;
        squeezedTool = Squeezed(toolGroups, vertical);
        squeezedPaint = Squeezed(paintGroups, vertical);
        tool = &squeezedTool;
        paint = &squeezedPaint;
    }

    out.scale = std::min(tool->f, paint->f);
    out.pageArea = areaFor(tool->fit, paint->fit);
    const float toolAcross = vertical ? kMargin : canvas.y - kMargin - tool->fit.thickness;
    const float paintAcross = vertical ? canvas.x - kMargin - paint->fit.thickness : kMargin;
    const auto tools = Place(toolGroups, tool->fit, tool->f, length, vertical, canvas, toolAcross);
    const auto paints =
        Place(paintGroups, paint->fit, paint->f, length, vertical, canvas, paintAcross);
    out.home = tools[0][0][0];
    out.tools = tools[1][0];
    out.undo = paints[0][0][0];
    out.redo = paints[0][0][1];
    out.colours = paints[1][0];
    out.patterns = paints[1][1];
    out.stickers = paints[1][2];
    out.sizes = paints[2][0];
    out.capture = paints[3][0][0];
    out.fullScreen = paints[3][0][1];
    out.pages = paints[3][0][2];
    out.newSheet = paints[3][0][3];

    out.coloursPerPage = counts.colours;
    out.patternsPerPage = counts.patterns;
    out.stickersPerPage = counts.stickers;
    Finish(out, canvas, vertical, paint->fit.thickness);
    return out;
}

ColoringScreenLayout ColoringScreenArranger::Current(const engine::Canvas& overlay, vec2 page) {
    const float s = overlay.scaleFactor();
    const vec2 screen(static_cast<float>(engine::Screen::Width()),
                      static_cast<float>(engine::Screen::Height()));
    return ColoringScreenLayout::For(screen / s, page);
}

engine::Rect ColoringScreenArranger::PagePixels(const engine::Canvas& overlay,
                                                const ColoringScreenLayout& layout) {
    const float s = overlay.scaleFactor();
    const engine::Rect& a = layout.pageArea;
    return {a.x * s, a.y * s, a.width * s, a.height * s};
}

namespace {

void PutIn(engine::GameObject* button, const Box& box, vec2 panelCentre);

// How many pages palette `p` (0 the colours, 1 the patterns, 2 the stickers) has.
int PagesOf(const ColoringScreenLayout& l, int p, size_t count) {
    const int per = p == 0 ? l.coloursPerPage : p == 1 ? l.patternsPerPage : l.stickersPerPage;
    if (per <= 0) return 1;
    return std::max(1, (static_cast<int>(count) + per - 1) / per);
}

}  // namespace

vec2 ColoringScreenArranger::PageSize() const {
    if (canvas && canvas->PageConfig()) return vec2(canvas->Size());
    return {4, 3};
}

int ColoringScreenArranger::ShownPalette() const {
    const engine::RawImage* tool = toolBar ? toolBar->currentTool.Get() : nullptr;
    if (ToolBarShift::IsPatternTool(tool)) return 1;
    if (ToolBarShift::IsStickerTool(tool)) return 2;
    return 0;
}

const std::vector<engine::GameObject*>* ColoringScreenArranger::Buttons(int palette) const {
    if (palette == 0) return colours ? &colours->Buttons() : nullptr;
    if (palette == 1) return patterns ? &patterns->Buttons() : nullptr;
    return stickers ? &stickers->Buttons() : nullptr;
}

const std::vector<Box>* ColoringScreenArranger::Boxes(int palette) const {
    return palette == 0 ? &layout.colours : palette == 1 ? &layout.patterns : &layout.stickers;
}

int ColoringScreenArranger::Pages(int palette) const {
    const auto* buttons = Buttons(palette);
    return PagesOf(layout, palette, buttons ? buttons->size() : 0);
}

void ColoringScreenArranger::TurnPage() {
    const int p = ShownPalette();
    const int pages = Pages(p);
    if (pages <= 1) return;
    turnedFrom = page[p];
    page[p] = (page[p] + 1) % pages;
    turning = p;
    turned = 0;
    ShowPages();
}

void ColoringScreenArranger::ShowPages() {
    if (turning >= 0) turned += engine::Time::unscaledDeltaTime();
    const bool done = turning >= 0 && turned >= kPageSlide;
    const float t = turning >= 0 ? std::min(1.0f, turned / kPageSlide) : 1.0f;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    // The next page comes in from the strip's far end: from the right below the page, from
    // below beside it.
    const vec2 away = layout.portrait ? vec2{arrangedCanvas.x, 0} : vec2{0, -arrangedCanvas.y};
    for (int p = 0; p < 3; ++p) {
        const auto* buttons = Buttons(p);
        if (!buttons) continue;
        const auto& boxes = *Boxes(p);
        const int pages = Pages(p);
        page[p] = std::min(page[p], pages - 1);
        const int per = pages > 1 ? static_cast<int>((buttons->size() + pages - 1) / pages) : 0;
        const bool sliding = turning == p && !done;
        for (size_t i = 0; i < buttons->size() && i < boxes.size(); ++i) {
            const int on = per > 0 ? static_cast<int>(i) / per : 0;
            const bool comingIn = on == page[p], goingOut = sliding && on == turnedFrom;
            engine::GameObject* button = (*buttons)[i];
            if (button->activeSelf() != (comingIn || goingOut))
                button->SetActive(comingIn || goingOut);
            Box box = boxes[i];
            if (sliding && comingIn) box.centre += away * (1 - eased);
            if (sliding && goingOut) box.centre -= away * eased;
            PutIn(button, box, layout.palette.centre);
        }
    }
    if (done) turning = -1;
    if (pager) {
        const bool show = layout.pager.size.x > 0 && Pages(ShownPalette()) > 1;
        if (pager->gameObject()->activeSelf() != show) pager->gameObject()->SetActive(show);
    }
    if (turning < 0) Publish(PagePixels(*overlay, layout), overlay->scaleFactor());
}

void ColoringScreenArranger::Start() {
    Arrange();
}

void ColoringScreenArranger::LateUpdate() {
    const float s = overlay ? overlay->scaleFactor() : 1.0f;
    const vec2 size = vec2(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())) /
                      s;
    const size_t buttons = (colours ? colours->Buttons().size() : 0) +
                           (patterns ? patterns->Buttons().size() : 0) +
                           (stickers ? stickers->Buttons().size() : 0);
    const glm::ivec2 screen(engine::Screen::Width(), engine::Screen::Height());
    if (size != arrangedCanvas || screen != arrangedScreen || PageSize() != arrangedPage ||
        buttons != arrangedButtons)
        Arrange();
    else if (turning >= 0 || (pager && pager->gameObject()->activeSelf() !=
                                           (layout.pager.size.x > 0 && Pages(ShownPalette()) > 1)))
        ShowPages();
}

namespace {

void Put(engine::RectTransform* rect, const Box& box) {
    if (!rect) return;
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.centre);
}

void PutIn(engine::GameObject* button, const Box& box, vec2 panelCentre) {
    auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
    if (!rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.centre - panelCentre);
}

Box AsBox(const engine::Rect& r) {
    return {r.center(), r.size()};
}

}  // namespace

void ColoringScreenArranger::Arrange() {
    if (!overlay) return;
    const float s = overlay->scaleFactor();
    arrangedCanvas = vec2(static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height())) /
                     s;
    arrangedPage = PageSize();
    arrangedScreen = {engine::Screen::Width(), engine::Screen::Height()};
    ColoringControlCounts counts;
    counts.tools = static_cast<int>(tools.size());
    counts.sizes = static_cast<int>(sizes.size());
    if (colours) counts.colours = static_cast<int>(colours->colors.size());
    if (patterns) counts.patterns = static_cast<int>(patterns->textures.size());
    if (stickers) counts.stickers = static_cast<int>(stickers->textures.size());
    layout = ColoringScreenLayout::For(arrangedCanvas, arrangedPage, counts);

    Put(home.Get(), layout.home);
    Put(pages.Get(), layout.pages);
    Put(undo.Get(), layout.undo);
    Put(redo.Get(), layout.redo);
    Put(newSheet.Get(), layout.newSheet);
    Put(capture.Get(), layout.capture);
    Put(fullScreen.Get(), layout.fullScreen);
    Put(toolBack.Get(), AsBox(layout.toolStrip));
    Put(paintBack.Get(), AsBox(layout.paintStrip));
    for (size_t i = 0; i < tools.size() && i < layout.tools.size(); ++i) {
        // The tool's highlight glows a little beyond its button.
        Box glow = layout.tools[i];
        glow.size *= kToolGlow;
        Put(tools[i].Get(), glow);
    }
    for (size_t i = 0; i < sizes.size() && i < layout.sizes.size(); ++i)
        Put(sizes[i].Get(), layout.sizes[i]);

    for (auto* panel : {colourPanel.Get(), patternPanel.Get(), stickerPanel.Get()})
        Put(panel, layout.palette);
    arrangedButtons = 0;
    for (int p = 0; p < 3; ++p)
        if (const auto* buttons = Buttons(p)) arrangedButtons += buttons->size();
    Put(pager.Get(), layout.pager);
    // The arrow points the way the next page comes from: right below the page, down beside it.
    if (pager) pager->SetLocalEulerAngles({0, 0, layout.portrait ? 0.0f : -90.0f});
    turning = -1;
    ShowPages();
    if (toolBar) {
        toolBar->slideVertically = layout.portrait;
        const float on = layout.portrait ? layout.palette.centre.y : layout.palette.centre.x;
        const float hidden = layout.portrait ? layout.paletteHidden.y : layout.paletteHidden.x;
        toolBar->maskOnScreenPos = on;
        toolBar->maskOffScreenPos = on + hidden;
        toolBar->PlacePalettes();
    }
    const engine::Rect area = PagePixels(*overlay, layout);
    if (view) view->FrameIn(area);
    Publish(area, s);
}

void ColoringScreenArranger::Publish(const engine::Rect& area, float s) const {
    auto text = [](std::initializer_list<float> values) {
        std::string out;
        for (float v : values) {
            if (!out.empty()) out += ' ';
            out += std::to_string(static_cast<int>(std::lround(v)));
        }
        return out;
    };
    engine::Report::Publish("coloringLayout", layout.portrait ? "portrait" : "landscape");
    engine::Report::Publish("coloringPageView", text({area.x, area.y, area.width, area.height}));
    // Where each control is (its middle and size, window pixels from the lower left), for the
    // scripts and the end-to-end runs that tap them.
    std::vector<std::string> controls;
    auto add = [&](const std::string& name, const Box& box) {
        controls.push_back(
            name + " " +
            text({box.centre.x * s, box.centre.y * s, box.size.x * s, box.size.y * s}));
    };
    const std::pair<const engine::RectTransform*, const Box*> singles[] = {
        {home.Get(), &layout.home},
        {pages.Get(), &layout.pages},
        {undo.Get(), &layout.undo},
        {redo.Get(), &layout.redo},
        {newSheet.Get(), &layout.newSheet},
        {capture.Get(), &layout.capture},
        {fullScreen.Get(), &layout.fullScreen}};
    for (const auto& [rect, box] : singles)
        if (rect) add(rect->gameObject()->name, *box);
    for (size_t i = 0; i < sizes.size() && i < layout.sizes.size(); ++i)
        if (sizes[i]) add(sizes[i]->gameObject()->name, layout.sizes[i]);
    for (size_t i = 0; i < tools.size() && i < layout.tools.size(); ++i)
        if (tools[i])
            for (engine::Transform* child : tools[i]->Children())
                add(child->gameObject()->name, layout.tools[i]);
    // The palettes' buttons on their shown pages, and the pager where it shows.
    for (int p = 0; p < 3; ++p)
        if (const auto* buttons = Buttons(p))
            for (size_t i = 0; i < buttons->size() && i < Boxes(p)->size(); ++i)
                if ((*buttons)[i]->activeSelf()) add((*buttons)[i]->name, (*Boxes(p))[i]);
    if (pager && pager->gameObject()->activeSelf()) add(pager->gameObject()->name, layout.pager);
    engine::Report::Publish("coloringControls", std::move(controls));
}

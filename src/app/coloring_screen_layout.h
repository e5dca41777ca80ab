#pragma once
// Where the coloring screen's controls go, for any size of the controls' canvas (reference
// pixels; the canvas's scaler keeps kMinControl reference pixels at least 9 mm across at the
// screen's density, so a small or dense screen gives the canvas fewer of them).
//
// One rule for every window shape: the controls stand in two strips on the window's short
// sides, the page between them: in a landscape window the tool bar (home, the tools) on the
// left and the paint strip (undo and redo, the palette, the brush sizes, the capture,
// full-screen and page buttons) on the right; in a portrait window the tool bar above the
// page and the paint strip below it. A strip holds its groups one after another along its
// length; a group that would not fit wraps into more lanes, and a strip is as thick as its
// thickest group. The palettes (colours, patterns, stickers) take turns in one place. The
// controls are drawn between kMinControl and a quarter more: as large as they can be without
// making the page smaller, with as few lanes as that allows. The page's area keeps kPageGap
// (2 mm) from every control, so a tap beside a button never paints. A phone's canvas, where
// that would leave the page less than a quarter of the screen, takes one grid of lanes for
// each strip instead, and a palette longer than its two lanes shows a page at a time, turned
// by an arrow at the paint strip's far end.
#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/rect.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
}
class ColorButtonPopulate;
class PageViewFit;
class TextureButtonPopulate;
class ToolBarShift;

// How many of each the screen shows.
struct ColoringControlCounts {
    int tools = 9, colours = 20, patterns = 6, stickers = 11, sizes = 3;
};

struct ColoringScreenLayout {
    // The smallest control's size in reference pixels: the canvas's press size.
    static constexpr float kMinControl = 80.0f;
    // The room between the page's area and any control: 2 mm where kMinControl is 9 mm.
    static constexpr float kPageGap = kMinControl * 2.0f / 9.0f + 2.0f;

    // A control's place: its centre and size, reference pixels from the canvas's lower left.
    struct Box {
        glm::vec2 centre{0, 0};
        glm::vec2 size{0, 0};
        engine::Rect Bounds() const {
            return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        }
    };

    bool portrait = false;
    float scale = 1;  // the controls' size as a multiple of their smallest
    Box home, pages, undo, redo, newSheet, capture, fullScreen;
    std::vector<Box> tools, sizes;
    // The palettes (colours, patterns, stickers) share one place; their buttons' boxes are in
    // the canvas's coordinates with the palette shown.
    Box palette;
    std::vector<Box> colours, patterns, stickers;
    // A palette shows this many of its buttons at a time (all of them but on a phone): its
    // button i is on page i / perPage, and the buttons of every page stand in the same places.
    // The pager (the arrow that turns the shown palette's page) is shown only then; its size
    // is zero where every palette fits.
    int coloursPerPage = 0, patternsPerPage = 0, stickersPerPage = 0;
    Box pager;
    // How far a hidden palette is moved from its place, and along which axis (out of the
    // window across the paint strip: to the right in landscape, down in portrait).
    glm::vec2 paletteHidden{0, 0};
    // Where the page is framed (the canvas camera's view), and the tool bar's and the paint
    // strip's backgrounds (they reach beyond the canvas).
    engine::Rect pageArea;
    engine::Rect toolStrip, paintStrip;
    // Every control at least kMinControl: false only on a screen too small to hold them all,
    // where they are drawn smaller rather than cut.
    bool fits = true;

    // `canvas`: the canvas's size; `page`: the page's size (its shape is what counts).
    static ColoringScreenLayout For(glm::vec2 canvas, glm::vec2 page,
                                    ColoringControlCounts counts = {});
};

// Puts the coloring screen's controls where the layout says: when the screen starts, and
// again whenever the controls' canvas changes size (the window's shape or density changed) or
// the page's shape does; then the page is framed again in its new area.
class ColoringScreenArranger : public engine::Component {
  public:
    // A tool's highlight (its slot) is this much larger than its button.
    static constexpr float kToolGlow = 1.12f;
    engine::Ref<engine::Canvas> overlay;
    engine::Ref<Tintwork::Controllers::CanvasController> canvas;
    engine::Ref<PageViewFit> view;
    engine::Ref<ToolBarShift> toolBar;
    engine::Ref<ColorButtonPopulate> colours;
    engine::Ref<TextureButtonPopulate> patterns, stickers;
    engine::Ref<engine::RectTransform> home, pages, undo, redo, newSheet, capture, fullScreen;
    engine::Ref<engine::RectTransform> toolBack, paintBack, colourPanel, patternPanel, stickerPanel;
    std::vector<engine::Ref<engine::RectTransform>> tools, sizes;
    using Box = ColoringScreenLayout::Box;
    // The arrow that turns the shown palette's page, where a palette shows a page at a time.
    engine::Ref<engine::RectTransform> pager;
    // How long a page's buttons take to slide out and the next page's in.
    static constexpr float kPageSlide = 0.35f;

    // The layout for the screen as it is now (the canvas's size at the screen's size and
    // density, the page's shape); the page's area also in screen pixels.
    static ColoringScreenLayout Current(const engine::Canvas& overlay, glm::vec2 page);
    static engine::Rect PagePixels(const engine::Canvas& overlay, const ColoringScreenLayout&);

    void Start() override;
    void LateUpdate() override;
    const ColoringScreenLayout& Layout() const { return layout; }
    // Turns the shown palette's page (after the last, the first again): its buttons slide out
    // along the strip and the next page's slide in.
    void TurnPage();
    // The page a palette shows (0 the colours, 1 the patterns, 2 the stickers).
    int Page(int palette) const { return page[palette]; }

  private:
    void Arrange();
    // The report's "coloringLayout", "coloringPageView" (x y w h) and "coloringControls"
    // (each control's name, middle and size: "name x y w h"), in window pixels from the lower
    // left.
    void Publish(const engine::Rect& pagePixels, float scale) const;
    glm::vec2 PageSize() const;
    // The palette the tool bar shows: 0 the colours, 1 the patterns, 2 the stickers.
    int ShownPalette() const;
    int Pages(int palette) const;
    const std::vector<engine::GameObject*>* Buttons(int palette) const;
    const std::vector<Box>* Boxes(int palette) const;
    // Places the palettes' buttons of their pages (during a turn, the two pages sliding) and
    // shows the pager where the shown palette has pages.
    void ShowPages();
    int page[3] = {0, 0, 0}, turnedFrom = 0, turning = -1;
    float turned = 0;  // seconds into the turn
    ColoringScreenLayout layout;
    glm::vec2 arrangedCanvas{0, 0}, arrangedPage{0, 0};
    glm::ivec2 arrangedScreen{0, 0};
    size_t arrangedButtons = 0;
};

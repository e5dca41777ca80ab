#include "app/coloring_screen_ui.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/coloring_screen_layout.h"
#include "app/scene_kit.h"
#include "app/start_over_dialog.h"
#include "coloringbook/color_pick_gfx.h"
#include "coloringbook/scale_image_to_page.h"
#include "coloringbook/screenshot.h"
#include "coloringbook/tool_bar.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "shell/press_feedback.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/ui_controllers/click_controllers.h"

using engine::Color;
using glm::vec2;

namespace {

std::string ColoringArt(const std::string& name) {
    return "art/coloring/" + name + ".png";
}

// The brushes of the tool bar, top to bottom, with their icons.
struct Tool {
    const char* brush;
    const char* icon;
};
constexpr Tool kTools[] = {
    {"crayon", "Tool_Crayon"},        {"marker", "Tool_Marker"},
    {"paint", "Tool_PaintBrush"},     {"pattern", "Tool_PatternBrush"},
    {"sparkle", "Tool_GlitterBrush"}, {"rainbow", "Tool_RainbowBrush"},
    {"fill", "Tool_Bucket"},          {"sticker", "Tool_Sticker"},
    {"eraser", "Tool_Eraser"},
};

// Bright colours a child likes, black among them, the box's warm red first.
const std::vector<Color> kPalette = {
    {0xf0 / 255.0f, 0x60 / 255.0f, 0x5d / 255.0f, 1},
    {1.00f, 0.45f, 0.10f, 1},
    {1.00f, 0.80f, 0.10f, 1},
    {1.00f, 0.95f, 0.45f, 1},
    {0.55f, 0.83f, 0.20f, 1},
    {0.10f, 0.62f, 0.27f, 1},
    {0.20f, 0.80f, 0.75f, 1},
    {0.35f, 0.75f, 0.98f, 1},
    {0.13f, 0.38f, 0.85f, 1},
    {0.18f, 0.18f, 0.55f, 1},
    {0.55f, 0.30f, 0.80f, 1},
    {0.80f, 0.55f, 0.95f, 1},
    {1.00f, 0.45f, 0.70f, 1},
    {0.95f, 0.20f, 0.50f, 1},
    {1.00f, 0.75f, 0.65f, 1},
    {0.85f, 0.60f, 0.40f, 1},
    {0.55f, 0.33f, 0.16f, 1},
    {0.60f, 0.60f, 0.62f, 1},
    {1.00f, 1.00f, 1.00f, 1},
    {0.00f, 0.00f, 0.00f, 1},
};

// The palette's button of the colour the line starts with (chosen on the command line or the
// default); none when it is not in the palette, and the line keeps it.
int StartColourIndex(const Tintwork::Tools::LineConfig& line) {
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == line.color.Color()) return static_cast<int>(i);
    return -1;
}

const char* const kPatterns[] = {"Pattern_Dots",  "Pattern_Stripes", "Pattern_Hearts",
                                 "Pattern_Stars", "Pattern_Glitter", "Pattern_Rainbow"};
// The stickers: the shapes a child asks for first, then the menu's characters.
const char* const kStickers[] = {"Sticker_Star",        "Sticker_Heart",   "Sticker_Flower",
                                 "Sticker_UnicornHead", "Sticker_Rainbow", "Sticker_Smiley",
                                 "Sticker_Zimmi",       "Sticker_Tavro",   "Sticker_LilSis",
                                 "Sticker_Snuffin",     "Sticker_Fennick"};

const Color kSide{0.91f, 0.88f, 0.97f, 1.0f};  // the lilac around the page

// A child that covers its parent's rectangle but `inset` of it on each side (a fraction).
void Stretch(engine::RectTransform* rect, float inset) {
    rect->SetAnchors({inset, inset}, {1 - inset, 1 - inset});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// Settles the tool the screen opens with once the brush buttons have woken (and put back the
// brush chosen last time): the command line's --brush wins for its run, without changing what
// is remembered; a remembered eraser gives way to the crayon, since a child's first strokes on
// a fresh page must show; the tool bar's highlight and the brush toggles show the brush the line
// paints with. Its object comes before the tool bar's, so this runs before the bar sets up its
// tool (palettes and colour).
class StartTool : public engine::Component {
  public:
    struct Entry {
        std::string brush;
        engine::RawImage* glow = nullptr;
        engine::Toggle* toggle = nullptr;
    };
    ColoringBrushes* brushes = nullptr;
    ToolBarShift* bar = nullptr;
    std::vector<Entry> tools;

    void Start() override {
        if (!brushes || !brushes->line) return;
        const auto eraser = brushes->brushes.find("eraser");
        if (!CommandLineBrush().empty())
            brushes->Select(CommandLineBrush());
        else if (eraser != brushes->brushes.end() && brushes->line->brush == eraser->second)
            brushes->Select(ColoringBrushes::kDefaultBrush);
        for (const Entry& e : tools) {
            auto found = brushes->brushes.find(e.brush);
            if (found == brushes->brushes.end() || found->second != brushes->line->brush) continue;
            brushes->Select(e.brush);
            if (e.toggle) e.toggle->SetIsOn(true);
            // The tool bar shows the palette of that tool (the patterns, the stickers) and
            // hands the line its picture.
            if (bar) {
                bar->currentTool = nullptr;  // lit at once, with nothing to fade from
                bar->SetTool(e.glow);
            }
        }
    }
};

void Dip(engine::GameObject* object, const char* sound) {
    object->AddComponent<PressFeedback>()->soundName = sound;
}

engine::Button* PictureButton(const std::string& name, engine::Transform* parent,
                              const std::string& art, vec2 anchor, vec2 position, vec2 size,
                              std::function<void()> onClick, const char* sound = "ButtonTap") {
    engine::Button* button = scenekit::MakeButton(name, parent, "", Color::White(), anchor,
                                                  position, size, std::move(onClick));
    auto* image = button->GetComponent<engine::UIImage>();
    image->sprite = scenekit::UIPicture(art);
    image->preserveAspect = true;
    Dip(button->gameObject(), sound);
    return button;
}

// One palette button: the highlight frame (the button itself), the swatch, and the frame's
// decoration or the pattern. The screen's layout gives it its place and size; its pictures
// follow its size.
engine::ObjectTemplate SwatchTemplate(const std::string& name, bool colour) {
    auto count = std::make_shared<int>(0);
    return {
        name, [=](engine::GameObject& root) {
            const int i = (*count)++;
            root.name =
                name + std::to_string(i);  // "ColorButton0", "PatternButton5": each its own name
            // The palette makes its buttons as children; a UI rectangle replaces the plain
            // transform while the new object stands alone.
            engine::Transform* parent = root.transform()->Parent();
            root.transform()->SetParent(nullptr, false);
            auto* rect = root.ReplaceTransform<engine::RectTransform>();
            rect->SetParent(parent, false);
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(
                {ColoringScreenLayout::kMinControl, ColoringScreenLayout::kMinControl});
            auto* frame = root.AddComponent<engine::UIImage>();
            frame->sprite = scenekit::UIPicture(ColoringArt("PaletteFrame_selected"));
            root.AddComponent<engine::Button>();
            root.AddComponent<engine::AudioSource>();
            if (colour) {
                root.AddComponent<Tintwork::UIControllers::ChangeColorOnClickController>();
                root.AddComponent<ColorButton>();
            } else {
                root.AddComponent<Tintwork::UIControllers::ChangeLineTextureOnClickController>();
                root.AddComponent<TextureButton>();
            }
            Dip(&root, "");  // the button plays its own pitch of the palette click
            engine::UIImage* swatch = scenekit::MakeImage(
                "Swatch", root.transform(),
                colour ? nullptr : scenekit::UIPicture(ColoringArt("PaletteFrame")), Color::White(),
                {0.5f, 0.5f}, {0, 0}, {0, 0});
            Stretch(swatch->rectTransform(), 0.1f);
            engine::UIImage* inside = scenekit::MakeImage(
                colour ? "Decoration" : "Pattern", swatch->transform(),
                colour ? scenekit::UIPicture(ColoringArt("PaletteFrame_black")) : nullptr,
                Color::White(), {0.5f, 0.5f}, {0, 0}, {0, 0});
            Stretch(inside->rectTransform(), colour ? 0.0f : 0.1f);
            inside->preserveAspect = true;
        }};
}

}  // namespace

void PageButtonIcon::Start() {
    if (canvas)
        canvas->OnPageChange.Add([this](Tintwork::Canvas::Configs::IPageConfig*) { Refresh(); },
                                 this);
    Refresh();
}

void PageButtonIcon::LateUpdate() {
    const bool failing = canvas && !canvas->SaveProblem().empty();
    if (saveProblemSign && saveProblemSign->activeSelf() != failing)
        saveProblemSign->SetActive(failing);
}

void PageButtonIcon::OnDestroy() {
    if (canvas) canvas->OnPageChange.RemoveOwner(this);
}

void PageButtonIcon::Refresh() {
    if (!image) return;
    std::shared_ptr<Tintwork::Canvas::Configs::IPageConfig> page =
        canvas ? canvas->PageConfig() : nullptr;
    if (!page) page = Tintwork::Canvas::AppData::SelectedPageConfig();
    if (!page && canvas) page = canvas->startPageConfig;
    Tintwork::Canvas::Configs::TexturePtr icon;
    if (page && Tintwork::Canvas::Configs::Extensions::HasUserOrDefaultIcon(page.get(), icon))
        image->texture = icon;
}

ColoringScreenUI BuildColoringScreenUI(engine::Scene& scene,
                                       Tintwork::Controllers::CanvasController* canvas,
                                       engine::Camera* canvasCamera, ColoringBrushes* brushes,
                                       PageViewFit* view) {
    ColoringScreenUI ui;
    engine::Canvas* overlay =
        scenekit::MakeOverlayCanvas(scene, "ColoringUI", 10, ColoringScreenLayout::kMinControl);
    engine::Transform* root = overlay->transform();
    Tintwork::Tools::LineConfig* line = brushes->line;
    // Every control is made here and placed by the arranger, which runs first (before the tool
    // bar places its palettes) and again whenever the window changes shape. The page's area
    // is known before the canvas camera starts, so the first frame frames it there.
    auto* arranger =
        scene.CreateGameObject("ColoringScreenLayout")->AddComponent<ColoringScreenArranger>();
    arranger->overlay = overlay;
    arranger->canvas = canvas;
    arranger->view = view;
    if (view)
        view->FrameIn(ColoringScreenArranger::PagePixels(
            *overlay, ColoringScreenArranger::Current(*overlay, {4, 3})));

    // The strips the controls stand on; the page is framed between them.
    arranger->toolBack =
        scenekit::MakeImage("ToolBarBack", root, nullptr, kSide, {0, 0}, {0, 0}, {0, 0})
            ->rectTransform();
    arranger->paintBack =
        scenekit::MakeImage("PaintStripBack", root, nullptr, kSide, {0, 0}, {0, 0}, {0, 0})
            ->rectTransform();

    // The palettes, the colour one in view at start.
    engine::RectTransform* colours =
        scenekit::MakeRect("ColorSwatchMask", root, {0, 0}, {0, 0}, {0, 0});
    auto* colourPalette = colours->gameObject()->AddComponent<ColorButtonPopulate>();
    colourPalette->colors = kPalette;
    colourPalette->colorTemplate = SwatchTemplate("ColorButton", true);
    colourPalette->lineConfig = line;
    colourPalette->defaultColorIndex = StartColourIndex(*line);
    const auto click = engine::AudioClip::Load("sounds/PaletteClick.ogg");
    colourPalette->selectClip = click;

    engine::RectTransform* patterns =
        scenekit::MakeRect("TextureSwatchMask", root, {0, 0}, {0, 0}, {0, 0});
    auto* patternPalette = patterns->gameObject()->AddComponent<TextureButtonPopulate>();
    for (const char* p : kPatterns) {
        auto sprite = scenekit::UIPicture("art/patterns/" + std::string(p) + ".png");
        // The pattern tool tiles its picture over the page: without repeat every stamp would
        // take the colour of the picture's edge.
        if (sprite && sprite->texture) sprite->texture->wrapMode = engine::WrapMode::Repeat;
        patternPalette->textures.push_back(sprite);
    }
    patternPalette->textureTemplate = SwatchTemplate("PatternButton", false);
    patternPalette->lineConfig = line;
    patternPalette->defaultTextureIndex = 0;
    patternPalette->selectClip = click;
    arranger->colours = colourPalette;
    arranger->patterns = patternPalette;
    arranger->colourPanel = colours;
    arranger->patternPanel = patterns;

    // The stickers, in the patterns' place while the sticker tool is chosen.
    engine::RectTransform* stickers =
        scenekit::MakeRect("StickerSwatchMask", root, {0, 0}, {0, 0}, {0, 0});
    auto* stickerPalette = stickers->gameObject()->AddComponent<TextureButtonPopulate>();
    for (const char* name : kStickers)
        stickerPalette->textures.push_back(
            scenekit::UIPicture("art/stickers/" + std::string(name) + ".png"));
    stickerPalette->textureTemplate = SwatchTemplate("StickerButton", false);
    stickerPalette->lineConfig = line;
    stickerPalette->defaultTextureIndex = 0;
    stickerPalette->applyDefault = false;  // the patterns' picture is the line's at start
    stickerPalette->selectClip = click;
    arranger->stickers = stickerPalette;
    arranger->stickerPanel = stickers;

    // On a phone a long palette shows a page at a time: the arrow slides the next page in.
    arranger->pager = PictureButton(
                          "PalettePager", root, ColoringArt("Button_NextColours"), {0, 0}, {0, 0},
                          {0, 0}, [arranger] { arranger->TurnPage(); }, "ButtonTap")
                          ->GetComponent<engine::RectTransform>();
    arranger->pager->gameObject()->SetActive(false);

    // The tool bar: each tool's highlight glows behind its icon.
    auto* startTool = scene.CreateGameObject("StartTool")->AddComponent<StartTool>();
    startTool->brushes = brushes;
    engine::GameObject* barObject = scene.CreateGameObject("ToolBar");
    auto* bar = barObject->AddComponent<ToolBarShift>();
    bar->lineConfig = line;
    bar->colorSwatchMask = colours;
    bar->textureSwatchMask = patterns;
    bar->stickerSwatchMask = stickers;
    bar->patternPalette = patternPalette;
    bar->stickerPalette = stickerPalette;
    ui.toolBar = bar;
    arranger->toolBar = bar;
    startTool->bar = bar;
    // The group covers the canvas, so that its tools are placed in the canvas's coordinates.
    engine::RectTransform* groupRect = scenekit::MakeRect("Tools", root, {0, 0}, {0, 0}, {0, 0});
    Stretch(groupRect, 0);
    auto* group = groupRect->gameObject()->AddComponent<engine::ToggleGroup>();
    const float inset = 0.5f * (1 - 1 / ColoringScreenArranger::kToolGlow);
    for (const Tool& tool : kTools) {
        auto found = brushes->brushes.find(tool.brush);
        if (found == brushes->brushes.end()) continue;
        const std::string brushName = tool.brush;
        engine::RectTransform* slot = scenekit::MakeRect(
            std::string("Tool_") + tool.brush, group->transform(), {0, 0}, {0, 0}, {0, 0});
        auto* glow = slot->gameObject()->AddComponent<engine::RawImage>();
        glow->raycastTarget = false;  // it reaches a little beyond its button
        if (auto sprite = scenekit::UIPicture(ColoringArt("PaletteFrame_selected")))
            glow->texture = sprite->texture;
        // A pattern tool's highlight carries "Pattern" in its name: the tool bar shows the patterns
        // for it.
        slot->gameObject()->name = brushName == "pattern"   ? "Tool_PatternBrush"
                                   : brushName == "sticker" ? "Tool_StickerBrush"
                                                            : "Tool_" + brushName;
        bar->tools.push_back(glow);
        arranger->tools.push_back(slot);
        engine::Button* button =
            PictureButton(brushName, slot, ColoringArt(tool.icon), {0.5f, 0.5f}, {0, 0}, {0, 0},
                          [bar, glow, brushes, brushName] {
                              brushes->Select(brushName);
                              bar->SetTool(glow);
                          });
        Stretch(button->GetComponent<engine::RectTransform>(), inset);
        auto* toggle = button->gameObject()->AddComponent<engine::Toggle>();
        toggle->transition = engine::Selectable::Transition::None;
        toggle->SetGroup(group);
        auto* choose = button->gameObject()
                           ->AddComponent<Tintwork::UIControllers::ChangeBrushOnClickController>();
        choose->lineConfig = line;
        choose->brush = found->second;
        if (brushName == brushes->Current()) bar->currentTool = glow;
        startTool->tools.push_back({brushName, glow, toggle});
    }

    // Home, the page button, undo and redo, the capture and full-screen buttons (the new sheet
    // comes with its question, below).
    arranger->home =
        PictureButton("Home", root, "art/ui/Button_Home.png", {0, 0}, {0, 0}, {0, 0}, [] {
            engine::SceneManager::LoadScene(0);
        })->GetComponent<engine::RectTransform>();
    engine::Button* undo =
        PictureButton("Undo", root, ColoringArt("Button_Undo"), {0, 0}, {0, 0}, {0, 0}, [] {});
    undo->gameObject()
        ->AddComponent<Tintwork::UIControllers::UndoActiveButtonController>()
        ->canvas = canvas;
    engine::Button* redo =
        PictureButton("Redo", root, ColoringArt("Button_Redo"), {0, 0}, {0, 0}, {0, 0}, [] {});
    redo->gameObject()
        ->AddComponent<Tintwork::UIControllers::RedoActiveButtonController>()
        ->canvas = canvas;
    for (auto* b : {undo, redo}) b->colors.disabledColor = Color{0.55f, 0.55f, 0.55f, 0.45f};
    arranger->undo = undo->GetComponent<engine::RectTransform>();
    arranger->redo = redo->GetComponent<engine::RectTransform>();

    // The three brush sizes: a dot of the size on a round pad; a soft ring shows the chosen one.
    auto* size = scene.CreateGameObject("BrushSize")->AddComponent<ChangeBrushSize>();
    size->lineConfig = line;
    auto* sizePick = scene.CreateGameObject("BrushSizePick")->AddComponent<ColorPickGFX>();
    const float scales[] = {0.5f, 1.0f, 2.0f};
    const float dots[] = {0.28f, 0.42f, 0.6f};  // of the pad
    for (int i = 0; i < 3; ++i) {
        const float s = scales[i];
        engine::Button* ring = scenekit::MakeButton(
            "Size" + std::to_string(i), root, "", Color{1, 1, 1, 0}, {0, 0}, {0, 0}, {0, 0}, [] {});
        engine::GameObject* button = ring->gameObject();
        ring->GetComponent<engine::UIImage>()->sprite =
            scenekit::UIPicture(ColoringArt("PaletteFrame_selected"));
        ring->transition =
            engine::Selectable::Transition::None;  // the ring's alpha is the highlight
        ring->onClick.Add([size, sizePick, button, s] {
            size->SetBrushScale(s);
            sizePick->SetButton(button);
        });
        engine::UIImage* pad = scenekit::MakeImage("Pad", button->transform(),
                                                   scenekit::UIPicture(ColoringArt("PaletteFrame")),
                                                   Color::White(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        Stretch(pad->rectTransform(), 0.1f);
        pad->raycastTarget = false;
        engine::UIImage* dot = scenekit::MakeImage(
            "Dot", button->transform(), scenekit::UIPicture(ColoringArt("Brush_SoftDab")),
            Color{0.29f, 0.21f, 0.34f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Stretch(dot->rectTransform(), 0.5f * (1 - dots[i]));
        dot->raycastTarget = false;
        if (s == line->scale) sizePick->defaultColor = button;
        Dip(button, "KeyTap");
        arranger->sizes.push_back(ring->GetComponent<engine::RectTransform>());
    }
    engine::Button* full = PictureButton("FullScreen", root, ColoringArt("Button_FullScreen"),
                                         {0, 0}, {0, 0}, {0, 0}, [] {});
    full->gameObject()->AddComponent<Tintwork::UIControllers::FullScreenButtonController>();
    arranger->fullScreen = full->GetComponent<engine::RectTransform>();

    // Back to the page picker, shown by the page's own little picture.
    engine::RectTransform* pagesRect = scenekit::MakeRect("Pages", root, {0, 0}, {0, 0}, {0, 0});
    auto* pagesIcon = pagesRect->gameObject()->AddComponent<engine::RawImage>();
    pagesIcon->preserveAspect = true;  // a portrait page's picture keeps its shape
    auto* pagesPicture = pagesRect->gameObject()->AddComponent<PageButtonIcon>();
    pagesPicture->canvas = canvas;
    pagesPicture->image = pagesIcon;
    pagesPicture->Refresh();  // in the first frame already
    // The sign of a save that failed: a soft amber dot with a white heart of its own on the
    // button's top right corner, taking no taps.
    engine::UIImage* sign = scenekit::MakeImage(
        "SaveProblemSign", pagesRect, scenekit::UIPicture(ColoringArt("Brush_SoftDab")),
        Color{0.96f, 0.69f, 0.25f, 1}, {1, 1}, {-4, -4}, {34, 34});
    sign->raycastTarget = false;
    engine::UIImage* signHeart =
        scenekit::MakeImage("SaveProblemSignCentre", sign->transform(),
                            scenekit::UIPicture(ColoringArt("Brush_SoftDab")), Color::White(),
                            {0.5f, 0.5f}, {0, 0}, {10, 10});
    signHeart->raycastTarget = false;
    sign->gameObject()->SetActive(false);
    pagesPicture->saveProblemSign = sign->gameObject();
    pagesRect->gameObject()->AddComponent<engine::Button>();
    pagesRect->gameObject()
        ->AddComponent<Tintwork::UIControllers::OpenSceneOnClickController>()
        ->sceneName = "PagePicker";
    Dip(pagesRect->gameObject(), "ButtonTap");
    arranger->pages = pagesRect;

    // The capture: a camera of its own that frames the page as the canvas camera does and
    // renders only when asked, the button and the flash.
    engine::GameObject* captureObject = scene.CreateGameObject("CaptureCamera");
    captureObject->transform()->SetPosition({0, 0, -500});
    auto* captureCamera = captureObject->AddComponent<engine::Camera>();
    captureCamera->farClipPlane = 1000.0f;
    captureCamera->backgroundColor = Color::White();
    captureCamera->SetEnabled(false);
    auto* mirror = captureObject->AddComponent<ScaleImageToPage>();
    mirror->canvasController = canvas;
    mirror->canvasCamera = canvasCamera;
    engine::Button* capture = PictureButton(
        "Capture", root, ColoringArt("Button_Capture"), {0, 0}, {0, 0}, {0, 0}, [] {},
        "CameraClick");
    capture->colors.disabledColor = Color{0.55f, 0.55f, 0.55f, 0.45f};
    arranger->capture = capture->GetComponent<engine::RectTransform>();
    engine::UIImage* flash =
        scenekit::MakeImage("Flash", root, scenekit::UIPicture(ColoringArt("FlashOverlay")),
                            Color::White(), {0.5f, 0.5f}, {0, 0}, {900, 900});
    flash->raycastTarget = false;
    auto* shot = scene.CreateGameObject("Screenshot")->AddComponent<Screenshot>();
    shot->mainCamera = captureCamera;
    shot->canvasController = canvas;
    shot->flashComponent = flash->gameObject();
    shot->screenShotBtn = capture;
    ui.screenshot = shot;

    // Start over: the new-sheet button after undo and redo, and its question over everything.
    StartOverDialog* startOver = MakeStartOverDialog(root, canvas);
    arranger->newSheet = startOver->button;
    ui.startOver = startOver;
    return ui;
}

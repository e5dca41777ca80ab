/*
 * Builds the coloring scene's painting input and keeps its brush set, current line settings and
 * published counts in step. ConfigureBrushStart checks the command line and stores the choice in
 * the AppState, where AddColoringInput reads it, so a choice made after the scene is built does
 * not reach that scene. AddColoringInput then wires raycaster, line settings, input controller and
 * canvas together around one ColoringBrushes component. From there Update turns keys into brush
 * changes, undo and redo, and LateUpdate reports what was painted. The run's stroke total also
 * lives in the AppState, so it outlasts a single coloring screen.
 */
#include "app/coloring_brushes.h"

#include <cstdio>
#include <optional>

#include "app/app_state.h"
#include "app/command_line.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/resources.h"
#include "engine/storage/checksum.h"
#include "engine/storage/paths.h"
#include "engine/ui/event_system.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/canvas_stroke_target.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/controllers/tintwork_input_module.h"
#include "tintwork/tools/brush_loader.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/tintwork_raycaster.h"

namespace {

// What the command line chose for the coloring scene's start.
AppState::BrushStartChoice& Choice() {
    return AppState::Current().brushStart;
}

// The first colour of the box: the app's warm red.
constexpr engine::Color kDefaultColour{0xf0 / 255.0f, 0x60 / 255.0f, 0x5d / 255.0f, 1};
constexpr const char* kDefaultPattern = "art/patterns/Pattern_Stars.png";

std::filesystem::path BrushFolder() {
    return engine::Paths::DataFolder() / "brushes";
}

}  // namespace

ColoringBrushes::ColoringBrushes() = default;
// Defined here because the header only forward-declares CanvasStrokeTarget, and the unique_ptr
// that owns one needs the complete type to delete it.
ColoringBrushes::~ColoringBrushes() = default;

// Also returns false while no line settings are attached. The line shares ownership of the brush
// with the set, and `current` changes together with it.
bool ColoringBrushes::Select(const std::string& name) {
    auto it = brushes.find(name);
    if (it == brushes.end() || !line) return false;
    line->brush = it->second;
    current = name;
    return true;
}

void ColoringBrushes::Update() {
    using engine::Input;
    using engine::KeyCode;
    int index = 0;
    for (const auto& [name, brush] : brushes) {
        // The map iterates in name order, so key 3 means index 2, the third name alphabetically.
        // Brushes past the ninth have no key. Adding a brush file can shift which key picks which
        // brush.
        if (index < 9 &&
            Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + index)))
            Select(name);
        ++index;
    }
    // A non-empty ContextByLineId means a stroke is under way, and history must not change beneath
    // it. Brush keys above are handled before this test, so they work even then.
    if (!canvas || (input && !input->ContextByLineId.empty())) return;
    if (Input::GetKeyDown(KeyCode::Z)) canvas->Undo();
    if (Input::GetKeyDown(KeyCode::Y)) canvas->Redo();
}

void ColoringBrushes::OnEnable() {
    // Registered with `this` as owner so that OnDisable can remove exactly this callback;
    // otherwise it would stay registered with a pointer to a disabled or destroyed component.
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().Add([this] { LateUpdate(); }, this);
}

void ColoringBrushes::OnDisable() {
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().RemoveOwner(this);
}

// Brushes are matched by pointer, not by name, and a brush from outside the set leaves `current`
// as it was. Testing current.empty() first keeps brushes[current] from inserting an entry under an
// empty name.
void ColoringBrushes::LateUpdate() {
    // A tool button may have set the brush itself (or brought back the one chosen last time).
    if (line && line->brush && (current.empty() || brushes[current] != line->brush))
        for (const auto& [name, brush] : brushes)
            if (brush == line->brush) current = name;
    if (line) {
        const engine::Color c = line->color.Color();
        char hex[8];
        // The buffer holds '#', six digits and the terminating zero, which fits components from 0
        // to 1. Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, printed as 80.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>(c.r * 255.0f + 0.5f),
                      static_cast<unsigned>(c.g * 255.0f + 0.5f),
                      static_cast<unsigned>(c.b * 255.0f + 0.5f));
        engine::Report::Publish("lineColor", std::string(hex));
    }
    if (!input) return;
    const Tintwork::Tools::BrushState& state = Tintwork::Tools::GetBrushState();
    engine::Report::Publish("strokes", input->strokesEnded);
    // The strokes ended on all coloring screens of the run.
    int& inRun = AppState::Current().strokesInRun;
    // Only the strokes since the last call are added: with 5 ended and 3 already counted, the run
    // gains 2. A repeated call adds 0, which is why the extra call on quitting cannot count a
    // stroke twice.
    inRun += input->strokesEnded - strokesCounted;
    strokesCounted = input->strokesEnded;
    engine::Report::Publish("strokesInRun", inRun);
    engine::Report::Publish("dots", input->dotsMade);
    engine::Report::Publish("fills", static_cast<double>(state.fillsMade));
    engine::Report::Publish("stampsDrawn", static_cast<double>(state.stampsDrawn));
    engine::Report::Publish("brush", current);
}

Tintwork::Canvas::Journal::JournalPlayer::Resolver ColoringBrushes::JournalResolver() const {
    Tintwork::Canvas::Journal::JournalPlayer::Resolver r;
    engine::Ref<const ColoringBrushes> self(this);
    // The resolver may be kept longer than this component, so the reference is tested at each
    // call. A missing component and an unknown name both give null.
    r.brush = [self](const std::string& name) -> std::shared_ptr<Tintwork::Tools::Brush> {
        if (!self) return nullptr;
        auto it = self->brushes.find(name);
        return it == self->brushes.end() ? nullptr : it->second;
    };
    r.texture = [](const std::string& path) { return engine::Resources::LoadTexture(path); };
    return r;
}

uint32_t PaintingCrc(const Tintwork::Controllers::CanvasController& canvas) {
    auto* back = canvas.BackLayer();
    // Without a back layer or its render texture the result is 0, so a 0 does not describe any
    // painted content.
    if (!back || !back->RenderTexture) return 0;
    return engine::Crc32(Tintwork::Utils::TextureUtil::ToRaw(back->RenderTexture->GetImage()));
}

ColoringBrushes* AddColoringInput(engine::Scene& scene,
                                  Tintwork::Controllers::CanvasController* canvas,
                                  engine::GameObject* cameraObject) {
    engine::GameObject* events = scene.CreateGameObject("EventSystem");
    events->AddComponent<Tintwork::Controllers::TintworkInputModule>();
    events->AddComponent<engine::EventSystem>();

    auto* raycaster = cameraObject->AddComponent<Tintwork::Utils::TintworkRaycaster>();
    raycaster->canvasController = canvas;
    auto* line = cameraObject->AddComponent<Tintwork::Tools::LineConfig>();
    auto* input = cameraObject->AddComponent<Tintwork::Controllers::PhysicsTargetInputController>();
    auto* tool = scene.CreateGameObject("PaintingTool")->AddComponent<ColoringBrushes>();
    tool->brushes = Tintwork::Tools::BrushLoader::LoadFolder(BrushFolder());
    tool->line = line;
    tool->canvas = canvas;
    tool->input = input;
    tool->strokeTarget = std::make_unique<Tintwork::Controllers::CanvasStrokeTarget>(canvas);
    // The controller gets a plain pointer while the tool owns the target, so the tool must live as
    // long as the controller uses it.
    input->canvas = tool->strokeTarget.get();
    // Every stroke goes into the page's journal; a page that opens with one gets its undo
    // history back from it.
    input->observer = &canvas->Recorder();
    engine::Ref<ColoringBrushes> toolRef(tool);
    canvas->historyRebuilder = [toolRef](Tintwork::Controllers::CanvasController& c,
                                         const Tintwork::Canvas::Journal::PageJournal& journal)
        -> std::unique_ptr<Tintwork::Canvas::Journal::JournalPlayer> {
        // The rebuilder is stored in the canvas and may run after the tool is gone; it then
        // returns no player.
        if (!toolRef || !toolRef->input) return nullptr;
        return std::make_unique<Tintwork::Canvas::Journal::JournalPlayer>(
            c, *toolRef->input, journal, toolRef->JournalResolver());
    };
    // Headless runs (tests, bots) repeat frame for frame: the history is played at once there.
    if (const engine::Application* app = engine::Application::Instance();
        app && app->Config().headless)
        canvas->rebuildBudgetSeconds = 0;

    const AppState::BrushStartChoice& choice = Choice();
    line->color.SetColor(choice.color.value_or(kDefaultColour));
    line->texture = engine::Resources::LoadTexture(kDefaultPattern);
    // Repeat lets the pattern tile when it is sampled beyond the image's edges.
    if (line->texture) line->texture->wrapMode = engine::WrapMode::Repeat;
    const std::string wanted =
        choice.brush.empty() ? std::string(ColoringBrushes::kDefaultBrush) : choice.brush;
    // A failed Select changes nothing, so the first brush by name steps in. With an empty set
    // there is no fallback and no warning, and Current() stays empty.
    if (!tool->Select(wanted) && !tool->brushes.empty()) {
        tool->Select(tool->brushes.begin()->first);
        engine::Log::Warning("Brushes: the brush " + wanted + " is missing; the set starts with " +
                             tool->Current());
    }
    return tool;
}

const std::string& CommandLineBrush() {
    return Choice().brush;
}

std::string BrushNames() {
    engine::LogCapture quiet;  // a broken file is reported when the scene loads the set
    std::string names;
    // The separator goes before every name but the first: "crayon", then "crayon, eraser".
    for (const auto& [name, brush] : Tintwork::Tools::BrushLoader::LoadFolder(BrushFolder()))
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Flags that were not given leave the stored choice untouched. The brush is stored before the
// colour is checked, so a false caused by the colour still leaves the new brush in place.
bool ConfigureBrushStart(const CommandLine& commandLine, std::string& error) {
    AppState::BrushStartChoice& choice = Choice();
    if (!commandLine.brush.empty()) {
        engine::LogCapture quiet;
        const auto brushes = Tintwork::Tools::BrushLoader::LoadFolder(BrushFolder());
        if (!brushes.count(commandLine.brush)) {
            error = "joyburrow: unknown brush \"" + commandLine.brush +
                    "\" (the brushes are: " + BrushNames() + ")";
            return false;
        }
        choice.brush = commandLine.brush;
    }
    if (!commandLine.color.empty()) {
        engine::Color c;
        const std::string& text = commandLine.color;
        // Only the length and the leading '#' are tested here, so "f0605d" and "#f0605d" both
        // pass; the digits themselves are left to TryParseHex.
        const bool sixDigits = text.size() == 6 || (text.size() == 7 && text[0] == '#');
        if (!sixDigits || !engine::Color::TryParseHex(text, c)) {
            error = "joyburrow: --color needs RRGGBB (six hex digits, for example f0605d), not \"" +
                    text + "\"";
            return false;
        }
        choice.color = c;
    }
    return true;
}

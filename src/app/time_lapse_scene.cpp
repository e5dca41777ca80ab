/*
 * Replays a page's journal on a canvas as a short film and offers the result as an animated WebP.
 * BuildTimeLapseScene wires the canvas, brushes, buttons and progress bar to a TimeLapse, and
 * TimeLapseArranger lays them out for the window. Play sets the pace, Update feeds the due journal
 * steps to the player and takes frames at a fixed rate, and End closes the encoder and compares
 * the canvas with the saved work. The encoder finishes later on its own, so Update keeps checking
 * it before the keep button appears. The encoder outlives a replay, so the film is made once per
 * visit.
 */
#include "app/time_lapse_scene.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/coloring_screen_ui.h"
#include "app/page_content.h"
#include "app/page_picker_scene.h"
#include "app/scene_kit.h"
#include "coloringbook/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/webp_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/services/gallery.h"
#include "engine/services/screen.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/audio_manager.h"
#include "shell/press_feedback.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/journal/journal_player.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/tintwork_raycaster.h"

using engine::Color;
using glm::vec2;
using Tintwork::Controllers::CanvasController;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

// Used both as the camera's background and for the side panels, so the page's area shows no border
// against them.
const Color kSide{0.91f, 0.88f, 0.97f, 1.0f};

}  // namespace

TimeLapse::TimeLapse() = default;
TimeLapse::~TimeLapse() = default;

bool TimeLapse::Playing() const {
    return player && !finished;
}

// Called every frame after the end, so it acts only on a button whose state differs; otherwise the
// pop would restart each time. Again needs a journal that has played, keep also a finished,
// non-empty film that was not kept yet.
void TimeLapse::ShowButtons(bool show) {
    for (engine::Button* b : {again.Get(), keep.Get()}) {
        if (!b) continue;
        const bool on =
            show && playable &&
            (b != keep.Get() || (encoder && encoder->Done() && !encoder->Bytes().empty() && !kept));
        if (b->gameObject()->activeSelf() == on) continue;
        b->gameObject()->SetActive(on);
        if (on) {
            b->transform()->SetLocalScale({0.2f, 0.2f, 1});
            engine::DOScale(b->transform(), 1.0f, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
    }
}

void TimeLapse::Start() {
    ShowButtons(false);
    Play();
}

void TimeLapse::OnDestroy() {
    player.reset();
    encoder.reset();  // not waited for: the frames not encoded yet are dropped
}

void TimeLapse::Play() {
    // Without these it neither plays nor counts as finished, so Update shows no buttons.
    if (!canvas || !brushes || !brushes->input) return;
    const auto& journal = canvas->OpenedJournal();
    if (!journal) {
        // Nothing to play (no journal, or one that does not lead to the work): the painting
        // as it is, and home.
        engine::Log::Info("Time-lapse: the page has no journal to play");
        // `finished` is set although nothing played: it fills the bar and lets quitWhenDone end
        // the run. `playable` is still false, so neither button shows.
        finished = true;
        ShowButtons(false);
        return;
    }
    player = std::make_unique<Tintwork::Canvas::Journal::JournalPlayer>(
        *canvas, *brushes->input, *journal, brushes->JournalResolver(), camera.Get());
    if (!player->Start()) {
        player.reset();
        finished = true;
        return;
    }
    playable = true;
    const double duration = journal->Duration();
    // The journal's length is squeezed or stretched into kShortest to kLongest seconds, and speed
    // is journal seconds per played second: a journal twice kLongest runs at 2, one of half
    // kShortest at 0.5. An empty duration takes speed 1 to avoid a zero pace.
    playSeconds = std::clamp(duration, kShortest, kLongest);
    speed = duration > 0 ? duration / playSeconds : 1;
    t = 0;
    nextFrame = 0;
    // One below zero, so that the first frame may start at 0 ms.
    lastFrameMs = -1;
    finished = false;
    sinceEnd = 0;
    ShowButtons(false);
    // The moving picture is made on the first playing.
    encoding = !encoder;
    if (encoding) {
        encoder = std::make_unique<TimeLapseEncoder>(journal->width, journal->height);
        Capture(0);  // the blank page, the first frame
        nextFrame = 1.0 / kFrameRate;
    }
    PlaySound("PageTurn");
}

// `at` is in played seconds, not journal time. If Update has taken a frame at 2.0 s (2000 ms) and
// End takes another in the same update, the second starts at 2001.
void TimeLapse::Capture(double at) {
    if (!encoding || !encoder || !canvas) return;
    // Each frame starts after the one before, even two taken in one frame (the last one).
    const int ms = std::max(static_cast<int>(std::lround(at * 1000)), lastFrameMs + 1);
    std::unique_ptr<engine::Image> frame = canvas->ExportResultImage();
    if (!frame) return;
    // A run without a window has no frame rate to keep: it waits for the encoder rather than
    // drop a frame.
    const engine::Application* app = engine::Application::Instance();
    // lastFrameMs moves on only for a frame the encoder took, so the end time set in End counts
    // from a frame that is really in the film.
    if (encoder->Add(std::move(*frame), ms, app && app->Config().headless)) lastFrameMs = ms;
}

void TimeLapse::End() {
    finished = true;
    if (encoding) {
        Capture(t);
        // The last frame stays for 1.5 s: one that starts at 12000 ms lasts until 13500.
        encoder->Finish(lastFrameMs + 1500);
    }
    // The last frame against the saved work, pixel for pixel.
    bool matches = false;
    // A page config without user files, a file that can't be read or a missing back layer counts
    // as no match. The vectors are compared whole, so a different length fails too.
    if (auto* files =
            dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(canvas->PageConfig().get())) {
        const auto work = engine::ReadFileBytes(files->UserChangesFile());
        const auto* back = canvas->BackLayer();
        matches = work && back && back->RenderTexture &&
                  *work == Tintwork::Utils::TextureUtil::ToRaw(back->RenderTexture->GetImage());
    }
    engine::Report::Publish("replaysPlayed", engine::Report::Number("replaysPlayed") + 1);
    engine::Report::Publish("replayMatchesSavedWork", matches ? 1.0 : 0.0);
    engine::Report::Publish("replaySeconds", std::round(t * 100) / 100);
    engine::Log::Info(std::string("Time-lapse: played in ") + std::to_string(t) + " s" +
                      (matches ? ", the saved work exactly" : ", NOT the saved work"));
    PlaySound("DropOff");
    ShowButtons(true);
}

void TimeLapse::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (Playing()) {
        t += dt;
        // Several steps can fall due in one update, so the loop runs until the next one lies
        // ahead; a slow frame delays the drawing but loses no step.
        const double journalTime = t * speed;
        while (!player->Done() && player->NextTime() <= journalTime) player->Next();
        // Taken after the due steps, so the frame shows them. The due time moves on by one period
        // rather than from `t`, which keeps the average rate; after a long update the late frames
        // follow one per update.
        if (encoding && t >= nextFrame) {
            Capture(t);
            nextFrame += 1.0 / kFrameRate;
        }
        if (player->Done()) End();
    } else if (finished) {
        sinceEnd += dt;
        ShowButtons(true);  // the film button once the moving picture is made
        // No encoder counts as made, so a run with nothing to play can quit too.
        const bool made = !encoder || encoder->Done();
        if (quitWhenDone && made && sinceEnd > 1.0f)
            if (engine::Application* app = engine::Application::Instance()) app->Quit(0);
    }
    if (progressFill && progressTrack) {
        const float part = finished ? 1.0f : static_cast<float>(std::min(1.0, t / playSeconds));
        // The fill is never narrower than the track is high: on a 640 x 14 track it starts at 14
        // wide and is 320 at the half.
        progressFill->SetSizeDelta(
            {std::max(progressTrack->sizeDelta().y, progressTrack->sizeDelta().x * part),
             progressTrack->sizeDelta().y});
    }
    if (encoder) engine::Report::Publish("timeLapseFrames", static_cast<double>(encoder->Frames()));
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Home();
}

void TimeLapse::Keep() {
    if (kept || !encoder || !encoder->Done() || encoder->Bytes().empty() || !canvas) return;
    // Set before the write is queued, so a second tap can't save the film twice, and ShowButtons
    // doesn't bring the button back on the next update.
    kept = true;
    const std::string page =
        Tintwork::Canvas::Configs::Extensions::GetName(canvas->PageConfig().get());
    const std::string name = (page.empty() ? std::string("page") : page) + " time-lapse.webp";
    // A copy shared with the job, which may run after the scene and its encoder are gone.
    auto bytes = std::make_shared<std::vector<uint8_t>>(encoder->Bytes());
    engine::BackgroundWriter::WriteWith(
        std::string("gallery/") + Screenshot::kAlbum + "/" + name, [bytes, name] {
            if (!engine::Gallery::SaveImageToAlbum(*bytes, Screenshot::kAlbum, name)) return false;
            engine::Log::Info("Time-lapse: kept as " + name + " (" + std::to_string(bytes->size()) +
                              " bytes)");
            return true;
        });
    engine::Report::Publish("timeLapsesKept", engine::Report::Number("timeLapsesKept") + 1);
    engine::Report::Publish("timeLapseBytes", static_cast<double>(bytes->size()));
    PlaySound("CameraClick");
    if (keep) keep->gameObject()->SetActive(false);
}

void TimeLapse::Home() {
    engine::SceneManager::LoadScene(kPagePickerSceneName);
}

// A reference into the app's state: set it before the scene is built, as BuildTimeLapseScene
// copies the value into the TimeLapse.
bool& TimeLapseStart::QuitWhenPlayed() {
    return AppState::Current().quitAfterReplay;
}

namespace {

// Places the time-lapse's controls for the canvas's shape, again whenever it changes: home in
// a strip on one short side, play-again and keep on the other (left and right in a landscape
// window, above and below in a portrait one); the page between them, the progress bar under it.
class TimeLapseArranger : public engine::Component {
  public:
    static constexpr float kHome = 130, kButton = 150;  // reference pixels
    static constexpr float kMargin = 30, kBar = 14;
    engine::Ref<engine::Canvas> overlay;
    engine::Ref<PageViewFit> view;
    engine::Ref<CanvasController> canvas;
    engine::Ref<engine::RectTransform> home, again, keep, track;
    // The side colour all round the page's area (the camera draws only inside it).
    engine::Ref<engine::RectTransform> sides[4];

    void Start() override { Arrange(); }
    void LateUpdate() override {
        // Sizes are compared every frame, which catches a resized window as well as a page whose
        // size becomes known only after Start.
        if (CanvasSize() != arranged || PageSize() != arrangedPage) Arrange();
    }

  private:
    vec2 arranged{0, 0}, arrangedPage{0, 0};

    // The window in reference pixels: 2880 x 1620 at a scale factor of 1.5 gives 1920 x 1080.
    vec2 CanvasSize() const {
        const float s = overlay ? overlay->scaleFactor() : 1.0f;
        return vec2(static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())) /
               s;
    }
    // Until the page has a config a 4 by 3 shape serves, since Arrange divides by this size.
    vec2 PageSize() const {
        return canvas && canvas->PageConfig() ? vec2(canvas->Size()) : vec2(4, 3);
    }
    // Anchored to the canvas's bottom-left corner, so `centre` is measured from there with y
    // upwards. A missing rect is skipped.
    static void Put(engine::RectTransform* rect, vec2 centre, vec2 size) {
        if (!rect) return;
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
    }

    void Arrange() {
        arranged = CanvasSize();
        arrangedPage = PageSize();
        const vec2 c = arranged;
        const bool portrait = c.y > c.x;
        // 150 + 2 * 30 = 210 for a strip; the bar's band below is 14 + 2 * 30 = 74.
        const float strip = kButton + 2 * kMargin;
        const float bar = kBar + 2 * kMargin;  // the progress bar's band under the page
        engine::Rect area;
        // On 1920 x 1080 home is centred at (105, 985), again at (1815, 645) and keep at (1815,
        // 435), 60 apart. The area starts at (210, 74) and is 1500 x 976, which leaves 30 free
        // above it.
        if (!portrait) {
            Put(home.Get(), {0.5f * strip, c.y - kMargin - 0.5f * kHome}, {kHome, kHome});
            Put(again.Get(), {c.x - 0.5f * strip, 0.5f * c.y + kMargin + 0.5f * kButton},
                {kButton, kButton});
            Put(keep.Get(), {c.x - 0.5f * strip, 0.5f * c.y - kMargin - 0.5f * kButton},
                {kButton, kButton});
            area = {strip, bar, c.x - 2 * strip, c.y - bar - kMargin};
        } else {
            // On 1080 x 1920 home is centred at (95, 1815), again at (435, 105) and keep at (645,
            // 105). The area starts at (30, 284) and is 1020 x 1426, so it ends at 1710, where the
            // top strip begins.
            Put(home.Get(), {kMargin + 0.5f * kHome, c.y - 0.5f * strip}, {kHome, kHome});
            Put(again.Get(), {0.5f * c.x - kMargin - 0.5f * kButton, 0.5f * strip},
                {kButton, kButton});
            Put(keep.Get(), {0.5f * c.x + kMargin + 0.5f * kButton, 0.5f * strip},
                {kButton, kButton});
            area = {kMargin, strip + bar, c.x - 2 * kMargin, c.y - 2 * strip - bar};
        }
        // A window smaller than the strips would make these negative; at least 1 keeps the page's
        // scale and the camera's frame positive.
        area.width = std::max(area.width, 1.0f);
        area.height = std::max(area.height, 1.0f);
        // Left and right of the area from top to bottom, then below and above it; each a
        // window pixel into the area, so no seam opens where the camera's viewport rounds.
        const float px = 1.0f / (overlay ? overlay->scaleFactor() : 1.0f);
        // For the 1920 x 1080 case at scale 1 the edges are 211, 1709, 75 and 1049, so the panels
        // are 211 wide at both sides, 75 high below and 31 above.
        const float left = area.x + px, right = area.x + area.width - px;
        const float bottom = area.y + px, top = area.y + area.height - px;
        Put(sides[0].Get(), {0.5f * left, 0.5f * c.y}, {left, c.y});
        Put(sides[1].Get(), {0.5f * (right + c.x), 0.5f * c.y}, {c.x - right, c.y});
        Put(sides[2].Get(), {0.5f * c.x, 0.5f * bottom}, {c.x, bottom});
        Put(sides[3].Get(), {0.5f * c.x, 0.5f * (top + c.y)}, {c.x, c.y - top});
        // The page's picture as framed in the area (the whole page, centred), the bar under it.
        const vec2 page = arrangedPage;
        // The smaller ratio fits the whole page. A 4 by 3 page in 1500 x 976 gets min(375, 325.3),
        // about 1301 x 976 around (960, 562); the bar's centre is then at 562 - 488 - 15 - 7 = 52.
        // The bar is 640 wide at most and never wider than the page.
        const float k = std::min(area.width / page.x, area.height / page.y);
        const vec2 shown = page * k;
        const vec2 middle{area.x + 0.5f * area.width, area.y + 0.5f * area.height};
        Put(track.Get(), {middle.x, middle.y - 0.5f * shown.y - kMargin * 0.5f - 0.5f * kBar},
            {std::min(640.0f, shown.x), kBar});
        const float s = overlay ? overlay->scaleFactor() : 1.0f;
        // FrameIn is given window pixels, so the area is scaled back from reference pixels.
        if (view) view->FrameIn({area.x * s, area.y * s, area.width * s, area.height * s});
    }
};

}  // namespace

void BuildTimeLapseScene(engine::Scene& scene) {
    // The coloring screen's canvas and camera, its brushes and input, but nothing saved and no
    // finger paints: the strokes come from the journal.
    engine::GameObject* canvasObject = scene.CreateGameObject("TintworkCanvas");
    auto* canvas = canvasObject->AddComponent<CanvasController>();
    canvas->startPageConfig = PageContent::MakeRecord(PageContent::kStartPage);
    canvas->defaultBgColor = engine::Color::White();
    canvas->journaling = false;
    canvas->saving = false;

    engine::GameObject* rig = scene.CreateGameObject("CanvasCameraRig");
    rig->transform()->SetPosition({0, 0, ColoringLayout::kCameraZ});
    engine::GameObject* cameraObject = scene.CreateGameObject("CanvasCamera", rig->transform());
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 1000.0f;
    auto* controller = cameraObject->AddComponent<Tintwork::Controllers::ScreenCameraController>();
    controller->canvas = canvas;
    controller->cameraSize.backgroundColor = kSide;
    auto* fit = cameraObject->AddComponent<PageViewFit>();
    fit->controller = controller;

    scenekit::MakeAudio(scene);
    ColoringBrushes* brushes = AddColoringInput(scene, canvas, cameraObject);
    // Cleared after AddColoringInput, so that anything it attached is off before the replay sends
    // strokes through the same input.
    canvas->historyRebuilder = nullptr;
    if (brushes->input) brushes->input->observer = nullptr;
    if (auto* raycaster = cameraObject->GetComponent<Tintwork::Utils::TintworkRaycaster>())
        raycaster->SetEnabled(false);  // the page takes no finger

    // Home is the smallest button here, 130 against 150, so its size is the one the scaler has to
    // keep large enough for a finger.
    engine::Canvas* overlay =
        scenekit::MakeOverlayCanvas(scene, "TimeLapseUI", 10, TimeLapseArranger::kHome);
    engine::Transform* root = overlay->transform();
    auto* arranger = overlay->gameObject()->AddComponent<TimeLapseArranger>();
    arranger->overlay = overlay;
    arranger->view = fit;
    arranger->canvas = canvas;
    // Size and place are provisional, as for the buttons below; Arrange sets the real ones.
    for (auto& side : arranger->sides)
        side = scenekit::MakeImage("Side", root, nullptr, kSide, {0, 0}, {0, 0}, {4, 4})
                   ->rectTransform();

    auto* lapse = scene.CreateGameObject("TimeLapse")->AddComponent<TimeLapse>();
    lapse->canvas = canvas;
    lapse->brushes = brushes;
    lapse->camera = camera;
    lapse->quitWhenDone = TimeLapseStart::QuitWhenPlayed();
    engine::Ref<TimeLapse> ref(lapse);
    // Captures by reference because it is called only inside this function. The click handlers
    // live on, so they take `ref` by value.
    auto roundButton = [&](const std::string& name, const std::string& art, vec2 anchor, vec2 at,
                           float size, std::function<void()> onClick) {
        return scenekit::MakePictureButton(name, root, art, anchor, at, size, std::move(onClick));
    };
    arranger->home =
        roundButton("Home", "art/ui/Button_Home.png", {0, 0}, {0, 0}, TimeLapseArranger::kHome,
                    [ref] {
                        if (ref) ref->Home();
                    })
            ->GetComponent<engine::UIImage>()
            ->rectTransform();
    lapse->again = roundButton("PlayAgain", "art/ui/Button_Replay.png", {0, 0}, {0, 0},
                               TimeLapseArranger::kButton, [ref] {
                                   if (ref) ref->Play();
                               });
    lapse->keep = roundButton("KeepTimeLapse", "art/coloring/Button_KeepTimeLapse.png", {0, 0},
                              {0, 0}, TimeLapseArranger::kButton, [ref] {
                                  if (ref) ref->Keep();
                              });
    // Both components hold these two buttons: the TimeLapse shows and hides them, the arranger
    // places them.
    arranger->again = lapse->again->GetComponent<engine::UIImage>()->rectTransform();
    arranger->keep = lapse->keep->GetComponent<engine::UIImage>()->rectTransform();
    // How far the time-lapse has come: a bar under the page.
    engine::UIImage* track =
        scenekit::MakeImage("TimeLapseTrack", root, nullptr, Color{0.29f, 0.21f, 0.34f, 0.18f},
                            {0, 0}, {0, 0}, {640, 14});
    track->raycastTarget = false;
    auto* trackRect = track->rectTransform();
    arranger->track = trackRect;
    // Anchor and pivot are at the track's left middle, so a wider fill grows to the right only.
    engine::RectTransform* fill =
        scenekit::MakeRect("TimeLapseFill", trackRect, {0, 0.5f}, {0, 0}, {14, 14});
    auto* fillImage = fill->gameObject()->AddComponent<engine::UIImage>();
    fillImage->color = Color{0.49f, 0.81f, 0.43f, 1.0f};
    fillImage->raycastTarget = false;
    lapse->progressTrack = trackRect;
    lapse->progressFill = fill;
}

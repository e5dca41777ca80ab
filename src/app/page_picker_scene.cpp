#include "app/page_picker_scene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/coloring_touch_bot.h"
#include "app/gallery_scene.h"
#include "app/game_start.h"
#include "app/page_content.h"
#include "app/scene_kit.h"
#include "app/time_lapse_scene.h"
#include "arcade/memory_between_scenes.h"
#include "coloringbook/tool_bar.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/press_feedback.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/journal/page_journal.h"

using engine::Color;
using glm::vec2;

namespace {

// One page's button at scale 1 and its place in the grid; the frame and the card around it.
constexpr vec2 kButton{352, 264}, kStep{400, 300};
constexpr float kFrame = 16;  // the frame's width beyond the card, both sides together
// The grid grows to fill the window up to this much; its smallest scale keeps a button at
// least kHomeSize high (the canvas keeps that at least 9 mm).
constexpr float kMaxScale = 1.4f;
constexpr float kHomeSize = 130;
constexpr float kMargin = 40, kHomeBand = kHomeSize + 2 * 20;
const Color kBack = kPagePickerBackground, kFrameColour{0.29f, 0.21f, 0.34f, 1.0f};
const Color kCard{0.97f, 0.96f, 1.0f, 1.0f};  // beside a picture of another shape than the button

// A page whose work lies beside a journal of it.
bool HasTimeLapse(const std::string& page) {
    auto record = PageContent::MakeRecord(page);
    auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(record.get());
    if (!files) return false;
    std::error_code ec;
    const auto journal = Tintwork::Canvas::Journal::JournalFileFor(files->UserChangesFile());
    return std::filesystem::is_regular_file(files->UserChangesFile(), ec) &&
           std::filesystem::file_size(journal, ec) > 64 && !ec;
}

// Lays the page buttons out in the canvas whatever its shape: as many columns as give the
// buttons the most room (more columns when two counts give the same), the grid centred below
// the home button's band. Again whenever the canvas changes size.
class PagePickerGrid : public engine::Component {
  public:
    struct Page {
        engine::Ref<engine::RectTransform> frame, card, button, hint, play;
    };
    engine::Ref<engine::Canvas> overlay;
    std::vector<Page> pages;

    void Start() override { Arrange(); }
    void LateUpdate() override {
        if (CanvasSize() != arranged) Arrange();
    }

  private:
    vec2 arranged{0, 0};

    vec2 CanvasSize() const {
        const float s = overlay ? overlay->scaleFactor() : 1.0f;
        return vec2(static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())) /
               s;
    }

    void Arrange() {
        arranged = CanvasSize();
        const int n = static_cast<int>(pages.size());
        if (n == 0) return;
        const vec2 room{arranged.x - 2 * kMargin, arranged.y - kHomeBand - kMargin};
        int columns = 1;
        float scale = 0;
        for (int c = 1; c <= n; ++c) {
            const int rows = (n + c - 1) / c;
            const float k = std::min({kMaxScale, room.x / (static_cast<float>(c) * kStep.x),
                                      room.y / (static_cast<float>(rows) * kStep.y)});
            if (k >= scale - 1e-4f) {
                scale = k;
                columns = c;
            }
        }
        scale = std::max(scale, kHomeSize / kButton.y);
        const int rows = (n + columns - 1) / columns;
        const vec2 step = kStep * scale, button = kButton * scale;
        // The grid's middle: the middle of the room below the home button's band.
        const vec2 middle{0.5f * arranged.x, kMargin + 0.5f * room.y};
        for (int i = 0; i < n; ++i) {
            const int row = i / columns, column = i % columns;
            const int inRow = std::min(columns, n - row * columns);
            const vec2 at =
                middle + vec2{(static_cast<float>(column) - (inRow - 1) * 0.5f) * step.x,
                              ((rows - 1) * 0.5f - static_cast<float>(row)) * step.y};
            Page& p = pages[static_cast<size_t>(i)];
            auto put = [&](engine::RectTransform* rect, vec2 centre, vec2 size) {
                if (!rect) return;
                rect->SetAnchors({0, 0}, {0, 0});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetSizeDelta(size);
                rect->SetAnchoredPosition(centre);
            };
            put(p.frame.Get(), at, button + vec2{kFrame, kFrame});
            put(p.card.Get(), at, button);
            put(p.button.Get(), at, button);
            // The free sheet's brush sits in its corner.
            const float hint = 110 * scale;
            put(p.hint.Get(),
                at + vec2{0.5f * button.x - 0.6364f * hint, -0.5f * button.y + 0.6364f * hint},
                {hint, hint});
            // A painted page's play sign in the other corner, never smaller than home.
            const float play = std::max(120 * scale, kHomeSize);
            put(p.play.Get(),
                at + vec2{-0.5f * button.x + 0.6364f * play, -0.5f * button.y + 0.6364f * play},
                {play, play});
        }
    }
};

}  // namespace

void BuildPagePickerScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "PickerCamera", {0, 0, -10}, kBack);
    engine::Canvas* overlay = scenekit::MakeOverlayCanvas(scene, "PagePickerUI", 10, kHomeSize);
    engine::Transform* root = overlay->transform();

    std::vector<PageRecord> pages = PageContent::Pages();
    pages.push_back({std::string(PageContent::kBlankPageName)});  // a sheet to paint freely
    auto* grid = overlay->gameObject()->AddComponent<PagePickerGrid>();
    grid->overlay = overlay;
    for (const PageRecord& page : pages) {
        // A dark frame and a pale card behind the picture; the picture is the button, as big as
        // the card, and shows the page at its own shape (a tall page stands in the middle). The
        // grid gives them their places.
        PagePickerGrid::Page placed;
        placed.frame = scenekit::MakeImage("Frame_" + page.name, root, nullptr, kFrameColour,
                                           {0, 0}, {0, 0}, kButton + vec2{kFrame, kFrame})
                           ->rectTransform();
        placed.card =
            scenekit::MakeImage("Card_" + page.name, root, nullptr, kCard, {0, 0}, {0, 0}, kButton)
                ->rectTransform();
        engine::RectTransform* rect =
            scenekit::MakeRect("Page_" + page.name, root, {0, 0}, {0, 0}, kButton);
        placed.button = rect;
        engine::GameObject* object = rect->gameObject();
        object->AddComponent<engine::RawImage>()->preserveAspect = true;
        object->AddComponent<engine::Button>();
        object->AddComponent<PressFeedback>()->soundName = "KeyTap";
        object->AddComponent<Tintwork::Demo::ColoringBook::IconButtonControllerCustom>()
            ->pageAsset = PageContent::MakeRecord(page.name);
        // The free sheet is plain white until painted: a brush in its corner says what it is for.
        // A tap on the brush opens the sheet like a tap beside it.
        if (page.name == PageContent::kBlankPageName) {
            engine::UIImage* hint = scenekit::MakeImage(
                "BlankPageHint", root, scenekit::UIPicture("art/coloring/Tool_PaintBrush.png"),
                Color::White(), {0, 0}, {0, 0}, {110, 110});
            hint->preserveAspect = true;
            hint->raycastTarget = false;
            placed.hint = hint->rectTransform();
        }
        // A painted page has a play sign in its corner: its time-lapse.
        if (HasTimeLapse(page.name)) {
            const std::string name = page.name;
            engine::Button* play = scenekit::MakeButton(
                "Replay_" + name, root, "", Color::White(), {0, 0}, {0, 0}, {kHomeSize, kHomeSize},
                [name] {
                    Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(name);
                    engine::SceneManager::LoadScene(kTimeLapseSceneName);
                });
            auto* playImage = play->GetComponent<engine::UIImage>();
            playImage->sprite = scenekit::UIPicture("art/coloring/Badge_Play.png");
            playImage->preserveAspect = true;
            play->transition = engine::Selectable::Transition::None;
            play->gameObject()->AddComponent<PressFeedback>();
            placed.play = playImage->rectTransform();
        }
        grid->pages.push_back(placed);
    }
    engine::Report::Publish("pagePickerButtons", static_cast<double>(pages.size()));

    // Home: the menu opens on this lilac, turns to its own sky and slides in, the way it left.
    engine::Button* home = scenekit::MakeButton(
        "Home", root, "", Color::White(), {0, 1}, {30, -20}, {kHomeSize, kHomeSize}, [] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            MemoryBetweenScenes::prevScene() =
                active ? active->name() : std::string(kPagePickerSceneName);
            MemoryBetweenScenes::GameSkyColor() = kBack;
            engine::SceneManager::LoadScene(kMenuSceneIndex);
        });
    auto* image = home->GetComponent<engine::UIImage>();
    image->sprite = scenekit::UIPicture("art/ui/Button_Home.png");
    image->preserveAspect = true;
    home->gameObject()->AddComponent<PressFeedback>();

    // My pictures: a big golden frame in the other top corner.
    engine::Button* gallery =
        scenekit::MakeButton("MyPictures", root, "", Color::White(), {1, 1}, {-30, -16}, {130, 130},
                             [] { engine::SceneManager::LoadScene(kGallerySceneName); });
    auto* galleryImage = gallery->GetComponent<engine::UIImage>();
    galleryImage->sprite = scenekit::UIPicture("art/coloring/Button_Gallery.png");
    galleryImage->preserveAspect = true;
    gallery->gameObject()->AddComponent<PressFeedback>();

    // --autoplay: the painting bot opens a page.
    if (GameStart::Autoplay())
        scene.CreateGameObject("ColoringBot")->AddComponent<ColoringTouchBot>();
}

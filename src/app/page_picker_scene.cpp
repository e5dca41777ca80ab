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

constexpr int kColumns = 4;
constexpr vec2 kButton{352, 264}, kStep{400, 300};
const Color kBack = kPagePickerBackground, kFrame{0.29f, 0.21f, 0.34f, 1.0f};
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

}  // namespace

void BuildPagePickerScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "PickerCamera", {0, 0, -10}, kBack);
    engine::Canvas* overlay = scenekit::MakeOverlayCanvas(scene, "PagePickerUI", 10);
    engine::Transform* root = overlay->transform();

    std::vector<PageRecord> pages = PageContent::Pages();
    pages.push_back({std::string(PageContent::kBlankPageName)});  // a sheet to paint freely
    const int rows = static_cast<int>((pages.size() + kColumns - 1) / kColumns);
    int index = 0;
    for (const PageRecord& page : pages) {
        const int row = index / kColumns, column = index % kColumns;
        ++index;
        const int inRow = std::min<int>(kColumns, static_cast<int>(pages.size()) - row * kColumns);
        const vec2 at{(static_cast<float>(column) - (inRow - 1) * 0.5f) * kStep.x,
                      ((rows - 1) * 0.5f - static_cast<float>(row)) * kStep.y - 40};
        // A dark frame and a pale card behind the picture; the picture is the button, as big as
        // the card, and shows the page at its own shape (a tall page stands in the middle).
        scenekit::MakeImage("Frame_" + page.name, root, nullptr, kFrame, {0.5f, 0.5f}, at,
                            kButton + vec2{16, 16});
        scenekit::MakeImage("Card_" + page.name, root, nullptr, kCard, {0.5f, 0.5f}, at, kButton);
        engine::RectTransform* rect =
            scenekit::MakeRect("Page_" + page.name, root, {0.5f, 0.5f}, at, kButton);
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
                Color::White(), {0.5f, 0.5f},
                at + vec2{0.5f * kButton.x - 70, -0.5f * kButton.y + 70}, {110, 110});
            hint->preserveAspect = true;
            hint->raycastTarget = false;
        }
        // A painted page has a play sign in its corner: its time-lapse.
        if (HasTimeLapse(page.name)) {
            const std::string name = page.name;
            engine::Button* play = scenekit::MakeButton(
                "Replay_" + name, root, "", Color::White(), {0.5f, 0.5f},
                at + vec2{-0.5f * kButton.x + 66, -0.5f * kButton.y + 66}, {112, 112}, [name] {
                    Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(name);
                    engine::SceneManager::LoadScene(kTimeLapseSceneName);
                });
            auto* playImage = play->GetComponent<engine::UIImage>();
            playImage->sprite = scenekit::UIPicture("art/coloring/Badge_Play.png");
            playImage->preserveAspect = true;
            play->transition = engine::Selectable::Transition::None;
            play->gameObject()->AddComponent<PressFeedback>();
        }
    }
    engine::Report::Publish("pagePickerButtons", static_cast<double>(pages.size()));

    // Home: the menu opens on this lilac, turns to its own sky and slides in, the way it left.
    engine::Button* home =
        scenekit::MakeButton("Home", root, "", Color::White(), {0, 1}, {30, -20}, {110, 110}, [] {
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

#include "app/save_folder_guard.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/app_main.h"
#include "app/command_line.h"
#include "app/layer_states.h"
#include "app/scene_kit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "shell/press_feedback.h"

namespace {

using engine::Color;

// Long enough for a running one that idles at a third of the display's rate to answer.
constexpr int kAnswerWaitMs = 1500;
constexpr int kNoticeSceneIndex = 95;
constexpr const char* kNoticeSceneName = "BusyNotice";
constexpr Color kSky{0.624f, 0.847f, 0.961f, 1.0f};  // the menu's
constexpr Color kPlum{0.29f, 0.21f, 0.34f, 1.0f};

// Closes the notice by itself after a while, so that a forgotten one does not stay open.
class NoticeTimeout : public engine::Component {
  public:
    void Update() override {
        if (engine::Time::unscaledTime() < kBusyNoticeSeconds) return;
        if (engine::Application* app = engine::Application::Instance()) app->Quit(kBusyExitCode);
    }
};

void BuildBusyNotice(engine::Scene& scene) {
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "Main Camera", {0, 0, -10}, kSky);
    engine::Canvas* canvas = scenekit::MakeOverlayCanvas(scene, "NoticeCanvas", 0);
    canvas->gameObject()->AddComponent<NoticeTimeout>();
    engine::Transform* root = canvas->transform();
    scenekit::MakeImage("NoticePanel", root, scenekit::UIPicture("art/menu/GateDialog.png"),
                        Color::White(), {0.5f, 0.5f}, {0, 0}, {1200, 720})
        ->raycastTarget = false;
    scenekit::MakeImage("NoticeZimmi", root, scenekit::UIPicture("art/menu/Choice_Zimmi.png"),
                        Color::White(), {0.5f, 0.5f}, {-370, 40}, {300, 300})
        ->raycastTarget = false;
    scenekit::MakeLabel("NoticeTitle", root, BusyNoticeTitle(), 50, {0.5f, 0.5f}, {150, 180},
                        {720, 90}, kPlum)
        ->wrapping = false;
    scenekit::MakeLabel("NoticeText", root, BusyNoticeText(), 36, {0.5f, 0.5f}, {150, 10},
                        {700, 230}, kPlum);
    engine::Button* ok = scenekit::MakeButton(
        "NoticeOk", root, "", Color::White(), {0.5f, 0.5f}, {0, -240}, {170, 170}, [] {
            if (engine::Application* app = engine::Application::Instance())
                app->Quit(kBusyExitCode);
        });
    auto* image = ok->GetComponent<engine::UIImage>();
    image->sprite = scenekit::UIPicture("art/menu/GateKey_Go.png");
    image->preserveAspect = true;
    ok->gameObject()->AddComponent<PressFeedback>();
}

// The notice in a window of its own. It runs with a save folder of its own (made for it and
// removed after), so that nothing of the busy folder is read or written, not even the
// preferences.
void ShowBusyNotice(const CommandLine& cl, std::unique_ptr<engine::EngineState> state,
                    std::unique_ptr<LayerStates> layers) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "joyburrow-notice-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        engine::Log::Info("joyburrow: no notice could be shown (no temporary folder)");
        return;
    }
    const std::filesystem::path own = pattern;
    engine::Paths::SetPersistentFolder(own);
    engine::SceneManager::Register(kNoticeSceneIndex, kNoticeSceneName, BuildBusyNotice);
    engine::AppConfig config = cl.app;
    config.startScene = kNoticeSceneName;
    config.seconds.reset();
    config.frames.reset();
    auto app = std::make_unique<engine::Application>(config, std::move(state));
    AddRunModules(*app, false, nullptr, nullptr);
    app->Run();  // writes the report, when one is asked for
    if (app->Looping()) {
        // In the browser the notice's frames go on after Run returns, in its own folder (in
        // the page's memory, gone with it): the Application and the layers' state stay for
        // them, as long as the page lives.
        app.release();
        layers.release();
        return;
    }
    layers.reset();  // before the Application, and the engine's state with it, goes
    app.reset();
    std::filesystem::remove_all(own, ec);
}

}  // namespace

std::string BusyNoticeTitle() {
    return "Joyburrow is already open";
}

std::string BusyNoticeText() {
    return "Please go on in the other Joyburrow window. Only one at a time can look after the "
           "same pictures and scores, so this one will close. Nothing was changed.";
}

int RefuseSecondStart(const CommandLine& cl, const engine::FolderLock& lock,
                      std::unique_ptr<engine::EngineState> state,
                      std::unique_ptr<LayerStates> layers) {
    const std::string pid =
        lock.HolderPid() > 0 ? " (process " + std::to_string(lock.HolderPid()) + ")" : "";
    engine::Log::Error("joyburrow: the save folder " + engine::Paths::PersistentFolder().string() +
                       " is in use by another Joyburrow" + pid +
                       "; this start ends without writing anything");
    if (!cl.app.headless) {
        if (lock.AskHolderToShow(kAnswerWaitMs) == engine::FolderLock::ShowAnswer::Shown) {
            engine::Log::Info("joyburrow: the Joyburrow already open was brought to the front");
        } else {
            ShowBusyNotice(cl, std::move(state), std::move(layers));
            return kBusyExitCode;
        }
    }
    layers.reset();
    if (!cl.app.reportPath.empty())
        engine::Application(cl.app, std::move(state)).WriteReport(cl.app.reportPath);
    return kBusyExitCode;
}

std::vector<engine::EngineModule::Use> SaveFolderGuardModule::Uses() const {
    if (!window) return {};
    return {{window, "the window it brings to the front"}};
}

void SaveFolderGuardModule::PollEvents() {
    const int n = lock.AnswerShowRequests(
        [this] { return window && engine::platform::RaiseWindow(*window); });
    if (n == 0) return;
    answered += n;
    engine::Log::Info("joyburrow: a second start on the save folder was answered");
    engine::Report::Publish("secondStarts", static_cast<double>(answered));
}

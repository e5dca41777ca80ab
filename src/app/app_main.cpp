#include "app/app_main.h"

#include <cstdio>
#include <memory>

#include "app/app_state.h"
#include "app/coloring_scene_builder.h"
#include "app/command_line.h"
#include "app/game_start.h"
#include "app/layer_states.h"
#include "app/play_time.h"
#include "app/save_folder_guard.h"
#include "app/scene_catalogue.h"
#include "app/screen_keys_module.h"
#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/input/scripted_input_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sample_scene.h"
#include "engine/services/web_browser.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/paths.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_sample_scene.h"
#include "shell/parent_settings.h"
#include "tintwork/utils/texture_util.h"

namespace {

RunModules AddModules(engine::Application& app, const CommandLine& cl,
                      std::unique_ptr<engine::ScriptedInput> script) {
    auto render = std::make_unique<engine::RenderModule>();
    for (const ScreenshotRequest& shot : cl.screenshots)
        render->RequestScreenshot(shot.time, shot.path);
    return AddRunModules(app, cl.app.headless, std::move(script), std::move(render));
}

}  // namespace

RunModules AddRunModules(engine::Application& app, bool headless,
                         std::unique_ptr<engine::ScriptedInput> script,
                         std::unique_ptr<engine::RenderModule> render) {
    if (!render) render = std::make_unique<engine::RenderModule>();
    engine::RenderModule& frames = *render;
    std::unique_ptr<engine::InputModule> input;
    if (script) {
        auto scripted =
            std::make_unique<engine::ScriptedInputModule>(std::move(*script), app, frames);
        AppState::Current().script = &scripted->Script();
        input = std::move(scripted);
    } else {
        input = std::make_unique<engine::InputModule>();
    }
    app.AddModule(std::move(input));
    app.AddModule(std::make_unique<ScreenKeysModule>());
    app.AddModule(std::make_unique<PlayTimeModule>());
    app.AddModule(std::make_unique<ParentSettingsModule>());
    app.AddModule(std::make_unique<engine::PhysicsModule>());
    app.AddModule(std::move(render));
    app.AddModule(std::make_unique<engine::UIModule>(frames));
    engine::EngineModule* window = nullptr;
    if (!headless) {
        auto made = engine::platform::MakeWindowModule(app, frames);
        window = made.get();
        app.AddModule(std::move(made));
    }
    app.AddModule(std::make_unique<engine::AudioModule>(headless));
    return {&frames, window};
}

int RunJoyburrow(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string error;
    switch (CommandLine::Parse(args, cl, error)) {
        case CommandLine::Outcome::Help:
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        case CommandLine::Outcome::Version:
            std::printf("joyburrow %s\n", JOY_VERSION);
            return 0;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    std::unique_ptr<engine::ScriptedInput> script;
    if (!cl.scriptPath.empty()) {
        script = std::make_unique<engine::ScriptedInput>();
        if (!script->Load(cl.scriptPath, error)) {
            std::fprintf(stderr, "joyburrow: %s\n", error.c_str());
            return 2;
        }
    }
    // What the command line sets (folders, the first game's and the coloring screen's start,
    // the scene registrations) lives in the run's state, made here before the Application that
    // takes it over. The layers' state is made after the engine's and ends before it.
    auto engineState = std::make_unique<engine::EngineState>();
    auto layers = std::make_unique<LayerStates>();
    if (!cl.dataDir.empty()) engine::Paths::SetDataFolder(cl.dataDir);
    if (!cl.saveDir.empty()) engine::Paths::SetPersistentFolder(cl.saveDir);
    if (std::string whyNot; !engine::Paths::DataFolderUsable(whyNot)) {
        // Nothing can be shown or heard without it: say so and stop, with a report if asked.
        engine::Log::Error("joyburrow: the data folder " + engine::Paths::DataFolder().string() +
                           " cannot be used (" + whyNot + ")");
        layers.reset();
        if (!cl.app.reportPath.empty())
            engine::Application(cl.app, std::move(engineState)).WriteReport(cl.app.reportPath);
        return 1;
    }
    engine::WebBrowser::SetHeadless(cl.app.headless);
    Tintwork::Utils::TextureUtil::SetChecksumsLogged(cl.logSaveChecksums);
    if (!ConfigureGameStart(cl, error) || !ConfigureColoringStart(cl, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    cl.app.appId = JOY_APP_ID;
    cl.app.windowIcon = "icon.png";
    // Two runs on one save folder would overwrite each other's work: the second writes nothing.
    auto saveLock = std::make_unique<engine::FolderLock>(engine::Paths::PersistentFolder());
    if (saveLock->state() == engine::FolderLock::State::Busy)
        return RefuseSecondStart(cl, *saveLock, std::move(engineState), std::move(layers));
    if (saveLock->state() == engine::FolderLock::State::Failed)
        engine::Log::Warning("joyburrow: cannot lock the save folder " +
                             engine::Paths::PersistentFolder().string() + " (" +
                             saveLock->WhyNot() + "); a second start would not be stopped");
    RegisterScenes();
    // The engine's own sample scenes, runnable with --scene for checks and demos.
    engine::SceneManager::Register(90, "UISample", engine::BuildUISampleScene);
    engine::SceneManager::Register(91, "SpriteSample", engine::SampleScene::Build);
    auto app = std::make_unique<engine::Application>(cl.app, std::move(engineState));
    const RunModules modules = AddModules(*app, cl, std::move(script));
    if (saveLock->state() == engine::FolderLock::State::Held)
        app->AddModule(std::make_unique<SaveFolderGuardModule>(*saveLock, modules.window));
    const int code = app->Run();
    if (app->Looping()) {
        // In the browser the frames go on after Run returns: the application (with the
        // engine's state), the layers' state and the lock it keeps stay for them, as long as
        // the page lives.
        app.release();
        layers.release();
        saveLock.release();
        return code;
    }
    layers.reset();  // before the Application, and the engine's state with it, goes
    return code;
}

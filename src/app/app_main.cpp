#include "app/app_main.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/scene_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/services/web_browser.h"
#include "engine/storage/paths.h"

int RunJoyburrow(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string error;
    switch (CommandLine::Parse(args, cl, error)) {
        case CommandLine::Outcome::Help: std::fputs(CommandLine::Usage().c_str(), stdout); return 0;
        case CommandLine::Outcome::Version: std::printf("joyburrow %s\n", JOY_VERSION); return 0;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        case CommandLine::Outcome::Run: break;
    }
    if (!cl.dataDir.empty()) engine::Paths::SetDataFolder(cl.dataDir);
    if (!cl.saveDir.empty()) engine::Paths::SetPersistentFolder(cl.saveDir);
    engine::WebBrowser::SetHeadless(cl.app.headless);
    RegisterScenes();
    engine::Application app(cl.app);
    return app.Run();
}

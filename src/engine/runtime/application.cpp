#include "engine/runtime/application.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/render_pool_module.h"
#include "engine/runtime/engine_state.h"
#include "engine/services/services_module.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage_module.h"
#include "engine/tween/tween_module.h"

namespace engine {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMaxFrame = 0.1;
constexpr int kMaxFixedStepsPerFrame = 8;

// Pictures come and go whole (a level's background of 8 MB read on a worker thread, let go
// at the next level). By default the C library raises its threshold for handing a block
// straight to the system each time such a block is freed, after which the next pictures land
// in its heaps and their pages stay with the process when freed: the peak then grows by
// a picture or two at every level. A fixed threshold of 1 MB keeps pictures in blocks of
// their own that go back to the system when freed; smaller blocks (meshes, frame lists)
// stay in the heaps as before. Set once per process, like the locale.
void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// A module's class name, for log lines ("engine::UIModule").
std::string ModuleName(const EngineModule& module) {
    const char* mangled = typeid(module).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

// The process's resident memory in KiB (VmRSS), or -1 where the system does not tell.
long ResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    std::fclose(status);
    return kib;
}
constexpr double kMemorySampleEvery = 60.0;  // simulated seconds

// A SIGINT or SIGTERM (an interrupted terminal, a system shutting down, a session that ends)
// asks the loop to stop: the run then finishes as after a quit, the work saved. The handler
// only notes the signal; a second one while the first is handled ends the process as before.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void NoteStopSignal(int signal) {
    stopSignal = signal;
    std::signal(signal, SIG_DFL);
}
struct StopSignals {
    using Handler = void (*)(int);
    Handler previousInt, previousTerm;
    StopSignals() {
        stopSignal = 0;
        previousInt = std::signal(SIGINT, NoteStopSignal);
        previousTerm = std::signal(SIGTERM, NoteStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt == SIG_ERR ? SIG_DFL : previousInt);
        std::signal(SIGTERM, previousTerm == SIG_ERR ? SIG_DFL : previousTerm);
    }
};
}  // namespace

Application* Application::Instance() {
    const EngineState* running = EngineState::IfAny();
    return running ? running->application : nullptr;
}

Application::Application(AppConfig c) : Application(std::move(c), nullptr) {}

Application::Application(AppConfig c, std::unique_ptr<EngineState> prepared)
    : state(prepared ? std::move(prepared) : std::make_unique<EngineState>()),
      config(std::move(c)) {
    KeepLargeBlocksOutOfTheHeap();
    state->application = this;
    AddModule(std::make_unique<ServicesModule>(config.width, config.height, config.dpi));
    AddModule(std::make_unique<StorageModule>());
    AddModule(std::make_unique<RenderPoolModule>());
    AddModule(std::make_unique<TweenModule>());
    ownModules = modules.size();
}

// The modules go before the state they use; then the state, newest member first.
Application::~Application() {
    Finish();
    modules.clear();
    state.reset();
}

void Application::AddModule(std::unique_ptr<EngineModule> module) {
    modules.push_back(std::move(module));
}

void Application::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}

void Application::DispatchEvent(const PlatformEvent& event) {
    if (event.type == PlatformEvent::Type::Quit) Quit(0);
    for (auto& m : modules) m->HandleEvent(event);
}

// Every module a module was handed runs in this application too; a run assembled without one
// stops at its start, saying which is missing.
bool Application::CheckModuleUses() const {
    bool complete = true;
    for (const auto& m : modules)
        for (const EngineModule::Use& use : m->Uses()) {
            const bool present = std::any_of(
                modules.begin(), modules.end(),
                [&](const std::unique_ptr<EngineModule>& o) { return o.get() == use.module; });
            if (present) continue;
            Log::Error("Application: " + ModuleName(*m) +
                       " uses a module this run does not have (" + use.what + ")");
            complete = false;
        }
    return complete;
}

bool Application::Start() {
    if (!CheckModuleUses()) {
        Quit(2);
        return false;
    }
    Time::Reset();
    nextMemorySample = kMemorySampleEvery;
    if (config.seed) Random::InitState(*config.seed);
    for (auto& m : modules) m->Startup();
    SceneManager::sceneLoaded().Add(
        [this](Scene* scene) {
            ++sceneLoads;
            for (auto& m : modules) m->OnSceneLoaded(*scene);
        },
        this);

    const std::string& first = config.startScene;
    int index = 0;
    auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), index);
    bool isIndex = ec == std::errc() && ptr == first.data() + first.size();
    bool ok = isIndex ? SceneManager::LoadSceneNow(index) : SceneManager::LoadSceneNow(first);
    started = true;
    if (!ok) {
        Log::Error("Application: cannot load the start scene \"" + first + "\"");
        Quit(2);
    }
    return ok;
}

void Application::Frame(double unscaledSeconds) {
    Time::AdvanceFrame(unscaledSeconds);

    // 1. Platform events.
    for (PlatformEvent event; platform::PollEvent(event);) DispatchEvent(event);
    for (auto& m : modules) m->PollEvents();

    // 2. Fixed steps of scaled time.
    fixedAccumulator += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    int steps = 0;
    while (step > 0 && fixedAccumulator >= step - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        SceneManager::RunFixedUpdate();
        for (auto& m : modules) m->FixedStep(step);
        Time::SetInFixedStep(false);
        fixedAccumulator -= step;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;  // never spiral

    // 3. Pointer events.
    for (auto& m : modules) m->PointerEvents();

    // 4. Start, then Update.
    SceneManager::RunStart();
    SceneManager::RunUpdate();

    // 5. Sequences and tweens.
    SequenceRunner::ResumeTimed();
    for (auto& m : modules) m->AfterSequences();

    // 6. LateUpdate.
    SceneManager::RunLateUpdate();

    // 7. Render, end-of-frame sequences, present.
    for (auto& m : modules) m->Render();
    SequenceRunner::ResumeEndOfFrame();
    for (auto& m : modules) m->Present();

    // 8. Deferred destruction, then a requested scene load.
    SceneManager::ProcessDestroyed();
    SceneManager::ApplyPendingLoad();

    // Once a simulated minute: what the process holds, so a long run shows whether it grows.
    if (Time::unscaledTime() + 1e-9 >= nextMemorySample) {
        nextMemorySample += kMemorySampleEvery;
        if (const long kib = ResidentKiB(); kib >= 0) residentKiBByMinute.push_back(kib);
    }

    if (afterFrame) afterFrame();
}

bool Application::ShouldStop() const {
    if (quitRequested) return true;
    if (stopSignal != 0) {
        Log::Info(std::string("Application: ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                  "; the run ends");
        return true;
    }
    if (config.frames && Time::frameCount() >= *config.frames) return true;
    if (config.seconds && Time::unscaledTime() + 1e-6 >= *config.seconds) return true;
    return false;
}

int Application::Run() {
    const StopSignals signals;
    if (!Start()) {
        Finish();
        return exitCode ? exitCode : 2;
    }
    using Clock = std::chrono::steady_clock;
    looping = true;
    platform::RunLoop(
        [this, last = Clock::now()]() mutable {
            if (ShouldStop()) return false;
            double dt = kHeadlessFrame;
            if (!config.headless) {
                auto now = Clock::now();
                dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrame);
                last = now;
                if (Time::frameCount() == 0) dt = kHeadlessFrame;
            }
            Frame(dt);
            return true;
        },
        [this] {
            looping = false;
            Finish();
        });
    return exitCode;
}

void Application::Finish() {
    if (!started) return;
    started = false;
    quitting.Invoke();
    quitting.RemoveAll();
    for (auto& m : modules) m->BeforeFinish();
    if (!config.reportPath.empty() && !WriteReport(config.reportPath))
        exitCode = exitCode ? exitCode : 1;
    const auto own = modules.rend() - static_cast<std::ptrdiff_t>(ownModules);
    for (auto it = modules.rbegin(); it != own; ++it) (*it)->Shutdown();
    SceneManager::sceneLoaded().RemoveOwner(this);
    SceneManager::Shutdown();
    for (auto it = own; it != modules.rend(); ++it) (*it)->Shutdown();
    state->application = nullptr;
    // The state of this run goes with the Application, so the next one begins clean. (The log
    // stays with the process, since worker threads write to it; only this run's problem list
    // goes.)
    Log::ClearProblems();
}

std::string Application::ReportText() const {
    nlohmann::json report;
    Scene* scene = SceneManager::GetActiveScene();
    report["scene"] = scene ? scene->name() : "";
    report["frames"] = Time::frameCount();
    report["seconds"] = std::round(Time::unscaledTime() * 1e6) / 1e6;
    report["errors"] = nlohmann::json::array();
    report["warnings"] = nlohmann::json::array();
    for (const LogLine& line : Log::Problems())
        report[line.level == LogLevel::Error ? "errors" : "warnings"].push_back(line.text);
    nlohmann::json figures = nlohmann::json::object();
    for (const auto& figure : Report::Figures())
        std::visit([&](const auto& v) { figures[figure.first] = v; }, figure.second);
    report["figures"] = figures;
    report["sceneLoads"] = sceneLoads;
    nlohmann::json memory = {{"residentKiBByMinute", residentKiBByMinute}};
    if (const long kib = ResidentKiB(); kib >= 0) memory["residentKiBAtEnd"] = kib;
    report["memory"] = memory;
    for (const auto& m : modules) m->WriteReport(report);
    // The log and the figures arrive escaped; a byte that is not UTF-8 in what a module added
    // is replaced rather than stopping the run here.
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Application::WriteReport(const std::string& path) const {
    // Written whole or not at all: a reader never sees half a report, and a failed write
    // leaves the earlier report as it was.
    const std::string text = ReportText();
    if (!WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()))) {
        Log::Error("Application: cannot write the report to " + path);
        return false;
    }
    return true;
}

}  // namespace engine

// "My pictures" with 300 pictures of a page's size (1024 x 768) in the album, at 1280 x 720:
// one frame at rest on a loaded sheet, and every frame while the thumbnails of the whole album
// load, the next sheet turned as soon as the one on screen is whole (and at most ten sheets a
// second, faster than a child pages) until every picture's thumbnail has been on screen. The second
// reports each frame's time (mean, 99th percentile and the longest, in wall time and the longest in
// the main thread's own time, which a busy machine does not stretch) and how long the album took to
// pass by; the workers decode on their own threads, so the frame pays only for taking their results
// and drawing.
#include "engine/services/gallery.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/gallery_scene.h"
#include "app/picture_gallery.h"
#include "bench_run.h"
#include "coloringbook/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_module.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPictures = 300;

// An album of pictures copied from the data folder's page pictures of 1024 x 768 (the start
// image and the region maps), each under its own name and time.
fs::path MakeAlbum() {
    const fs::path root =
        fs::temp_directory_path() / ("joy-gallery-bench-" + std::to_string(getpid()));
    const fs::path album = root / Screenshot::kAlbum;
    fs::create_directories(album);
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(fs::path(JOY_DATA_DIR_DEFAULT) / "pages")) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".regions.png") || name.ends_with(".start.png"))
            sources.push_back(e.path());
    }
    std::sort(sources.begin(), sources.end());
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < kPictures && !sources.empty(); ++i) {
        const fs::path to = album / (std::to_string(i) + ".png");
        fs::copy_file(sources[i % sources.size()], to, fs::copy_options::overwrite_existing);
        fs::last_write_time(to, now - std::chrono::seconds(kPictures - i));
    }
    return root;
}

// The main thread's own time: a frame's wall time on a busy machine also holds the time the
// thread waited for a core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Run {
    fs::path pictures, save;
    std::unique_ptr<BenchRun> run;
    engine::Application* app = nullptr;
    PictureGallery* gallery = nullptr;

    bool Start() {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        engine::AppConfig config;
        config.headless = true;
        config.startScene = std::string(kGallerySceneName);
        run = std::make_unique<BenchRun>(config);
        app = run->app.get();
        pictures = MakeAlbum();
        save = pictures / "save";
        engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
        engine::Paths::SetPersistentFolder(save);
        engine::PlayerPrefs::ResetForTests(save);
        engine::Gallery::SetPicturesFolderOverride(pictures);
        engine::SceneManager::Register(kGallerySceneIndex, std::string(kGallerySceneName),
                                       BuildGalleryScene);
        auto frames = std::make_unique<engine::RenderModule>();
        engine::RenderModule& drawn = *frames;
        app->AddModule(std::move(frames));
        app->AddModule(std::make_unique<engine::UIModule>(drawn));
        if (!app->Start()) return false;
        app->Frame(1.0 / 60);  // the gallery reads the album when it starts
        gallery =
            engine::SceneManager::GetActiveScene()->Find("Gallery")->GetComponent<PictureGallery>();
        return gallery && gallery->Pictures() == kPictures;
    }
    ~Run() {
        run.reset();
        std::error_code ec;
        fs::remove_all(pictures, ec);
    }
};

void BM_GalleryAtRest(benchmark::State& state) {
    Run run;
    if (!run.Start()) {
        state.SkipWithError("the gallery did not open on the album");
        return;
    }
    for (int i = 0;
         i < 5000 && !(run.gallery->AllThumbnailsOfSheetShown() && run.gallery->LoaderIdle());
         ++i) {
        run.app->Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 60; ++i) run.app->Frame(1.0 / 60);  // the fades end
    for (auto _ : state) run.app->Frame(1.0 / 60);
    state.counters["shown"] = run.gallery->CellsShowingPictures();
}
BENCHMARK(BM_GalleryAtRest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GalleryWhileThumbnailsLoad(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        if (!run.Start()) {
            state.SkipWithError("the gallery did not open on the album");
            return;
        }
        using Clock = std::chrono::steady_clock;
        std::vector<double> frames, cpu;
        std::set<int> seen;
        const auto start = Clock::now();
        auto lastTurn = start;
        constexpr auto kTurnEvery = std::chrono::milliseconds(100);
        while (static_cast<int>(seen.size()) < kPictures && frames.size() < 200000) {
            const auto t0 = Clock::now();
            const double c0 = ThreadCpuMs();
            run.app->Frame(1.0 / 60);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            cpu.push_back(ThreadCpuMs() - c0);
            const int first = run.gallery->Sheet() * run.gallery->PerSheet();
            for (int i = first; i < first + run.gallery->PerSheet() && i < kPictures; ++i)
                if (run.gallery->ThumbnailOf(i)) seen.insert(i);
            // The next sheet as soon as this one is on screen, but not sooner than a tenth of a
            // second after the last turn.
            if (run.gallery->AllThumbnailsOfSheetShown() && Clock::now() - lastTurn > kTurnEvery &&
                run.gallery->Sheet() + 1 < run.gallery->Sheets()) {
                lastTurn = Clock::now();
                run.gallery->Next();
            }
            // Frames come at a display's pace, not as fast as the loop can go.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(4000));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double f : frames) sum += f;
        state.SetIterationTime(seconds);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["meanMs"] = sum / static_cast<double>(frames.size());
        state.counters["p99Ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["maxMs"] = sorted.back();
        state.counters["maxCpuMs"] = *std::max_element(cpu.begin(), cpu.end());
        state.counters["over4ms"] = static_cast<double>(
            std::count_if(frames.begin(), frames.end(), [](double f) { return f >= 4.0; }));
        state.counters["albumSeconds"] = seconds;
        state.counters["thumbnailsSeen"] = static_cast<double>(seen.size());
    }
}
BENCHMARK(BM_GalleryWhileThumbnailsLoad)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

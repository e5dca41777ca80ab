// A page's journal after the painting bot has painted one page (the castle, 768 x 1024) for
// five simulated minutes through real touches on the whole coloring screen, at 1280 x 720:
//   - how big the journal is, in all and per stroke (strokes, dots and fills together);
//   - the page's next opening, whose undo history is rebuilt by playing the whole journal
//     (the time of that opening, beside an opening of the same work without a journal);
//   - a window's opening, where the history plays 4 ms a frame under the saved work: the
//     frames it takes, the longest of them (the first one loads the scene) and of the later
//     ones the longest and the 95th percentile;
//   - playing the journal from the blank page alone, as the history's rebuild and the
//     time-lapse do (checked to end on the saved work, bit for bit, before it is timed).
// The five minutes are painted once, before the timings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_main.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/coloring_touch_bot.h"
#include "app/game_start.h"
#include "app/page_content.h"
#include "app/scene_catalogue.h"
#include "bench_run.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/runtime/application.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/journal/journal_player.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/utils/texture_util.h"

namespace {

namespace fs = std::filesystem;
using Tintwork::Canvas::Journal::PageJournal;
using Tintwork::Controllers::CanvasController;

const fs::path& Save() {
    static const fs::path folder =
        fs::temp_directory_path() / ("joy-journal-bench-" + std::to_string(getpid()));
    return folder;
}

void Folders() {
    engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
    engine::Paths::SetPersistentFolder(Save());
}

engine::AppConfig RunConfig() {
    engine::AppConfig config;
    config.headless = true;
    config.seed = 5;
    config.startScene = std::string(kColoringSceneName);
    return config;
}

// Where the castle's journal lies (in a run, or a BenchState, with the folders set).
fs::path JournalFile() {
    auto page = PageContent::MakeRecord("castle");
    auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
    return Tintwork::Canvas::Journal::JournalFileFor(files->UserChangesFile());
}

// A run of the app's scenes on the castle, as --page castle [--autoplay] would make it.
struct Run {
    BenchRun run{RunConfig()};
    engine::Application* app = run.app.get();
    explicit Run(bool bot, bool journalKept = true) {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        Folders();
        engine::PlayerPrefs::ResetForTests(Save());
        engine::Gallery::SetPicturesFolderOverride(Save() / "pictures");
        GameStartChoice choice;
        choice.autoplay = bot;
        GameStart::SetChoice(choice);
        if (!journalKept) fs::remove(JournalFile());
        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("castle");
        RegisterScenes();
        AddRunModules(*app, true, nullptr, nullptr);
        app->Start();
        if (auto* botObject = engine::SceneManager::GetActiveScene()->Find("ColoringBot"))
            botObject->GetComponent<ColoringTouchBot>()->actionsPerPage = 1 << 30;
    }
    CanvasController& Canvas() {
        return *engine::SceneManager::GetActiveScene()
                    ->Find("TintworkCanvas")
                    ->GetComponent<CanvasController>();
    }
};

// The five minutes, once: the journal and the work they leave.
struct Painted {
    std::vector<uint8_t> journal, work, icon;
    double strokes = 0;
    Painted() {
        std::error_code ec;
        fs::remove_all(Save(), ec);
        {
            Run run(true);
            for (int i = 0; i < 5 * 60 * 60; ++i) run.app->Frame(1.0 / 60);
            strokes = engine::Report::Number("strokes") + engine::Report::Number("dots") +
                      engine::Report::Number("fills");
        }
        BenchState between;
        Folders();
        journal = engine::ReadFileBytes(JournalFile()).value_or(std::vector<uint8_t>{});
        auto page = PageContent::MakeRecord("castle");
        auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
        work = engine::ReadFileBytes(files->UserChangesFile()).value_or(std::vector<uint8_t>{});
        icon = engine::ReadFileBytes(files->UserIconFile()).value_or(std::vector<uint8_t>{});
    }
    // The files as the five minutes left them: journal, work, then the icon (not behind).
    void Restore() const {
        BenchState state;
        Folders();
        auto page = PageContent::MakeRecord("castle");
        auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
        engine::WriteFileAtomic(JournalFile(), journal);
        engine::WriteFileAtomic(files->UserChangesFile(), work);
        engine::WriteFileAtomic(files->UserIconFile(), icon);
    }
};

const Painted& FiveMinutes() {
    static const Painted painted;
    return painted;
}

void Counters(benchmark::State& state, const Painted& p) {
    const auto journal = PageJournal::Decode(p.journal);
    state.counters["journalBytes"] = static_cast<double>(p.journal.size());
    state.counters["strokes"] = journal ? static_cast<double>(journal->Strokes()) : 0;
    state.counters["bytesPerStroke"] =
        journal && journal->Strokes() ? p.journal.size() / static_cast<double>(journal->Strokes())
                                      : 0;
    state.counters["steps"] = journal ? static_cast<double>(journal->steps.size()) : 0;
    state.counters["paintedSeconds"] = journal ? journal->Duration() : 0;
}

// The page's opening with its journal (the history rebuilt) or without one.
void BM_OpenPaintedPage(benchmark::State& state) {
    const Painted& p = FiveMinutes();
    if (p.journal.empty()) return state.SkipWithError("the bot left no journal");
    const bool withJournal = state.range(0) != 0;
    double matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.Restore();
        state.ResumeTiming();
        {
            Run run(false, withJournal);
            run.app->Frame(1.0 / 60);  // the canvas starts: the history is rebuilt here
            matched = engine::Report::Number("journalReplayMatchesWork", -1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (withJournal && matched != 1)
        return state.SkipWithError("the journal did not play to the saved work");
    Counters(state, p);
}
BENCHMARK(BM_OpenPaintedPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A window's opening: the history plays 4 ms a frame under the saved work; every frame until
// it is done, timed (the longest and the count).
void BM_FramesWhileHistoryPlays(benchmark::State& state) {
    const Painted& p = FiveMinutes();
    if (p.journal.empty()) return state.SkipWithError("the bot left no journal");
    double longest = 0, frames = 0, matched = 0, longestAfterFirst = 0, p95 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.Restore();
        {
            Run run(false);
            run.Canvas().rebuildBudgetSeconds = 0.004f;
            state.ResumeTiming();
            frames = 0;
            std::vector<double> times;
            do {
                const auto t0 = std::chrono::steady_clock::now();
                run.app->Frame(1.0 / 60);
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
                ++frames;
            } while (run.Canvas().Rebuilding() && frames < 100000);
            state.PauseTiming();
            longest = *std::max_element(times.begin(), times.end());
            std::vector<double> rest(times.begin() + 1, times.end());  // the first loads the scene
            std::sort(rest.begin(), rest.end());
            longestAfterFirst = rest.empty() ? 0 : rest.back();
            p95 = rest.empty() ? 0 : rest[rest.size() * 95 / 100];
            matched = engine::Report::Number("journalReplayMatchesWork", -1);
        }
        state.ResumeTiming();
    }
    if (matched != 1) return state.SkipWithError("the journal did not play to the saved work");
    state.counters["frames"] = frames;
    state.counters["longestFrameMs"] = longest;
    state.counters["longestLaterFrameMs"] = longestAfterFirst;
    state.counters["p95LaterFrameMs"] = p95;
    Counters(state, p);
}
BENCHMARK(BM_FramesWhileHistoryPlays)->Unit(benchmark::kMillisecond)->Iterations(3);

// The journal played alone from the blank page, on an open screen.
void BM_PlayJournal(benchmark::State& state) {
    const Painted& p = FiveMinutes();
    const auto journal = PageJournal::Decode(p.journal);
    if (!journal) return state.SkipWithError("no journal");
    p.Restore();
    Run run(false);
    run.app->Frame(1.0 / 60);
    CanvasController& canvas = run.Canvas();
    canvas.journaling = false;
    canvas.saving = false;
    auto* tool = engine::SceneManager::GetActiveScene()
                     ->Find("PaintingTool")
                     ->GetComponent<ColoringBrushes>();
    auto play = [&] {
        Tintwork::Canvas::Journal::JournalPlayer player(canvas, *tool->input, *journal,
                                                        tool->JournalResolver());
        player.Start();
        player.PlayAll();
    };
    play();
    const auto raw =
        Tintwork::Utils::TextureUtil::ToRaw(canvas.BackLayer()->RenderTexture->GetImage());
    if (raw != p.work) return state.SkipWithError("the journal did not play to the saved work");
    for (auto _ : state) play();
    Counters(state, p);
}
BENCHMARK(BM_PlayJournal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

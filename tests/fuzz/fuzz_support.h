#pragma once
// What every fuzz target shares: a silent log that does not grow from one input to the next,
// the engine's state the readers use, and FUZZ_CHECK, which stops the run (a finding, with the
// input kept) when the code under test breaks one of its promises.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core_state.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/render/render_state.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/services/services_state.h"
#include "engine/storage/storage_state.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/ui_state.h"
#include "tintwork/tintwork_state.h"

namespace fuzz {

// The state of the engine's folders the readers use (the folders, the preferences, textures,
// the coloring engine's), one for the process. The fuzz build leaves out sound, physics and
// the window, so it holds those folders' states rather than a whole EngineState.
struct ReaderState {
    engine::CoreState core;
    engine::StorageState storage;
    engine::ServicesState services;
    engine::RenderState render;
    engine::Scene2DState scene2d;
    engine::UIState ui;
    engine::InputState input;
    engine::TweenState tweens;
    Tintwork::TintworkState tintwork;
};

// Call at the start of every input.
inline void BeginInput() {
    // For the process: a fuzzer's run ends without destructors.
    static const ReaderState* const state = [] {
        engine::Log::SetEchoEnabled(false);
        return new ReaderState();
    }();
    (void)state;
    engine::Log::ClearProblems();
}

// The folder of this process for the files the inputs are written to, named after the target:
// below JOY_FUZZ_SCRATCH when set (scripts/fuzz sets it and removes it afterwards, since a
// fuzzer's run ends without running atexit handlers), else memory-backed where there is one
// (every save is flushed to the disk); removed when the process ends normally. The first call
// names it; one target runs in a process. The path is never destroyed, so that the removal at
// exit can still read it (a static path would be destroyed before a handler registered while
// it was being made).
inline const std::filesystem::path& ScratchFolder(const char* target) {
    namespace fs = std::filesystem;
    static const fs::path& folder = *[target] {
        std::error_code ec;
        const char* scratch = std::getenv("JOY_FUZZ_SCRATCH");
        const fs::path base = scratch && *scratch                ? fs::path(scratch)
                              : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path();
        auto* f = new fs::path(
            base / ("joyburrow-fuzz-" + std::string(target) + "-" + std::to_string(::getpid())));
        fs::create_directories(*f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchFolder(nullptr), ignored);
        });
        return f;
    }();
    return folder;
}

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                       \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

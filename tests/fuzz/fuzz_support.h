#pragma once
// What every fuzz target shares: a silent log that does not grow from one input to the next,
// and FUZZ_CHECK, which stops the run (a finding, with the input kept) when the code under
// test breaks one of its promises.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

// Call at the start of every input.
inline void BeginInput() {
    static const bool silenced = [] {
        engine::Log::SetEchoEnabled(false);
        return true;
    }();
    (void)silenced;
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

#pragma once
// What every fuzz target shares: a silent log that does not grow from one input to the next,
// and FUZZ_CHECK, which stops the run (a finding, with the input kept) when the code under
// test breaks one of its promises.
#include <cstdio>
#include <cstdlib>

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

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

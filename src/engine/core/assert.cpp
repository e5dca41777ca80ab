/*
 * Reports a broken precondition on stderr, flushes so the text is out before the process dies, and
 * aborts without unwinding.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertionFailed(const char* condition, const char* message, const char* file,
                     int line) noexcept {
    std::fprintf(stderr, "Assertion failed: %s: %s (%s:%d)\n", condition, message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine

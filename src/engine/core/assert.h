#pragma once
// JOY_ASSERT(condition, "what the caller got wrong") stops the program at a broken precondition:
// a programmer's error such as dereferencing a Ref whose target is gone or an index past the
// end. It is active in Debug builds and in the sanitizer build (JOY_ENABLE_ASSERTS) and
// compiles to nothing otherwise; the condition must have no side effects.
//
// Bad content and bad input are not programmer errors: log them and fall back, never assert.

#if defined(JOY_ENABLE_ASSERTS)
#define JOY_ASSERT(condition, message)  \
    ((condition) ? static_cast<void>(0) \
                 : ::engine::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define JOY_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

namespace engine {

// Prints "Assertion failed: <condition>: <message> (<file>:<line>)" to stderr and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line) noexcept;

}  // namespace engine

// The timed-input script (--script FILE): any text either parses into actions that are safe to
// play or is refused with a line number.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/input/scripted_input.h"
#include "fuzz_support.h"

namespace {

bool FiniteFloat(float v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    engine::ScriptedInput script;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!script.Parse(text, error)) {
        // rfind from position 0 can only match at the start, so this tests for a prefix.
        FUZZ_CHECK(error.rfind("script line ", 0) == 0);
        // A refused script leaves no actions behind, not even those of lines before the bad one.
        FUZZ_CHECK(script.Actions().empty());
        return 0;
    }
    FUZZ_CHECK(error.empty());
    // Starting at 0 makes the first check refuse a negative time as well. Equal times pass: 1, 1,
    // 2.5 is in order, 2.5 followed by 1 is not.
    double previous = 0;
    for (const engine::ScriptAction& a : script.Actions()) {
        FUZZ_CHECK(std::isfinite(a.time) && a.time >= previous);
        previous = a.time;
        FUZZ_CHECK(a.line >= 1);
        FUZZ_CHECK(FiniteFloat(a.from.x) && FiniteFloat(a.from.y));
        FUZZ_CHECK(FiniteFloat(a.to.x) && FiniteFloat(a.to.y));
        FUZZ_CHECK(a.finger >= 0 && a.finger <= 1000);
        using K = engine::ScriptAction::Kind;
        // The duration is checked for drags alone, and zero fails.
        if (a.kind == K::Drag) FUZZ_CHECK(std::isfinite(a.duration) && a.duration > 0);
        if (a.kind == K::Press || a.kind == K::Screenshot) FUZZ_CHECK(!a.text.empty());
    }
    return 0;
}

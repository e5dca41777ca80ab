// Brush files (the data folder's "brushes"): any text is either a brush whose filter chain is
// whole or is refused with a reason.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "tintwork/tools/brush_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    std::string problem;
    auto brush = Tintwork::Tools::BrushLoader::Parse(
        std::string(reinterpret_cast<const char*>(data), size), problem);
    if (!brush) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(problem.empty());
    FUZZ_CHECK(!brush->name.empty());
    FUZZ_CHECK(brush->startFilter != nullptr);
    return 0;
}

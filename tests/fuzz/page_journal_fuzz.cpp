// A page's journal as it is read when the page opens (a file of the persistent folder, which a
// damaged disk or a hand may have changed).
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "tintwork/canvas/journal/page_journal.h"

using Tintwork::Canvas::Journal::PageJournal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    std::string whyNot;
    auto journal = PageJournal::Decode(std::span<const uint8_t>(data, size), &whyNot);
    if (!journal) {
        FUZZ_CHECK(!whyNot.empty());
        return 0;
    }
    FUZZ_CHECK(journal->width > 0 && journal->width <= PageJournal::kMaxSide);
    for (const auto& step : journal->steps)
        for (const auto& e : step.events) FUZZ_CHECK(e.settings < journal->settings.size());
    // What reads writes back to the same bytes' meaning.
    auto again = PageJournal::Decode(journal->Encode());
    FUZZ_CHECK(again.has_value());
    journal->CutTo(journal->startCrc);
    return 0;
}

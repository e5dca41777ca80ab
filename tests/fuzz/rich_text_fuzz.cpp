// Rich-text markup of labels, parsed and laid out with a real font: texts come from the
// data folder's content and from names the user chose.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "fuzz_support.h"

namespace {

// The static local is filled on the first call and kept for the whole run, so the inputs share one
// loaded font. If neither path is a regular file, the null pointer is kept too, and the caller
// then skips the layout checks.
engine::Font* TheFont() {
    static std::unique_ptr<engine::Font> font = [] {
        for (const char* path : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            // With an error code the check reports a missing path as false instead of throwing, so
            // the loop goes on to the next one.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec))
                return std::make_unique<engine::Font>(path);
        }
        return std::unique_ptr<engine::Font>();
    }();
    return font.get();
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const engine::TextRun& run : engine::RichText::Parse(text)) {
        FUZZ_CHECK(Finite(run.sizeFactor) && Finite(run.sizePixels) && run.sizePixels >= 0);
        FUZZ_CHECK(!run.lineBreak || run.text.empty());
        // UTF-8 cannot carry the surrogates U+D800 to U+DFFF nor anything above U+10FFFF, so a run
        // may hold neither.
        for (char32_t c : run.text) FUZZ_CHECK(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
    }
    // What a reader sees is valid UTF-8.
    const std::string plain = engine::RichText::StripTags(text);
    FUZZ_CHECK(engine::EncodeUtf8(engine::DecodeUtf8(plain)) == plain);

    engine::Font* font = TheFont();
    if (!font) return 0;
    engine::TextSettings settings;
    settings.fontSize = 40;
    settings.width = 300;
    settings.height = 200;
    const engine::TextLayout layout = engine::TextLayout::Build(*font, text, settings);
    FUZZ_CHECK(Finite(layout.Width()) && Finite(layout.Height()));
    for (const engine::GlyphQuad& q : layout.Quads()) {
        FUZZ_CHECK(Finite(q.x0) && Finite(q.y0) && Finite(q.x1) && Finite(q.y1));
        // Equal edges pass, so a quad may have no area, but it may not be turned inside out.
        FUZZ_CHECK(q.x0 <= q.x1 && q.y0 <= q.y1);
        FUZZ_CHECK(q.line >= 0 && q.line < static_cast<int>(layout.Lines().size()));
    }
    return 0;
}

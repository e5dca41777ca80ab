// The coloring book's list of pages as the page picker opens it: every page of the list gets
// its record, its size, its icon and its saved work, and one of them has files of any content
// in the data and save folders. Whatever those files hold, the data folder is never written,
// the size is that of the first picture that decodes (region map, start image, outline), the
// icon is the saved icon when it decodes, else the default one, and the saved work loads
// exactly when its length fits the size; otherwise it is set aside whole, or, for a page
// without any picture, left where it is.
//
// Input: byte 0 picks the page, byte 1 says which of the six files exist (bit i for file i);
// then each existing file is a two-byte little-endian length and that many bytes (the last
// one takes what is left).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/page_content.h"
#include "engine/render/png_codec.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "fuzz_support.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/configs/page_config_so.h"

namespace fs = std::filesystem;
using Tintwork::Canvas::Configs::Extensions;
using Tintwork::Canvas::Configs::FullPageConfigSO;
using Tintwork::Canvas::Configs::TexturePtr;

namespace {

enum File { kOutline, kRegions, kStart, kIcon, kChanges, kUserIcon, kFileCount };

const fs::path& Folder() {
    return fuzz::ScratchFolder("pages");
}

std::optional<glm::ivec2> SizeOfPicture(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    auto image = engine::PngCodec::Decode(*bytes, "expected");
    if (!image) return std::nullopt;
    return glm::ivec2(image->width, image->height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    if (size < 2) return 0;
    const auto& pages = PageContent::Pages();
    const PageRecord& chosen = pages[data[0] % pages.size()];
    std::array<std::optional<std::vector<uint8_t>>, kFileCount> files;
    size_t at = 2;
    for (int i = 0; i < kFileCount; ++i) {
        if (!(data[1] & (1u << i))) continue;
        size_t length = size - at;
        if (at + 2 <= size) {
            length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
            at += 2;
        }
        files[i] = std::vector<uint8_t>(data + at, data + at + length);
        at += length;
    }

    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    engine::Paths::SetDataFolder(folder / "data");
    engine::Paths::SetPersistentFolder(folder / "save");
    const fs::path base = folder / "data" / "pages" / chosen.name;
    const fs::path work = folder / "save" / "pages" / chosen.name / std::to_string(chosen.version);
    const std::array<fs::path, kFileCount> paths = {
        base.string() + ".outline.png", base.string() + ".regions.png",
        base.string() + ".start.png",   base.string() + ".icon.png",
        work / "changes.raw",           work / "icon.png"};
    for (int i = 0; i < kFileCount; ++i)
        if (files[i]) FUZZ_CHECK(engine::WriteFileAtomic(paths[i], *files[i]));

    for (const PageRecord& page : pages) {
        auto record = PageContent::MakeRecord(page.name);
        FUZZ_CHECK(record != nullptr);
        TexturePtr icon;
        const bool hasIcon = Extensions::HasUserOrDefaultIcon(record.get(), icon);
        const glm::ivec2 pageSize = record->Size();
        const glm::ivec2 iconSize(Extensions::GetIconWidth(record.get()),
                                  Extensions::GetIconHeight(record.get()));
        FUZZ_CHECK(pageSize.x > 0 && pageSize.y > 0);
        // The icon is always 400 pixels wide; a tall page gets a taller icon.
        FUZZ_CHECK(iconSize.x == 400 && iconSize.y > 0);
        TexturePtr work;
        const bool hasWork = Extensions::HasSavedUserChanges(record.get(), work);
        if (&page != &chosen) {
            FUZZ_CHECK(!hasIcon && !hasWork);
            continue;
        }

        // The page's pictures give its size; the region map only when there are none, so a
        // damaged map never changes the size the saved work is read at.
        std::optional<glm::ivec2> expectedSize = SizeOfPicture(files[kStart]);
        if (!expectedSize) expectedSize = SizeOfPicture(files[kOutline]);
        if (!expectedSize) expectedSize = SizeOfPicture(files[kRegions]);
        if (expectedSize) FUZZ_CHECK(pageSize == *expectedSize);

        std::optional<glm::ivec2> expectedIcon = SizeOfPicture(files[kUserIcon]);
        if (!expectedIcon) expectedIcon = SizeOfPicture(files[kIcon]);
        FUZZ_CHECK(hasIcon == expectedIcon.has_value());
        if (hasIcon)
            FUZZ_CHECK(icon && icon->Width() == expectedIcon->x &&
                       icon->Height() == expectedIcon->y);

        const auto& changes = files[kChanges];
        const fs::path aside = paths[kChanges].string() + ".corrupt";
        if (!changes || !expectedSize) {
            // No saved work, or no picture to tell its size: nothing loads and nothing moves.
            FUZZ_CHECK(!hasWork && !fs::exists(aside));
            FUZZ_CHECK(engine::ReadFileBytes(paths[kChanges]) == changes);
        } else if (changes->size() == size_t(expectedSize->x) * expectedSize->y * 4) {
            FUZZ_CHECK(hasWork && work && work->Width() == expectedSize->x &&
                       work->Height() == expectedSize->y);
            FUZZ_CHECK(engine::ReadFileBytes(paths[kChanges]) == changes);
        } else {
            FUZZ_CHECK(!hasWork && !fs::exists(paths[kChanges]));
            FUZZ_CHECK(engine::ReadFileBytes(aside) == changes);
        }
        record->Dispose();
    }

    // The data folder is only ever read.
    for (int i = kOutline; i <= kIcon; ++i) FUZZ_CHECK(engine::ReadFileBytes(paths[i]) == files[i]);
    for (const engine::LogLine& line : engine::Log::Problems()) FUZZ_CHECK(!line.text.empty());
    return 0;
}

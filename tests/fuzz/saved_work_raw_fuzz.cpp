// The coloring book's saved work (RAW, width x height x 4 bytes) read back for a page: a file
// of the right length loads as exactly those pixels; any other is set aside whole under
// another name and the page starts cleared. The first two input bytes choose the page size
// (1 to 64 pixels a side), the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "fuzz_support.h"
#include "tintwork/canvas/configs/persistent_path.h"
#include "tintwork/utils/texture_util.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    return fuzz::ScratchFolder("raw");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    if (size < 2) return 0;
    const int width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    const std::vector<uint8_t> file(data + 2, data + size);
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    engine::Paths::SetPersistentFolder(folder);
    FUZZ_CHECK(engine::WriteFileAtomic(folder / "page" / "changes.raw", file));

    Tintwork::Canvas::Configs::PersistentPath path("page/changes.raw");
    auto texture =
        path.GetTexture(Tintwork::TextureSaveFormat::Raw, {width, height},
                        engine::TextureFormat::RGBA32, engine::FilterMode::Bilinear, false);
    if (file.size() == static_cast<size_t>(width) * height * 4) {
        FUZZ_CHECK(texture && texture->Width() == width && texture->Height() == height);
        FUZZ_CHECK(Tintwork::Utils::TextureUtil::ToRaw(texture->GetImage()) == file);
        FUZZ_CHECK(engine::ReadFileBytes(folder / "page" / "changes.raw") == file);
        return 0;
    }
    FUZZ_CHECK(!texture);
    FUZZ_CHECK(!fs::exists(folder / "page" / "changes.raw"));
    FUZZ_CHECK(engine::ReadFileBytes(folder / "page" / "changes.raw.corrupt") == file);
    return 0;
}

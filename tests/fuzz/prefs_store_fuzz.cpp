// The preference store reading a prefs.json of any content: it either keeps every entry (and
// writes them back unchanged) or sets the whole file aside byte for byte; nothing is lost.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "engine/storage/player_prefs.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

const fs::path& Folder() {
    return fuzz::ScratchFolder("prefs");
}

void Empty(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

std::vector<uint8_t> Contents(const fs::path& file) {
    auto bytes = engine::ReadFileBytes(file);
    FUZZ_CHECK(bytes.has_value());
    return *bytes;
}

void Reload() {
    PlayerPrefs::ResetForTests(Folder());
    PlayerPrefs::Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    const fs::path& folder = Folder();
    Empty(folder);
    const fs::path file = folder / "prefs.json";
    const std::vector<uint8_t> input(data, data + size);
    FUZZ_CHECK(engine::WriteFileAtomic(file, input));

    Reload();
    auto aside = SetAside(folder);
    if (!aside.empty()) {
        // Refused: kept whole under another name, and the store starts empty.
        FUZZ_CHECK(aside.size() == 1 && Contents(aside[0]) == input);
        FUZZ_CHECK(!fs::exists(file));
        FUZZ_CHECK(!PlayerPrefs::HasKey("fuzz probe"));
        return 0;
    }
    FUZZ_CHECK(Contents(file) == input);  // reading never changes the file

    // Accepted: what the store writes, it reads back, and writing it again gives the same bytes.
    // (The probe changes twice so that the last save writes whatever the input held.)
    for (const char* value : {"1", "2", "1"}) {
        PlayerPrefs::SetString("fuzz probe", value);
        FUZZ_CHECK(PlayerPrefs::Save());
    }
    const std::vector<uint8_t> first = Contents(file);
    Reload();
    FUZZ_CHECK(SetAside(folder).empty());
    FUZZ_CHECK(PlayerPrefs::GetString("fuzz probe") == "1");
    PlayerPrefs::SetString("fuzz probe", "2");
    FUZZ_CHECK(PlayerPrefs::Save());
    Reload();
    PlayerPrefs::SetString("fuzz probe", "1");
    FUZZ_CHECK(PlayerPrefs::Save());
    FUZZ_CHECK(Contents(file) == first);
    return 0;
}

#include "engine/services/gallery.h"

#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/services/services_state.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

GalleryState& State() {
    return ServicesState::Current().gallery;
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Printable form of a refused name: a NUL would cut the log line short.
std::string Shown(const std::string& name) {
    std::string out;
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "\"" + out + "\"";
}

fs::path NumberedName(const std::string& fileName, int n) {
    if (n == 1) return fileName;
    fs::path p(fileName);
    std::string ext = p.extension().string();
    std::string stem = fileName.substr(0, fileName.size() - ext.size());
    return stem + " (" + std::to_string(n) + ")" + ext;
}

}  // namespace

fs::path Gallery::PicturesFolder() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().override.empty()) return State().override;
    }
    return Paths::PicturesFolder();
}

void Gallery::SetPicturesFolderOverride(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    State().override = folder;
}

fs::path Gallery::LastSavedPath() {
    std::lock_guard lock(State().mutex);
    return State().lastSaved;
}

int Gallery::RemoveStaleTemporaries(const std::string& album) {
    if (!IsPlainName(album)) return 0;
    return engine::RemoveStaleTemporaries(PicturesFolder() / album);
}

std::optional<fs::path> Gallery::AlbumFolder(const std::string& album) {
    if (!IsPlainName(album)) {
        Log::Error("Gallery: refused album name " + Shown(album));
        return std::nullopt;
    }
    return PicturesFolder() / album;
}

bool Gallery::SaveImageToAlbum(const std::vector<uint8_t>& pngBytes, const std::string& album,
                               const std::string& fileName) {
    const std::optional<fs::path> albumFolder = AlbumFolder(album);
    if (!albumFolder) return false;
    const std::optional<fs::path> saved = SaveImageInFolder(pngBytes, *albumFolder, fileName);
    if (!saved) return false;
    std::lock_guard lock(State().mutex);
    State().lastSaved = *saved;
    return true;
}

std::optional<fs::path> Gallery::SaveImageInFolder(const std::vector<uint8_t>& pngBytes,
                                                   const fs::path& albumFolder,
                                                   const std::string& fileName) {
    if (!IsPlainName(fileName)) {
        Log::Error("Gallery: refused file name " + Shown(fileName));
        return std::nullopt;
    }
    const std::string album = albumFolder.filename().string();
    for (int n = 1; n <= 10000; ++n) {
        fs::path target = albumFolder / NumberedName(fileName, n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        switch (WriteFileAtomicNoReplace(target, pngBytes)) {
            case NoReplaceResult::Done:
                platform::OfferPicture(target, pngBytes);
                return target;
            case NoReplaceResult::TargetExists:
                continue;  // appeared meanwhile
            case NoReplaceResult::Failed:
                Log::Error("Gallery: could not save " + target.string());
                return std::nullopt;
        }
    }
    Log::Error("Gallery: no free file name for " + fileName + " in album " + album);
    return std::nullopt;
}

}  // namespace engine

/*
 * Saves pictures into album folders under names not yet taken, and lists, counts or deletes what a
 * folder holds. A save goes from AlbumFolder, which checks the album name, to SaveImageInFolder,
 * which checks the file name and tries numbered variants until a write succeeds. Counting and
 * deleting start from ListFolder and open each file to look for the maker's mark. The folder
 * override and the last saved path are shared state under one mutex, which is not held during file
 * work.
 */
#include "engine/services/gallery.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/webp_codec.h"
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
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string
    // would end before it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Printable form of a refused name: a NUL would cut the log line short.
std::string Shown(const std::string& name) {
    std::string out;
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "\"" + out + "\"";
}

// The number goes before the last extension only: "cat.png" with 3 gives "cat (3).png", and
// "a.b.png" with 2 gives "a.b (2).png". Number 1 is the name unchanged.
fs::path NumberedName(const std::string& fileName, int n) {
    if (n == 1) return fileName;
    fs::path p(fileName);
    std::string ext = p.extension().string();
    std::string stem = fileName.substr(0, fileName.size() - ext.size());
    return stem + " (" + std::to_string(n) + ")" + ext;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsPictureName(const fs::path& name) {
    const std::string ext = Lower(name.extension().string());
    // A write in progress is "<name>.tmp-<pid>-<n>": its ending is not a picture's.
    return ext == ".png" || ext == ".webp";
}

constexpr std::string_view kXmpTool = "xmp:CreatorTool=\"";

}  // namespace

fs::path Gallery::PicturesFolder() {
    {
        // The inner block frees the mutex before Paths is asked, and the override is copied out
        // while the lock still holds.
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
    // The qualified name calls the free function from the storage code; unqualified, it would find
    // this method instead.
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
    // The write runs before the mutex is taken, so a slow disk doesn't block readers of the last
    // path. A failed save leaves that path as it was.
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
        // symlink_status looks at the link itself, so even a link whose target is missing counts
        // as a taken name. This check only skips known names cheaply; the no-replace write below
        // settles a race with another writer.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        switch (WriteFileAtomicNoReplace(target, pngBytes)) {
            case NoReplaceResult::Done:
                platform::OfferPicture(target, pngBytes);
                return target;
            case NoReplaceResult::TargetExists:
                // Inside the switch this continues the for loop, so the next number is tried.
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

namespace engine {

std::vector<Gallery::Picture> Gallery::ListAlbum(const std::string& album) {
    // A refused name becomes an empty path, which ListFolder answers with an empty list.
    return ListFolder(AlbumFolder(album).value_or(fs::path()));
}

std::vector<Gallery::Picture> Gallery::ListFolder(const fs::path& albumFolder) {
    std::vector<Picture> out;
    if (albumFolder.empty()) return out;
    std::error_code ec;
    fs::directory_iterator it(albumFolder, ec), end;
    // The error_code forms don't throw: a folder that can't be opened gives an empty list, and an
    // error midway ends the loop with the pictures found so far.
    for (; !ec && it != end; it.increment(ec)) {
        if (!IsPictureName(it->path().filename())) continue;
        std::error_code fileError;
        // Regular files only, not followed through links to elsewhere.
        if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
        Picture p;
        p.path = it->path();
        p.modified = it->last_write_time(fileError);
        // A file that vanishes or can't be queried during the scan is left out rather than listed
        // with a false time or size.
        if (fileError) continue;
        p.bytes = it->file_size(fileError);
        if (fileError) continue;
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.path.filename() < b.path.filename();
    });
    return out;
}

std::vector<PngCodec::TextChunk> Gallery::PngMark() {
    return {{"Software", kMaker}};
}

std::string Gallery::WebpMark() {
    // IsMadeByApp searches for kXmpTool, kMaker and the closing quote as one run of text, so these
    // must stay adjacent and spelled alike here and there.
    return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta "
           "xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
           "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" " +
           std::string(kXmpTool) + kMaker + "\"/></rdf:RDF></x:xmpmeta><?xpacket end=\"r\"?>";
}

bool Gallery::IsMadeByApp(std::span<const uint8_t> bytes) {
    if (PngCodec::ReadText(bytes, "Software") == kMaker) return true;
    const std::string xmp = WebpCodec::Xmp(bytes);
    // The closing quote makes the whole value match; a longer tool name that merely begins with
    // kMaker is not taken for the app's own.
    return !xmp.empty() && xmp.find(std::string(kXmpTool) + kMaker + "\"") != std::string::npos;
}

bool Gallery::IsMadeByApp(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    // A file that can't be read counts as not made by the app, so deletion leaves it alone.
    return bytes && IsMadeByApp(*bytes);
}

int Gallery::CountPicturesMadeByApp(const fs::path& albumFolder) {
    int count = 0;
    for (const Picture& p : ListFolder(albumFolder))
        if (IsMadeByApp(p.path)) ++count;
    return count;
}

int Gallery::DeletePicturesMadeByApp(const fs::path& albumFolder) {
    int removed = 0;
    // The list is complete before the first removal, so deleting doesn't disturb a running
    // directory scan.
    for (const Picture& p : ListFolder(albumFolder)) {
        if (!IsMadeByApp(p.path)) continue;
        std::error_code ec;
        // remove gives false without an error when the file is already gone; that case is neither
        // counted nor logged.
        if (fs::remove(p.path, ec)) {
            ++removed;
        } else if (ec) {
            Log::Error("Gallery: could not remove " + p.path.string() + ": " + ec.message());
        }
    }
    Log::Info("Gallery: removed " + std::to_string(removed) + " pictures made by the app from " +
              albumFolder.filename().string());
    return removed;
}

}  // namespace engine

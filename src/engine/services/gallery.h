#pragma once
// The picture gallery: PNG images saved into named albums. On Linux the gallery is the user's
// pictures folder with one subfolder per album.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"

namespace engine {

class Gallery {
  public:
    // Saves `pngBytes` as `fileName` in `album`. An existing picture of that name is kept and
    // the new one gets " (2)", " (3)" ... before its extension. An album or file name that is
    // empty, "." or "..", or holds '/', '\\' or NUL is refused (logged error, false), so a name
    // can never place a file outside its album.
    static bool SaveImageToAlbum(const std::vector<uint8_t>& pngBytes, const std::string& album,
                                 const std::string& fileName);

    // The same save in two halves, for a worker: the album's folder, found on the main thread
    // (nothing, logged, for a refused album name), and the save into it, which reads no run
    // state and may run on any thread. Gives the path written, or nothing (logged).
    static std::optional<std::filesystem::path> AlbumFolder(const std::string& album);
    static std::optional<std::filesystem::path> SaveImageInFolder(
        const std::vector<uint8_t>& pngBytes, const std::filesystem::path& albumFolder,
        const std::string& fileName);

    // Removes from `album` the temporary files of saves whose process was killed mid-write
    // ("<name>.png.tmp-<pid>-<n>"; never those of a process that still runs). Returns how many
    // went. The coloring screen calls it when it opens, before its first capture.
    static int RemoveStaleTemporaries(const std::string& album);

    // The gallery root: the user's pictures folder (Paths::PicturesFolder: XDG_PICTURES_DIR,
    // user-dirs.dirs, ~/Pictures).
    static std::filesystem::path PicturesFolder();

    // Tests point the gallery at a folder of their own; empty goes back to the default.
    static void SetPicturesFolderOverride(const std::filesystem::path& folder);

    // The path the last successful save wrote (empty before the first).
    static std::filesystem::path LastSavedPath();

    // The pictures of an album as the folder holds them now: its regular PNG and WebP files
    // (by their ending, in any case; temporaries and anything else left out), newest first,
    // those of one moment by name. An album that does not exist (or a refused name) is empty.
    struct Picture {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        uintmax_t bytes = 0;
    };
    static std::vector<Picture> ListAlbum(const std::string& album);
    // The folder-taking calls below touch no engine state, so a worker thread may run them
    // with a folder the main thread looked up (AlbumFolder; an empty folder lists nothing).
    static std::vector<Picture> ListFolder(const std::filesystem::path& albumFolder);

    // Every picture the app saves carries its maker's mark: a PNG its text chunk "Software",
    // a WebP its XMP metadata naming the creator tool, both kMaker. Only marked pictures count
    // as the app's own.
    static constexpr const char* kMaker = "Joyburrow";
    static std::vector<PngCodec::TextChunk> PngMark();
    static std::string WebpMark();
    static bool IsMadeByApp(std::span<const uint8_t> fileBytes);
    static bool IsMadeByApp(const std::filesystem::path& file);

    // Removes the pictures of the album that the app made; the others stay. Returns how many
    // went (a failed removal is logged and skipped).
    static int DeletePicturesMadeByApp(const std::filesystem::path& albumFolder);
    static int CountPicturesMadeByApp(const std::filesystem::path& albumFolder);
};

}  // namespace engine

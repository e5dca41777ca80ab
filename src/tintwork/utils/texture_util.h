#pragma once
// Texture helpers of the coloring engine: saving render targets as page files, encoding,
// sizes, and making and resizing render targets.
//
// Saving: the main thread only copies the target's pixels (into a buffer kept from earlier
// saves); the icon's scaling, the conversion to the file's format (RAW byte order, PNG
// encoding at a fast level) and the crash-safe write run on the engine's
// background writer, in request order per file, the newest request winning. Saves made
// inside one SaveGroup are written by one job, in the order they were asked for, so a page's
// work and its icon are always written together and in a fixed order.
#include <atomic>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/span_sampler.h"
#include "engine/render/texture.h"
#include "tintwork/config.h"

namespace Tintwork::Utils {

class TextureUtil {
  public:
    // --- storage ---
    static void SaveRenderTexture(const std::shared_ptr<engine::RenderTexture>& target,
                                  const std::string& path, TextureSaveFormat saveFormat);
    // Saves the icon of `painting` as PNG: scaled to `iconSize` with `outline` (if any) drawn
    // over it, as the renderer would draw them, but on the writer. Inside a SaveGroup that
    // saves the same painting, its copy serves both files.
    static void SaveIconOf(const std::shared_ptr<engine::RenderTexture>& painting,
                           const std::shared_ptr<engine::Texture>& outline, glm::ivec2 iconSize,
                           const std::string& path);
    // A file that names the work saved with it (a page's journal): `produce` makes its bytes
    // on the writer from the CRC-32 of the group's first file as written (the RAW work), and
    // it is written before every other file of the group, so it is never behind them.
    using JournalProducer = std::function<std::vector<uint8_t>(uint32_t workCrc)>;
    static void SaveJournalWith(const std::string& path, JournalProducer produce);
    // The icon itself: `painting` sampled (with `filter`) at the pixel centres of `size`,
    // `outline` (when valid) alpha-blended over it.
    static engine::Image MakeIcon(const engine::Image& painting, engine::FilterMode filter,
                                  const engine::SampledTexture& outline, glm::ivec2 size);
    // Png and Jpg: PNG bytes; Raw: the RAW layout (alpha, red, green, blue; bottom row first).
    static std::optional<std::vector<uint8_t>> Encode(const engine::Texture& texture,
                                                      TextureSaveFormat saveFormat);
    static std::optional<std::vector<uint8_t>> Encode(const engine::Image& image,
                                                      TextureSaveFormat saveFormat);
    // RAW bytes <-> our RGBA image (both bottom row first). Decoding needs exactly
    // width * height * 4 bytes; anything else gives nothing.
    static std::vector<uint8_t> ToRaw(const engine::Image& image);
    static std::optional<engine::Image> FromRaw(const std::vector<uint8_t>& bytes, int width,
                                                int height);

    // Size of the first present texture; all absent logs
    // "all textures are null, do you want to use BlankPageConfig with proper size? " and gives 1
    // x 1.
    static glm::ivec2 GetSizeFromFirstNotNullTexture(
        std::initializer_list<std::shared_ptr<engine::Texture>> textures);
    static glm::ivec2 GetSize(const engine::Texture& texture) {
        return {texture.Width(), texture.Height()};
    }
    // There are no downloads here: the URL is a file of the data folder (or any local path),
    // read at once; onDone gets the texture, or nothing with
    // "problem downloading data from <url>. error: <reason>" logged.
    static void DownloadUrlInToTexture(
        const std::string& url, bool isReadonly,
        const std::function<void(std::shared_ptr<engine::Texture>)>& onDone);

    // Files completed by the background writer for page saves since start.
    static int SavesWritten() { return savesWritten.load(); }
    // Write jobs handed to the writer for page saves since start (a job may be superseded by
    // a newer one for the same file before it runs, so this counts what was asked for).
    static int SavesAsked() { return savesAsked.load(); }
    static void NoteFileWritten();  // the writer job, per file completed
    static void NoteSaveAsked();    // per job handed to the writer
    // Whether each page-file write is announced with the CRC-32 of its bytes (off: the line
    // names the file only, and no checksum is computed). A crash test reads them.
    static void SetChecksumsLogged(bool logged);
    // Why the last finished write job that began with `firstFile` failed (the file and the
    // system's reason), or nothing when it succeeded or none finished yet.
    static std::optional<std::string> SaveProblem(const std::string& firstFile);

    // Collects the saves made while it lives into one write job (see above).
    class SaveGroup {
      public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };

    // --- render targets ---
    // ceil(width) x ceil(height), no depth, 32-bit colour, point filtering.
    static std::shared_ptr<engine::RenderTexture> CreateRenderTexture(float width, float height,
                                                                      const std::string& name);
    // The same target when its size already fits, else a new one.
    static std::shared_ptr<engine::RenderTexture> UpdateRenderTextureSize(
        std::shared_ptr<engine::RenderTexture> renderTexture, float width, float height,
        const std::string& name);
    static std::shared_ptr<engine::RenderTexture> SetupRenderTextureOnMaterial(
        engine::Material& material, float width, float height, const std::string& name);

  private:
    static inline std::atomic<int> savesWritten{0};
    static inline std::atomic<int> savesAsked{0};
};

}  // namespace Tintwork::Utils

/*
 * Finds and reads images of the data folder. GetTexture goes from the existence check through Data
 * and the PNG decoder to a new texture, and gives null as soon as one step fails.
 */
#include "tintwork/canvas/configs/streaming_path.h"

#include <filesystem>

#include "engine/render/png_codec.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "tintwork/utils/path_util.h"

namespace Tintwork::Canvas::Configs {

// FullPath is built from LocalPath because relativePath has already been moved from; this relies
// on LocalPath being declared first.
StreamingPath::StreamingPath(std::string relativePath)
    : LocalPath(std::move(relativePath)),
      FullPath(Utils::PathUtil::AddPrefixToStreamingAssetPathIfNeeded(
          Utils::PathUtil::Combine(engine::Paths::DataFolder().string(), LocalPath))) {}

// A file system error counts as a missing file and does not throw.
bool StreamingPath::Exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath, ec);
}

std::optional<std::vector<uint8_t>> StreamingPath::Data() const {
    return engine::ReadFileBytes(FullPath);
}

TexturePtr StreamingPath::GetTexture(engine::TextureFormat format, engine::FilterMode filterMode,
                                     bool markNonReadable) const {
    (void)markNonReadable;
    if (!Exists()) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = Data();
    if (!bytes) return nullptr;
    std::optional<engine::Image> image = engine::PngCodec::Decode(*bytes, LocalPath);
    if (!image) return nullptr;
    // Made only after decoding succeeded, so it has the image's own size from the start. Each call
    // makes another texture; keeping one is up to the caller.
    auto texture = std::make_shared<engine::Texture>(image->width, image->height, format,
                                                     "StreamingPath " + LocalPath);
    texture->SetPixels(image->pixels);
    texture->filterMode = filterMode;
    texture->Apply();
    return texture;
}

}  // namespace Tintwork::Canvas::Configs

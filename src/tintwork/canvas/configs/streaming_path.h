#pragma once
// A file of the read-only data folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"

namespace Tintwork::Canvas::Configs {

class StreamingPath {
  public:
    explicit StreamingPath(std::string relativePath);

    std::string LocalPath;
    std::string FullPath;  // the data folder joined with LocalPath, fixed at construction

    bool Exists() const;
    bool DoesNotExist() const { return !Exists(); }
    std::optional<std::vector<uint8_t>> Data() const;

    // A new texture of the PNG file, or nothing when the file is missing or unreadable.
    // markNonReadable has no cost to save on this renderer and is ignored.
    TexturePtr GetTexture(engine::TextureFormat format, engine::FilterMode filterMode,
                          bool markNonReadable) const;
};

}  // namespace Tintwork::Canvas::Configs

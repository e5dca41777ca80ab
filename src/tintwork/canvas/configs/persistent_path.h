#pragma once
// A file of the persistent (per-user) folder.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/config.h"

namespace Tintwork::Canvas::Configs {

class PersistentPath {
  public:
    explicit PersistentPath(std::string localPath) : LocalPath(std::move(localPath)) {}

    std::string LocalPath;
    // The persistent folder joined with LocalPath, worked out on first use and kept.
    const std::string& FullPath();

    bool Exists();
    bool DoesNotExist() { return !Exists(); }
    std::optional<std::vector<uint8_t>> Data();

    // Without a size: PNG only. RAW logs "Save format RAW only works with Size, please use
    // GetTexture method with size" and gives an empty 2 x 2 texture.
    TexturePtr GetTexture(TextureSaveFormat saveFormat, engine::TextureFormat format,
                          engine::FilterMode filterMode, bool markNonReadable);
    // With the page's size. A RAW file whose length is not width x height x 4 cannot be
    // read: it is set aside next to itself (name + ".corrupt"), a warning names it and its
    // length, and nothing is returned, so the page starts cleared and nothing is destroyed.
    TexturePtr GetTexture(TextureSaveFormat saveFormat, glm::ivec2 size,
                          engine::TextureFormat format, engine::FilterMode filterMode,
                          bool markNonReadable);

  private:
    std::string fullPath;
};

}  // namespace Tintwork::Canvas::Configs

#pragma once
// Formats of the coloring engine's textures and saved files.
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Tintwork {

enum class TextureSaveFormat : int { Png = 0, Jpg = 1, Raw = 2 };

// Our images are RGBA8 in memory; the RAW file keeps the byte order alpha, red, green, blue
// and is converted where it is read and written.
struct Config {
    static constexpr engine::RenderTextureFormat RTTextureFormat =
        engine::RenderTextureFormat::ARGB32;
    static constexpr engine::TextureFormat Texture2DFormat = engine::TextureFormat::RGBA32;
    static constexpr TextureSaveFormat SaveIconFormat = TextureSaveFormat::Png;
    static constexpr TextureSaveFormat SaveUserChangesFormat = TextureSaveFormat::Raw;
};

}  // namespace Tintwork

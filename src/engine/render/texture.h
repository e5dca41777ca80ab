#pragma once
// A 2D texture: a CPU image plus how it is sampled. Shaders read the image directly; Apply()
// tells them (and any derived data such as the alpha plane) that the pixels changed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// RGB24 keeps alpha at 255 on every write and encodes to PNG without an alpha channel.
enum class TextureFormat { RGBA32, RGB24 };

class Texture : public Object {
  public:
    Texture();
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            std::string name = {});
    explicit Texture(Image image, std::string name = {});
    ~Texture() override;

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    TextureFormat Format() const { return format; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    const Image& GetImage() const { return image; }
    // Direct access for writers; call Apply() after changing pixels.
    Image& MutableImage() { return image; }

    std::vector<Color32> GetPixels() const { return image.pixels; }
    Color32 GetPixel(int x, int y) const;  // clamped to the edges; transparent black when empty
    void SetPixel(int x, int y, Color32 color);  // ignored outside the texture
    // False (and "Texture: SetPixels size mismatch" logged) unless pixels.size() == w * h.
    bool SetPixels(std::span<const Color32> pixels);
    // Raw RGBA8 bytes, bottom row first, exactly width * height * 4 of them; anything else is
    // refused with "Texture: raw data size mismatch (<got> bytes, expected <n>)".
    bool LoadRawTextureData(std::span<const uint8_t> bytes);
    // Bytes in the layout LoadRawTextureData takes.
    std::vector<uint8_t> GetRawTextureData() const;
    // Reshapes (contents become transparent black).
    void Reinitialize(int width, int height);

    // Copies `source` (a rectangle of the active render target, y = its bottom row) into this
    // texture with its lower left corner at (destX, destY). Parts outside either side are
    // clipped; no active target logs "Texture: ReadPixels without an active render target".
    void ReadPixels(const RectInt& source, int destX, int destY);

    // Marks the pixels changed; bumps Version().
    void Apply();
    // Apply for a writer that changed only this rectangle (x, y its lower left pixel): what is
    // derived from the pixels (the alpha plane) is patched there instead of rebuilt, and a
    // renderer showing the texture repaints only where it lands.
    void ApplyRect(int x, int y, int width, int height);
    uint64_t Version() const { return version; }
    // The texels changed after the texture was at version `since`, as one rectangle (empty
    // when nothing changed): false when that is no longer known (too many changes ago).
    bool ChangedSince(uint64_t since, RectInt& changed) const;
    // Whether every texel of `area` (clipped to the texture) is opaque; remembered for the
    // texture's current pixels.
    bool IsOpaque(const RectInt& area) const;

    // The alpha channel as one byte per pixel, rebuilt on first use after a change. Mask and
    // glyph shaders read this so that a stamp reads one byte per pixel, not four.
    const std::vector<uint8_t>& AlphaPlane() const;

  protected:
    void ForceOpaqueIfRGB();
    Image image;
    TextureFormat format = TextureFormat::RGBA32;
    uint64_t version = 1;

  private:
    void Changed(const RectInt& area);

    mutable std::vector<uint8_t> alphaPlane;
    mutable uint64_t alphaVersion = 0;
    // The rectangles of the last changes, the newest at (changeCount - 1) % kChanges.
    static constexpr int kChanges = 16;
    struct Change {
        uint64_t version = 0;
        RectInt area;
    };
    Change changes[kChanges];
    uint64_t changeCount = 0;
    struct OpaqueAnswer {
        RectInt area;
        uint64_t version = 0;
        bool opaque = false;
    };
    mutable OpaqueAnswer opaqueAnswers[2];
    mutable int nextOpaqueAnswer = 0;
};

}  // namespace engine

/*
 * Keeps a CPU image together with a version number and a log of the latest changed rectangles, by
 * which derived data is judged current or stale. The pixel setters and ReadPixels store into the
 * image but leave the version alone, so a writer ends with Apply or ApplyRect; Reinitialize calls
 * Apply itself. Both pass through Changed, which bumps the version and logs the area. AlphaPlane
 * and IsOpaque compare the version with the one their stored result was made at, and ChangedSince
 * joins the logged areas.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/render_texture.h"

namespace engine {

Texture::Texture() = default;

Texture::Texture(int width, int height, TextureFormat fmt, std::string textureName)
    : Object(std::move(textureName)), format(fmt) {
    image.Reset(width, height,
                Color32{0, 0, 0, static_cast<uint8_t>(fmt == TextureFormat::RGB24 ? 255 : 0)});
}

Texture::Texture(Image img, std::string textureName)
    : Object(std::move(textureName)), image(std::move(img)) {}

Texture::~Texture() = default;

Color32 Texture::GetPixel(int x, int y) const {
    // Needed before the clamp: with a width of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (image.Empty()) return {};
    return image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    if (format == TextureFormat::RGB24) color.a = 255;
    image.At(x, y) = color;
}

bool Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != image.pixels.size()) {
        Log::Error("Texture: SetPixels size mismatch", this);
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), image.pixels.begin());
    ForceOpaqueIfRGB();
    return true;
}

bool Texture::LoadRawTextureData(std::span<const uint8_t> bytes) {
    const size_t expected = image.pixels.size() * 4;
    if (bytes.size() != expected) {
        Log::Error("Texture: raw data size mismatch (" + std::to_string(bytes.size()) +
                       " bytes, expected " + std::to_string(expected) + ")",
                   this);
        return false;
    }
    // An empty image may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (expected) std::memcpy(image.pixels.data(), bytes.data(), expected);
    ForceOpaqueIfRGB();
    return true;
}

std::vector<uint8_t> Texture::GetRawTextureData() const {
    std::vector<uint8_t> out(image.pixels.size() * 4);
    if (!out.empty()) std::memcpy(out.data(), image.pixels.data(), out.size());
    return out;
}

void Texture::Reinitialize(int width, int height) {
    image.Reset(width, height,
                Color32{0, 0, 0, static_cast<uint8_t>(format == TextureFormat::RGB24 ? 255 : 0)});
    Apply();
}

void Texture::ReadPixels(const RectInt& source, int destX, int destY) {
    const std::shared_ptr<RenderTexture>& src = RenderTexture::active();
    if (!src) {
        Log::Error("Texture: ReadPixels without an active render target", this);
        return;
    }
    const Image& from = src->GetImage();
    // Clip against the source, then against this texture, moving the destination along.
    RectInt r = source.Intersect({0, 0, from.width, from.height});
    // Whatever the source clip cut off at the left or bottom moves the destination by as much.
    // With source x = -2, width 10, a target 8 wide and destX = -5: r.x = 0, r.width = 8, dx = -3,
    // so cx0 = 3 more columns are skipped and at most 5 are copied, to column 0.
    int dx = destX + (r.x - source.x), dy = destY + (r.y - source.y);
    const int cx0 = std::max(0, -dx), cy0 = std::max(0, -dy);
    const int w = std::min(r.width - cx0, image.width - (dx + cx0));
    const int h = std::min(r.height - cy0, image.height - (dy + cy0));
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const Color32* s = from.Row(r.y + cy0 + row) + r.x + cx0;
        Color32* d = image.Row(dy + cy0 + row) + dx + cx0;
        if (src.get() == this)
            std::memmove(d, s, sizeof(Color32) * static_cast<size_t>(w));
        else
            std::memcpy(d, s, sizeof(Color32) * static_cast<size_t>(w));
        if (format == TextureFormat::RGB24)
            for (int i = 0; i < w; ++i) d[i].a = 255;
    }
}

void Texture::Changed(const RectInt& area) {
    ++version;
    // A ring of kChanges entries: the 17th change (changeCount 16) lands in slot 0 over the
    // oldest.
    changes[changeCount % kChanges] = {version, area};
    ++changeCount;
}

void Texture::Apply() {
    Changed({0, 0, image.width, image.height});
}

bool Texture::ChangedSince(uint64_t since, RectInt& changed) const {
    changed = {};
    if (since >= version) return true;
    // Every version after `since` must still be in the log.
    const uint64_t wanted = version - since;
    if (wanted > changeCount || wanted > kChanges) return false;
    for (uint64_t i = 0; i < wanted; ++i) {
        const Change& c = changes[(changeCount - 1 - i) % kChanges];
        // Walks back from the newest entry: at version 5 with since = 3, wanted is 2 and the
        // entries must carry 5, then 4. A version that moved without a log entry fails here, and
        // the caller has to take the whole texture as changed.
        if (c.version != version - i) return false;
        changed = changed.Union(c.area);
    }
    changed = changed.Intersect({0, 0, image.width, image.height});
    return true;
}

bool Texture::IsOpaque(const RectInt& areaIn) const {
    const RectInt area = areaIn.Intersect({0, 0, image.width, image.height});
    // Answers hold for one version and one clipped area, and the two slots are refilled in turn.
    // Unused slots carry version 0, which never matches because versions start at 1. An area with
    // no texels counts as opaque.
    for (const OpaqueAnswer& a : opaqueAnswers)
        if (a.version == version && a.area == area) return a.opaque;
    bool opaque = true;
    for (int y = area.y; opaque && y < area.yMax(); ++y) {
        const Color32* row = image.Row(y);
        for (int x = area.x; x < area.xMax(); ++x)
            if (row[x].a != 255) {
                opaque = false;
                break;
            }
    }
    opaqueAnswers[nextOpaqueAnswer] = {area, version, opaque};
    nextOpaqueAnswer = (nextOpaqueAnswer + 1) % 2;
    return opaque;
}

void Texture::ApplyRect(int x, int y, int width, int height) {
    // Must be read before Changed bumps the version, after which the plane would look stale every
    // time.
    const bool planeCurrent = alphaVersion == version && alphaPlane.size() == image.pixels.size();
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image.width, x + width), y1 = std::min(image.height, y + height);
    Changed({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    if (!planeCurrent) return;  // rebuilt whole on its next use anyway
    for (int row = y0; row < y1; ++row) {
        const size_t at = static_cast<size_t>(row) * image.width;
        for (int col = x0; col < x1; ++col) alphaPlane[at + col] = image.pixels[at + col].a;
    }
    alphaVersion = version;
}

const std::vector<uint8_t>& Texture::AlphaPlane() const {
    // The size test also catches an image resized through MutableImage without an Apply.
    if (alphaVersion != version || alphaPlane.size() != image.pixels.size()) {
        alphaPlane.resize(image.pixels.size());
        for (size_t i = 0; i < image.pixels.size(); ++i) alphaPlane[i] = image.pixels[i].a;
        alphaVersion = version;
    }
    return alphaPlane;
}

void Texture::ForceOpaqueIfRGB() {
    if (format != TextureFormat::RGB24) return;
    for (Color32& c : image.pixels) c.a = 255;
}

}  // namespace engine

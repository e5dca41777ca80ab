#pragma once
// The span-shading interface of the rasteriser.
//
// A draw runs in two steps. Prepare() is called once per draw: the shader reads what it needs
// from the material (textures, colours, floats) into a DrawState, resolving names to pointers
// and folding constants. Then the rasteriser calls ShadeSpan() once per run of covered pixels
// in a row (at most kMaxSpan pixels), giving the interpolated attributes at the first pixel's
// centre and their change per pixel to the right (interpolation is affine: the projection is
// orthographic). The shader writes the blended result into the span itself, so the inner loop
// holds no virtual call and no per-pixel branching on the blend mode.
//
// Attributes are packed in one float array: colour r, g, b, a (0..1, straight), then
// u, v of channels 0..3. A shader names the ones it reads (Attributes()) and the rasteriser
// interpolates only those; the others hold garbage.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

class Material;

enum class BlendMode {
    Opaque,  // dst = src
    Alpha,   // rgb = src.rgb * src.a + dst.rgb * (1 - src.a); a = src.a + dst.a * (1 - src.a)
};

namespace attr {
constexpr int kColor = 0;  // r g b a
constexpr int kUV0 = 4;
constexpr int kUV1 = 6;
constexpr int kUV2 = 8;
constexpr int kUV3 = 10;
constexpr int kCount = 12;
constexpr int UV(int channel) {
    return kUV0 + 2 * channel;
}
}  // namespace attr

// Bits for Shader::Attributes().
enum AttributeMask : uint32_t {
    kNeedColor = 1u << 0,
    kNeedUV0 = 1u << 1,
    kNeedUV1 = 1u << 2,
    kNeedUV2 = 1u << 3,
    kNeedUV3 = 1u << 4,
};

// Shader property names are interned once; lookups by id avoid string work per draw.
class ShaderProperty {
  public:
    static int ToID(std::string_view name);
    static const std::string& Name(int id);  // empty for an unknown id
};

enum class PropertyKind { Texture, Float, Color, Vector };

struct ShaderPropertyInfo {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    glm::vec4 defaultValue{0, 0, 0, 0};  // Float: x. Color: r g b a. Texture: unused.
    int id = -1;                         // filled in by Shader's constructor
};

// A texture as a shader samples it, resolved once per draw. Coordinates are in texture
// space (0..1 over the image, origin at the lower left); scale and offset are the material's
// (uv' = uv * scale + offset).
struct SampledTexture {
    const Color32* pixels = nullptr;
    const uint8_t* alpha = nullptr;  // filled only when the shader asked for the alpha plane
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    glm::vec2 scale{1, 1}, offset{0, 0};
    // Which texture and which state of its pixels (Texture::Version): lets the sampler keep
    // resampled rows across draws. 0: unknown, nothing is kept.
    int textureId = 0;
    uint64_t version = 0;

    bool Valid() const { return pixels != nullptr && width > 0 && height > 0; }
    // Straightforward sampling used by reference paths and tests: point picks the texel under
    // uv; bilinear weights the four nearest texel centres. Invalid textures read as white.
    Color32 Sample(float u, float v) const;
    Color SampleColor(float u, float v) const;
};

struct DrawState {
    static constexpr int kMaxTextures = 4;
    static constexpr int kMaxValues = 8;
    static constexpr int kScratchBytes = 128;

    SampledTexture textures[kMaxTextures];
    glm::vec4 values[kMaxValues]{};
    BlendMode blend = BlendMode::Alpha;
    // Shader-private precomputed data (fixed-point colours and the like).
    alignas(16) unsigned char scratch[kScratchBytes]{};

    template <typename T>
    T& Scratch() {
        static_assert(sizeof(T) <= kScratchBytes && alignof(T) <= 16);
        return *reinterpret_cast<T*>(scratch);
    }
    template <typename T>
    const T& Scratch() const {
        static_assert(sizeof(T) <= kScratchBytes && alignof(T) <= 16);
        return *reinterpret_cast<const T*>(scratch);
    }
};

struct Span {
    static constexpr int kMaxSpan = 256;
    Color32* dst = nullptr;        // first pixel of the span in the target row
    int x = 0, y = 0;              // target pixel of dst
    int count = 0;                 // 1..kMaxSpan
    const float* value = nullptr;  // attr::kCount values at the centre of the first pixel
    const float* step = nullptr;   // change of each value per pixel to the right
};

// A screen-aligned rectangle of covered pixels handed to a shader whole: rows y0..y1 (upwards),
// each from column x for count pixels (1..Span::kMaxSpan). Value(a, y) is attribute a at the
// centre of row y's first pixel and step[a] its change per pixel to the right: exactly what
// the span of that row would carry.
struct SpanBlock {
    Color32* pixels = nullptr;  // the target's row 0
    int stride = 0;             // pixels per target row
    int x = 0, y0 = 0, y1 = 0, count = 0;
    const double* base = nullptr;     // attr::kCount values at row centre y = originY
    const double* rowStep = nullptr;  // change of each value per row upwards
    double originY = 0;
    const float* step = nullptr;

    Color32* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride + x; }
    float Value(int a, int y) const {
        return static_cast<float>(base[a] + rowStep[a] * (y + 0.5 - originY));
    }
};

class Shader {
  public:
    Shader(std::string name, BlendMode blend, uint32_t attributes,
           std::vector<ShaderPropertyInfo> properties);
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    BlendMode Blend() const { return blend; }
    uint32_t Attributes() const { return attributes; }
    const std::vector<ShaderPropertyInfo>& Properties() const { return properties; }
    const ShaderPropertyInfo* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }

    // Reads the material once per draw. False skips the draw (nothing to show).
    virtual bool Prepare(const Material& material, DrawState& state) const = 0;
    virtual void ShadeSpan(const DrawState& state, const Span& span) const = 0;
    // A plain per-pixel version of ShadeSpan for shaders with a tuned fast path; tests compare
    // the two. Defaults to ShadeSpan.
    virtual void ShadeSpanReference(const DrawState& state, const Span& span) const {
        ShadeSpan(state, span);
    }
    // True when every pixel a draw covers comes out opaque whatever the material holds and
    // whatever lies beneath (what is under such a draw never shows).
    virtual bool PaintsOpaque() const { return false; }
    // Shades a whole screen-aligned rectangle at once, so that what is the same for every row
    // (colours, the texture walk's set-up) is worked out once. It must give what ShadeSpan
    // gives row by row. False: not handled, the rasteriser hands the rows over as spans.
    virtual bool ShadeBlock(const DrawState& state, const SpanBlock& block) const {
        (void)state;
        (void)block;
        return false;
    }

    // The shaders every run has: "Unlit/Texture", "Unlit/Transparent", "Sprite", "UI/Image",
    // "UI/Text", "MaskStamp". Others (the coloring engine's) are added with Register.
    // Unknown names log "Shader: not found (<name>)" and return empty.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Replaces a shader of the same name.
    static void Register(std::shared_ptr<const Shader> shader);

  protected:
    // Fills state.textures[slot] from the material's texture property (invalid when unset);
    // withAlpha also resolves the alpha plane.
    static void BindTexture(const Material& material, int propertyId, DrawState& state, int slot,
                            bool withAlpha = false);

  private:
    std::string name;
    BlendMode blend;
    uint32_t attributes;
    std::vector<ShaderPropertyInfo> properties;
};

// Blending helpers shared by shaders: src is straight-alpha RGBA8.
void BlendSpan(Color32* dst, const Color32* src, int count, BlendMode mode);
// Exact round(x / 255) for x in 0..65025 (a product of two bytes) with adds and shifts.
constexpr uint32_t Div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

}  // namespace engine

/*
 * Holds the lookups a draw depends on: property names to ids, shader names to shaders, and
 * material textures to sampling state. A Shader's constructor interns its property names, so
 * materials and shaders can meet on plain integers. BindTexture turns a material's texture into a
 * SampledTexture, which Sample then reads by point or bilinear filtering. Both tables are created
 * on first use and shared by the whole program.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shaders/mask_stamp_shader.h"
#include "engine/render/shaders/sprite_shader.h"
#include "engine/render/shaders/text_shader.h"
#include "engine/render/shaders/ui_image_shader.h"
#include "engine/render/shaders/unlit_texture_shader.h"
#include "engine/render/shaders/unlit_transparent_shader.h"

namespace engine {

namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

// The built-in shaders go in when the registry is first touched, so Find needs no set-up call.
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> registry = [] {
        std::map<std::string, std::shared_ptr<const Shader>, std::less<>> r;
        for (std::shared_ptr<const Shader> s :
             {std::shared_ptr<const Shader>(std::make_shared<UnlitTextureShader>()),
              std::shared_ptr<const Shader>(std::make_shared<UnlitTransparentShader>()),
              std::shared_ptr<const Shader>(std::make_shared<SpriteShader>()),
              std::shared_ptr<const Shader>(std::make_shared<UIImageShader>()),
              std::shared_ptr<const Shader>(std::make_shared<TextShader>()),
              std::shared_ptr<const Shader>(std::make_shared<MaskStampShader>())})
            r[s->Name()] = s;
        return r;
    }();
    return registry;
}

inline int WrapOrClamp(int i, int size, bool repeat) {
    if (repeat) {
        // The remainder keeps the sign of i, so a negative one is moved up by size: -1 with size 4
        // gives 3. Both branches need size above 0, which Sample ensures through Valid().
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(i, 0, size - 1);
}

}  // namespace

int ShaderProperty::ToID(std::string_view name) {
    PropertyTable& t = Properties();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // An id is the name's index in names, so it must be taken before the append, and entries may
    // never be removed or reordered.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    static const std::string empty;
    const PropertyTable& t = Properties();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return empty;
    return t.names[static_cast<size_t>(id)];
}

Color32 SampledTexture::Sample(float u, float v) const {
    if (!Valid()) return Color32{255, 255, 255, 255};
    const bool repeat = wrap == WrapMode::Repeat;
    const double su = (static_cast<double>(u) * scale.x + offset.x) * width;
    const double sv = (static_cast<double>(v) * scale.y + offset.y) * height;
    if (filter == FilterMode::Point) {
        // floor comes before the cast because a cast rounds towards zero: -0.25 must become texel
        // -1, which wraps to the last texel or clamps to the first.
        const int x = WrapOrClamp(static_cast<int>(std::floor(su)), width, repeat);
        const int y = WrapOrClamp(static_cast<int>(std::floor(sv)), height, repeat);
        return pixels[static_cast<size_t>(y) * width + x];
    }
    // Texel centres sit at half coordinates, hence the shift. With width 4, u = 0.5, scale 1 and
    // offset 0, su is 2, fx is 1.5, and texels 1 and 2 are mixed with tx = 0.5.
    const double fx = su - 0.5, fy = sv - 0.5;
    const double x0f = std::floor(fx), y0f = std::floor(fy);
    const double tx = fx - x0f, ty = fy - y0f;
    const int x0 = WrapOrClamp(static_cast<int>(x0f), width, repeat),
              x1 = WrapOrClamp(static_cast<int>(x0f) + 1, width, repeat);
    const int y0 = WrapOrClamp(static_cast<int>(y0f), height, repeat),
              y1 = WrapOrClamp(static_cast<int>(y0f) + 1, height, repeat);
    const Color32 a = pixels[static_cast<size_t>(y0) * width + x0],
                  b = pixels[static_cast<size_t>(y0) * width + x1];
    const Color32 c = pixels[static_cast<size_t>(y1) * width + x0],
                  d = pixels[static_cast<size_t>(y1) * width + x1];
    auto mix = [&](uint8_t pa, uint8_t pb, uint8_t pc, uint8_t pd) {
        const double top = pa + (pb - pa) * tx, bottom = pc + (pd - pc) * tx;
        return static_cast<uint8_t>(std::lround(std::clamp(top + (bottom - top) * ty, 0.0, 255.0)));
    };
    return Color32{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                   mix(a.a, b.a, c.a, d.a)};
}

Color SampledTexture::SampleColor(float u, float v) const {
    return Sample(u, v).ToColor();
}

Shader::Shader(std::string shaderName, BlendMode blendMode, uint32_t attributeMask,
               std::vector<ShaderPropertyInfo> props)
    : name(std::move(shaderName)),
      blend(blendMode),
      attributes(attributeMask),
      properties(std::move(props)) {
    for (ShaderPropertyInfo& p : properties) p.id = ShaderProperty::ToID(p.name);
}

Shader::~Shader() = default;

const ShaderPropertyInfo* Shader::FindProperty(int id) const {
    for (const ShaderPropertyInfo& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view shaderName) {
    auto& r = Registry();
    auto it = r.find(shaderName);
    if (it == r.end()) {
        Log::Error("Shader: not found (" + std::string(shaderName) + ")");
        return nullptr;
    }
    return it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
    if (!shader) return;
    // Whoever already holds a replaced shader keeps it alive through its own shared pointer; only
    // later Find calls see the new one.
    Registry()[shader->Name()] = std::move(shader);
}

void Shader::BindTexture(const Material& material, int propertyId, DrawState& state, int slot,
                         bool withAlpha) {
    SampledTexture& s = state.textures[slot];
    // Resetting first leaves the slot invalid on the early return, so nothing from an earlier bind
    // of this slot survives.
    s = SampledTexture{};
    std::shared_ptr<Texture> t = material.GetTexture(propertyId);
    if (!t || t->Width() <= 0 || t->Height() <= 0) return;
    // Raw pointers, not a share of ownership: the texture and its pixel storage must stay in place
    // until the draw is done.
    s.pixels = t->GetImage().pixels.data();
    s.width = t->Width();
    s.height = t->Height();
    s.filter = t->filterMode;
    s.textureId = t->GetInstanceID();
    s.version = t->Version();
    s.wrap = t->wrapMode;
    const glm::vec4 so = material.GetTextureScaleOffset(propertyId);
    s.scale = {so.x, so.y};
    s.offset = {so.z, so.w};
    if (withAlpha) s.alpha = t->AlphaPlane().data();
}

}  // namespace engine

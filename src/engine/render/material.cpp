/*
 * Keeps a material's values in one flat list that is searched by property id. Setters go through
 * FindOrAdd, which creates the entry or changes its kind; getters go through Find and use the
 * stored value only when its kind matches, falling back to a default otherwise. AddTo walks the
 * same list to feed a draw's fingerprint, so a value kept outside the list would not reach it.
 */
#include "engine/render/material.h"

#include "engine/render/damage.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> s, std::string materialName)
    : Object(std::move(materialName)), shader(std::move(s)) {}

Material::Material(const Material& other)
    : Object(other.name), shader(other.shader), properties(other.properties) {}

// The id is looked up on the first call and then kept, so later calls skip the name lookup.
int Material::MainTexID() {
    static const int id = ShaderProperty::ToID("_MainTex");
    return id;
}

int Material::ColorID() {
    static const int id = ShaderProperty::ToID("_Color");
    return id;
}

Material::Property* Material::Find(int id) {
    for (Property& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

// Textures are answered before the shader is asked, since their value is a scale and offset. For
// other kinds the shader's default counts only if it declares the property with the same kind; a
// float asked of a property declared as a colour gives 0.
glm::vec4 Material::DefaultValue(int id, PropertyKind kind) const {
    if (kind == PropertyKind::Texture) return {1, 1, 0, 0};
    if (shader)
        if (const ShaderPropertyInfo* info = shader->FindProperty(id); info && info->kind == kind)
            return info->defaultValue;
    return {0, 0, 0, 0};
}

// The returned reference points into the vector, so it holds only until the next property is
// added; callers here write through it at once.
Material::Property& Material::FindOrAdd(int id, PropertyKind kind) {
    if (Property* p = Find(id)) {
        if (p->kind != kind) {
            // A name reused with another kind starts again from that kind's default.
            p->kind = kind;
            p->value = DefaultValue(id, kind);
            p->texture.reset();
        }
        return *p;
    }
    properties.push_back(Property{id, kind, DefaultValue(id, kind), nullptr});
    return properties.back();
}

bool Material::HasProperty(int id) const {
    return Find(id) != nullptr || (shader && shader->HasProperty(id));
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    FindOrAdd(id, PropertyKind::Texture).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p && p->kind == PropertyKind::Texture ? p->texture : nullptr;
}

// Works before any texture is set: the new entry starts at (1, 1, 0, 0) with no texture, and only
// x and y change, so an offset set earlier stays. SetTexture in turn leaves the scale and offset
// alone.
void Material::SetTextureScale(std::string_view n, glm::vec2 scale) {
    Property& p = FindOrAdd(ShaderProperty::ToID(n), PropertyKind::Texture);
    p.value.x = scale.x;
    p.value.y = scale.y;
}

glm::vec2 Material::GetTextureScale(std::string_view n) const {
    const glm::vec4 so = GetTextureScaleOffset(ShaderProperty::ToID(n));
    return {so.x, so.y};
}

void Material::SetTextureOffset(std::string_view n, glm::vec2 offset) {
    Property& p = FindOrAdd(ShaderProperty::ToID(n), PropertyKind::Texture);
    p.value.z = offset.x;
    p.value.w = offset.y;
}

glm::vec2 Material::GetTextureOffset(std::string_view n) const {
    const glm::vec4 so = GetTextureScaleOffset(ShaderProperty::ToID(n));
    return {so.z, so.w};
}

glm::vec4 Material::GetTextureScaleOffset(int id) const {
    const Property* p = Find(id);
    return p && p->kind == PropertyKind::Texture ? p->value : glm::vec4{1, 1, 0, 0};
}

void Material::SetFloat(int id, float value) {
    FindOrAdd(id, PropertyKind::Float).value = {value, 0, 0, 0};
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p && p->kind == PropertyKind::Float ? p->value.x
                                               : DefaultValue(id, PropertyKind::Float).x;
}

void Material::SetColor(int id, Color c) {
    FindOrAdd(id, PropertyKind::Color).value = {c.r, c.g, c.b, c.a};
}

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    const glm::vec4 v =
        p && p->kind == PropertyKind::Color ? p->value : DefaultValue(id, PropertyKind::Color);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(int id, glm::vec4 value) {
    FindOrAdd(id, PropertyKind::Vector).value = value;
}

glm::vec4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p && p->kind == PropertyKind::Vector ? p->value : DefaultValue(id, PropertyKind::Vector);
}

std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(MainTexID());
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(MainTexID(), std::move(texture));
}

// Tries the colour set here, then the shader's declared default. White comes last because GetColor
// would give (0, 0, 0, 0) for a colour nobody declared, which would turn a tinted draw black and
// transparent.
Color Material::MainColor() const {
    const Property* p = Find(ColorID());
    if (p && p->kind == PropertyKind::Color)
        return {p->value.x, p->value.y, p->value.z, p->value.w};
    if (shader && shader->HasProperty(ColorID())) return GetColor(ColorID());
    return Color::White();
}

void Material::SetMainColor(Color color) {
    SetColor(ColorID(), color);
}

}  // namespace engine

namespace engine {

// Properties go in by the order they were first set, so the same values set in another order feed
// the key in another order.
void Material::AddTo(DrawKey& key, const Texture* placed) const {
    key.Add(shader.get());
    key.Add(properties.size());
    for (const Property& p : properties) {
        key.Add(p.id);
        key.Add(p.kind);
        key.Add(p.value);
        const Texture* t = p.texture.get();
        key.Add(t);
        // An entry without a texture has added its null pointer by now, and there is nothing
        // further to read from it.
        if (!t) continue;
        // An address can be used again once a texture is freed, so the id goes in beside it.
        key.Add(t->GetInstanceID());
        key.Add(t->Width());
        key.Add(t->Height());
        key.Add(t->filterMode);
        key.Add(t->wrapMode);
        if (t != placed) key.Add(t->Version());
    }
}

}  // namespace engine

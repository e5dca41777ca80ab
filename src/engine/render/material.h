#pragma once
// A shader plus named properties: textures (each with a scale and an offset), floats,
// colours and vectors. A property read that was never set falls back to the shader's default
// (textures: none, scale (1, 1), offset (0, 0)).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public Object {
  public:
    explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});
    // An independent copy (same shader, same property values, shared textures) with its own
    // instance id; changing one never changes the other.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<const Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<const Shader> newShader) { shader = std::move(newShader); }

    // True when the shader declares the property or it has been set on this material.
    bool HasProperty(std::string_view name) const {
        return HasProperty(ShaderProperty::ToID(name));
    }
    bool HasProperty(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(ShaderProperty::ToID(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(ShaderProperty::ToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    // Scale in xy, offset in zw.
    glm::vec4 GetTextureScaleOffset(int id) const;

    void SetFloat(std::string_view name, float value) {
        SetFloat(ShaderProperty::ToID(name), value);
    }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::ToID(name)); }
    float GetFloat(int id) const;
    void SetColor(std::string_view name, Color color) {
        SetColor(ShaderProperty::ToID(name), color);
    }
    void SetColor(int id, Color color);
    Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::ToID(name)); }
    Color GetColor(int id) const;
    void SetVector(std::string_view name, glm::vec4 value) {
        SetVector(ShaderProperty::ToID(name), value);
    }
    void SetVector(int id, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const {
        return GetVector(ShaderProperty::ToID(name));
    }
    glm::vec4 GetVector(int id) const;

    // "_MainTex" and "_Color", the two every built-in shader reads.
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Color MainColor() const;  // white when unset
    void SetMainColor(Color color);

    static int MainTexID();
    static int ColorID();

    // Adds everything that decides what the material draws to a draw's fingerprint: the
    // shader, every property, and each texture with its sampling settings and its pixels'
    // version (except the version of `placed`, whose changes the caller follows itself).
    void AddTo(class DrawKey& key, const Texture* placed = nullptr) const;

  private:
    struct Property {
        int id;
        PropertyKind kind;
        glm::vec4 value;  // float in x, colour/vector as is, texture scale xy and offset zw
        std::shared_ptr<Texture> texture;
    };
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& FindOrAdd(int id, PropertyKind kind);
    glm::vec4 DefaultValue(int id, PropertyKind kind) const;

    std::shared_ptr<const Shader> shader;
    std::vector<Property> properties;
};

}  // namespace engine

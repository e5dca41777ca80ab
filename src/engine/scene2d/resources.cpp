#include "engine/scene2d/resources.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/storage/paths.h"
#include "engine/core/engine_context.h"

namespace engine {

namespace {
// A failed path is kept as nullptr so that it is read and reported only once.
struct TextureCache {
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
};
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    return EngineContext::Slot<TextureCache>().textures;
}
}  // namespace

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Texture> texture;
    std::filesystem::path file = Paths::DataFolder() / path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (auto image = PngCodec::DecodeFile(file)) texture = std::make_shared<Texture>(std::move(*image), path);
    }
    if (!texture) Log::Error("Resources: missing " + path);
    cache.emplace(path, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, float pixelsPerUnit, glm::vec2 pivot) {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::Create(texture, pivot, pixelsPerUnit, std::filesystem::path(path).stem().string());
}

void Resources::Clear() { Cache().clear(); }

}  // namespace engine

#include "engine/scene2d/resources.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/storage/paths.h"

namespace engine {

namespace {
// A failed path is kept as nullptr so that it is read and reported only once.
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    return Scene2DState::Current().textures;
}
}  // namespace

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Texture> texture;
    std::string whyNot;
    const std::optional<std::filesystem::path> file = Paths::DataFile(path, whyNot);
    std::error_code ec;
    if (!file) {
        Log::Error("Resources: \"" + path + "\" is " + whyNot + "; it is not read");
    } else {
        if (std::filesystem::is_regular_file(*file, ec))
            if (auto image = PngCodec::DecodeFile(*file))
                texture = std::make_shared<Texture>(std::move(*image), path);
        if (!texture) Log::Error("Resources: missing " + path);
    }
    cache.emplace(path, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, float pixelsPerUnit,
                                              glm::vec2 pivot) {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::Create(texture, pivot, pixelsPerUnit,
                          std::filesystem::path(path).stem().string());
}

SpriteLoad Resources::LoadSpriteAsync(const std::string& path, float pixelsPerUnit,
                                      glm::vec2 pivot) {
    SpriteLoad load;
    load.path = path;
    load.pixelsPerUnit = pixelsPerUnit;
    load.pivot = pivot;
    // The folder is read here: the worker touches nothing but the file and its own image.
    std::string whyNot;
    const std::filesystem::path file =
        Paths::DataFile(path, whyNot).value_or(std::filesystem::path());
    if (file.empty()) Log::Error("Resources: \"" + path + "\" is " + whyNot + "; it is not read");
    load.decoded = std::async(std::launch::async, [file]() -> std::optional<Image> {
        if (file.empty()) return std::nullopt;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        return PngCodec::DecodeFile(file);
    });
    return load;
}

std::shared_ptr<Sprite> SpriteLoad::Get() {
    if (taken) return sprite;
    if (!decoded.valid()) return nullptr;
    taken = true;
    std::optional<Image> image = decoded.get();
    decoded = {};
    if (!image) {
        Log::Error("Resources: missing " + path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(*image), path);
    sprite =
        Sprite::Create(texture, pivot, pixelsPerUnit, std::filesystem::path(path).stem().string());
    return sprite;
}

void Resources::Clear() {
    Cache().clear();
}

}  // namespace engine

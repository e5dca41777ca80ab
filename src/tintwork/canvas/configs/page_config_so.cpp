/*
 * Turns a record's base path and version into a working page configuration when one is first
 * needed, and drops it on Dispose. Icon sizes of these records are worked out from the page size,
 * so asking for one can load a picture. The blank page has no such configuration and goes straight
 * to its two files, its work as raw pixels and its icon as PNG.
 */
#include "tintwork/canvas/configs/page_config_so.h"

#include "tintwork/config.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/vector_util.h"

namespace Tintwork::Canvas::Configs {

using Utils::TextureUtil;
using Utils::VectorUtil;

PageConfigSO::PageConfigSO(std::string name, std::string path, int v)
    : engine::Object(std::move(name)), streamingAssetPath(std::move(path)), version(v) {}

// The reference is valid until Dispose, which destroys the object behind it, so fetch it again
// rather than keep it.
PageConfig& PageConfigSO::GetPageConfig() {
    if (!pageConfig)
        pageConfig = std::make_unique<PageConfig>(
            std::make_shared<PageConfigPathInfo>(PagePath(streamingAssetPath, version)));
    return *pageConfig;
}

glm::ivec2 PageConfigSO::IconSize() {
    return VectorUtil::ResizeToMaxDimension(GetPageConfig().Size(), PageConfig::MaxDimSize);
}

// Does nothing when no configuration was built. The reset matters: a disposed PageConfig answers
// with nothing, so keeping it would leave the record without its pictures.
void PageConfigSO::Dispose() {
    if (pageConfig) pageConfig->Dispose();
    pageConfig.reset();
}

FullPageConfigSO::FullPageConfigSO(std::string name, std::string path, int v)
    : engine::Object(std::move(name)), streamingAssetPath(std::move(path)), version(v) {}

FullPageConfig& FullPageConfigSO::GetFullPageConfig() {
    if (!fullPageConfig)
        fullPageConfig = std::make_unique<FullPageConfig>(
            std::make_shared<FullPageConfigPathInfo>(PagePath(streamingAssetPath, version)));
    return *fullPageConfig;
}

// The start image, when present, gives the page its size, so the icon follows that image rather
// than the outline.
glm::ivec2 FullPageConfigSO::IconSize() {
    return VectorUtil::ResizeToMaxDimension(GetFullPageConfig().Size(), PageConfig::MaxDimSize);
}

void FullPageConfigSO::Dispose() {
    if (fullPageConfig) fullPageConfig->Dispose();
    fullPageConfig.reset();
}

BlankPageConfigSO::BlankPageConfigSO(std::string name, std::string userSave, glm::ivec2 icon,
                                     glm::ivec2 pageSize)
    : engine::Object(std::move(name)),
      userSavePersistentPath(std::move(userSave)),
      iconSize(icon),
      size(pageSize) {}

// The file length must match the size: 1024 x 768 x 4 is 3145728 bytes. A file of another length
// is set aside by GetTexture and the page starts cleared.
TexturePtr BlankPageConfigSO::LoadUserChanges() {
    return UserSavePath().GetTexture(TextureSaveFormat::Raw, size, Config::Texture2DFormat,
                                     engine::FilterMode::Point, true);
}

// The format passed here decides the content, not the .png ending of the name, so it must stay the
// same as in LoadUserChanges.
void BlankPageConfigSO::SaveUserChanges(const RenderTexturePtr& t) {
    TextureUtil::SaveRenderTexture(t, UserSavePath().FullPath(), TextureSaveFormat::Raw);
}

// Uses the overload without a size, so the texture takes the dimensions stored in the file even
// where they differ from iconSize.
TexturePtr BlankPageConfigSO::LoadUserIcon() {
    return UserIconPath().GetTexture(TextureSaveFormat::Png, Config::Texture2DFormat,
                                     engine::FilterMode::Point, true);
}

void BlankPageConfigSO::SaveUserIcon(const RenderTexturePtr& t) {
    TextureUtil::SaveRenderTexture(t, UserIconPath().FullPath(), TextureSaveFormat::Png);
}

void BlankPageConfigSO::SaveUserIconOf(const RenderTexturePtr& painting,
                                       const TexturePtr& outline) {
    TextureUtil::SaveIconOf(painting, outline, IconSize(), UserIconPath().FullPath());
}

}  // namespace Tintwork::Canvas::Configs

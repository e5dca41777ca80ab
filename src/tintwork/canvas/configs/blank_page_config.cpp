/*
 * Keeps a blank page's painting and icon in two files under the page path's folder. The
 * constructor fixes both paths and both sizes, and the load and save methods work from those. The
 * painting is written and read as raw data and the icon as PNG; each load must name the same
 * format as its save.
 */
#include "tintwork/canvas/configs/blank_page_config.h"

#include "tintwork/config.h"
#include "tintwork/utils/path_util.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/vector_util.h"

namespace Tintwork::Canvas::Configs {

using Utils::PathUtil;
using Utils::TextureUtil;

// iconSize is worked out from the member `size`, so `size` has to stay declared before it.
BlankPageConfig::BlankPageConfig(const PagePath& pagePath, int width, int height)
    : userChangesPersistentPath(
          PathUtil::Combine(pagePath.FullLocalPath, std::string(UserChanges))),
      userIconPersistentPath(PathUtil::Combine(pagePath.FullLocalPath, std::string(IconName))),
      size(width, height),
      iconSize(Utils::VectorUtil::ResizeToMaxDimension(size, MaxDimSize)) {}

// The raw read is told the constructor's size, whereas the PNG read below is given none.
TexturePtr BlankPageConfig::LoadUserChanges() {
    return userChangesPersistentPath.GetTexture(
        TextureSaveFormat::Raw, size, Config::Texture2DFormat, engine::FilterMode::Point, true);
}

void BlankPageConfig::SaveUserChanges(const RenderTexturePtr& target) {
    TextureUtil::SaveRenderTexture(target, userChangesPersistentPath.FullPath(),
                                   TextureSaveFormat::Raw);
}

TexturePtr BlankPageConfig::LoadUserIcon() {
    return userIconPersistentPath.GetTexture(TextureSaveFormat::Png, Config::Texture2DFormat,
                                             engine::FilterMode::Point, true);
}

void BlankPageConfig::SaveUserIcon(const RenderTexturePtr& target) {
    TextureUtil::SaveRenderTexture(target, userIconPersistentPath.FullPath(),
                                   TextureSaveFormat::Png);
}

// Writes to the same file as SaveUserIcon, so the later of the two calls decides which icon is
// kept.
void BlankPageConfig::SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) {
    TextureUtil::SaveIconOf(painting, outline, IconSize(), userIconPersistentPath.FullPath());
}

}  // namespace Tintwork::Canvas::Configs

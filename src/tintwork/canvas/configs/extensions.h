#pragma once
// Capability queries on any page. Each "Has" query hands the texture out through `texture`
// (nothing when the ability or the texture is missing) and says whether it is there.
#include <string>

#include "tintwork/canvas/configs/page_config_interfaces.h"

namespace Tintwork::Canvas::Configs {

class Extensions {
  public:
    static bool HasStartTexture(IPageConfig* pageConfig, TexturePtr& texture);
    static bool HasOutlineTexture(IPageConfig* pageConfig, TexturePtr& texture);
    static bool HasRegionTexture(IPageConfig* pageConfig, TexturePtr& texture);
    static bool HasDefaultIcon(IPageConfig* pageConfig, TexturePtr& texture);
    static bool HasUserSavedIcon(IPageConfig* pageConfig, TexturePtr& texture);
    // The user's icon wins over the default one.
    static bool HasUserOrDefaultIcon(IPageConfig* pageConfig, TexturePtr& texture);
    static bool HasSavedUserChanges(IPageConfig* pageConfig, TexturePtr& texture);

    static bool RequireSaveUserChanges(IPageConfig* pageConfig);
    static bool RequireSaveUserChanges(IPageConfig* pageConfig, ISaveUserChanges*& saveUserChanges);
    static bool RequireSaveUserIcon(IPageConfig* pageConfig);
    static bool RequireSaveUserIcon(IPageConfig* pageConfig, ISaveUserIcon*& saveUserIcon);

    static void SaveUserChanges(IPageConfig* pageConfig, const RenderTexturePtr& renderTexture);
    static void SaveUserIcon(IPageConfig* pageConfig, const RenderTexturePtr& renderTexture);

    // IconSize's parts, or -1 without ISaveUserIcon.
    static int GetIconWidth(IPageConfig* pageConfig);
    static int GetIconHeight(IPageConfig* pageConfig);

    // The page record's name; empty for a page that is no named record.
    static std::string GetName(IPageConfig* pageConfig);
    // True when the page's saved work exists and its icon is missing or older: a run ended
    // between the two writes of a save, and the icon must be made again from the work.
    static bool IsUserIconBehindChanges(IPageConfig* pageConfig);
};

}  // namespace Tintwork::Canvas::Configs

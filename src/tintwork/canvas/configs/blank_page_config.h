#pragma once
// A page without images of its own: a blank sheet of a given size whose work and icon lie
// under the page path's folder ("user.png", RAW despite its ending, and "icon.png").
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/configs/page_path.h"
#include "tintwork/canvas/configs/persistent_path.h"

namespace Tintwork::Canvas::Configs {

class BlankPageConfig : public IPageConfig,
                        public ISaveUserChanges,
                        public ISaveUserIcon,
                        public IUserFiles {
  public:
    static constexpr int MaxDimSize = 400;
    static constexpr const char* IconName = "icon.png";
    static constexpr const char* UserChanges = "user.png";

    BlankPageConfig(const PagePath& pagePath, int width, int height);

    glm::ivec2 Size() override { return size; }
    glm::ivec2 IconSize() override { return iconSize; }
    TexturePtr LoadUserChanges() override;
    void SaveUserChanges(const RenderTexturePtr& target) override;
    TexturePtr LoadUserIcon() override;
    void SaveUserIcon(const RenderTexturePtr& target) override;
    void SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) override;
    void Dispose() override {}

    std::filesystem::path UserChangesFile() override {
        return userChangesPersistentPath.FullPath();
    }
    std::filesystem::path UserIconFile() override { return userIconPersistentPath.FullPath(); }

  private:
    PersistentPath userChangesPersistentPath;
    PersistentPath userIconPersistentPath;
    glm::ivec2 size;
    glm::ivec2 iconSize;
};

}  // namespace Tintwork::Canvas::Configs

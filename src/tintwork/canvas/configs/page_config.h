#pragma once
// A coloring page: outline, region map and default icon from the data folder, saved work
// and its icon in the persistent folder. Textures are loaded on first use and kept until
// Dispose (which drops the outline and the region map; the default icon stays).
#include <memory>

#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/configs/page_config_path_info.h"
#include "tintwork/utils/lazy.h"

namespace Tintwork::Canvas::Configs {

class PageConfig : public IPageConfig,
                   public ISaveUserChanges,
                   public ISaveUserIcon,
                   public IOutlineTexture,
                   public IRegionTexture,
                   public IDefaultIcon,
                   public IDownloadIconAsync,
                   public IDownloadDataAsync,
                   public IUserFiles {
  public:
    static constexpr int MaxDimSize = 400;

    explicit PageConfig(std::shared_ptr<PageConfigPathInfo> pathInfo);

    TexturePtr DefaultIcon() override { return defaultIcon.Value(); }
    TexturePtr OutlineTexture() override;
    // The region map, when it matches the page's size. One of another size (damaged content)
    // is not used: the page is painted without its areas, and a warning names the file once.
    TexturePtr RegionTexture() override;

    // The size of the page's picture: the outline; without one, the region map (both are
    // loaded by asking). A region map never changes the size its picture gives.
    glm::ivec2 Size() override;
    glm::ivec2 IconSize() override;
    TexturePtr LoadUserChanges() override;
    void SaveUserChanges(const RenderTexturePtr& target) override;
    TexturePtr LoadUserIcon() override;
    void SaveUserIcon(const RenderTexturePtr& target) override;
    void SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) override;
    engine::Sequence DownloadData() override;
    engine::Sequence DownloadIcon() override;
    void Dispose() override;

    std::filesystem::path UserChangesFile() override {
        return pathInfo->UserChangesPath().FullPath();
    }
    std::filesystem::path UserIconFile() override { return pathInfo->UserIconPath().FullPath(); }

    PageConfigPathInfo& PathInfo() { return *pathInfo; }

  protected:
    // What DownloadData does: reads the page images into their lazies now.
    virtual void ReadDataNow();
    static TexturePtr Load(StreamingPath& path);
    static std::unique_ptr<Utils::Lazy<TexturePtr>> LazyTexture(
        std::function<StreamingPath&()> path);
    // The size of the first present texture. The canvas asks for the size every frame: a page
    // without any image logs its error once, not once a frame.
    glm::ivec2 SizeOf(std::initializer_list<TexturePtr> textures);
    // Without any image the page's real size is unknown: the work saved for it is neither read
    // (it would not fit the stand-in size and be set aside) nor overwritten, so that it is
    // there again once the data folder is whole. Says so once.
    bool LeavesSavedWorkAlone();
    // The region map as its file holds it, whatever its size.
    TexturePtr RegionMapAsRead();
    // The first present picture that gives the page its size (not the region map).
    virtual TexturePtr SizePicture();

    std::shared_ptr<PageConfigPathInfo> pathInfo;
    Utils::Lazy<TexturePtr> defaultIcon;
    // Dispose discards these two; a disposed page must not be asked for them again (it
    // answers with nothing).
    std::unique_ptr<Utils::Lazy<TexturePtr>> outlineTexture;
    std::unique_ptr<Utils::Lazy<TexturePtr>> regionTexture;

  private:
    bool withoutImages = false;
    bool toldWorkLeftAlone = false;
    bool toldRegionSize = false;
};

class FullPageConfig : public PageConfig, public IStartTexture {
  public:
    explicit FullPageConfig(std::shared_ptr<FullPageConfigPathInfo> pathInfo);

    TexturePtr StartTexture() override;
    // The first present of the start image and the outline; without either, the region map.
    glm::ivec2 Size() override;
    engine::Sequence DownloadData() override;
    void Dispose() override;

    FullPageConfigPathInfo& FullPathInfo() {
        return static_cast<FullPageConfigPathInfo&>(*pathInfo);
    }

  protected:
    void ReadDataNow() override;
    TexturePtr SizePicture() override;

  private:
    std::unique_ptr<Utils::Lazy<TexturePtr>> startTexture;
};

}  // namespace Tintwork::Canvas::Configs

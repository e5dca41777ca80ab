/*
 * Lets content records stand in for pages: each class implements the page interfaces, so code that
 * tests for an ability can work on the record itself. The two data-folder records hand loading and
 * saving to a configuration object they own, and add only the icon size and the handling of that
 * object's lifetime. The blank record owns no such object and answers from its own fields and
 * files. After Dispose even a forwarded question about a path builds a new configuration.
 */
#pragma once
// The page records authored with the app's content: a page of the data folder (its base
// path and content version), a full page (with a start image) and the blank page. Each
// builds its configuration on first use and keeps it until Dispose; the next use after
// Dispose builds a fresh one, so a record can be opened again and again. The record's name
// (engine::Object::name) is the page's name.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/canvas/configs/page_config.h"

namespace Tintwork::Canvas::Configs {

// The interfaces are the same as those of PageConfig, so a caller can hold either one. IconSize is
// worked out by the record itself from the forwarded Size.
class PageConfigSO : public engine::Object,
                     public IPageConfig,
                     public ISaveUserChanges,
                     public ISaveUserIcon,
                     public IOutlineTexture,
                     public IRegionTexture,
                     public IDefaultIcon,
                     public IDownloadIconAsync,
                     public IDownloadDataAsync,
                     public IUserFiles {
  public:
    PageConfigSO(std::string name, std::string streamingAssetPath, int version);

    // Has no file suffix: a base path a/b leads to a/b.icon.png, a/b.outline.png and
    // a/b.regions.png.
    const std::string& StreamingAssetPath() const { return streamingAssetPath; }
    int Version() const { return version; }
    PageConfig& GetPageConfig();

    // Can load a picture in order to measure it, so the first call may cost a file read and a
    // decode.
    glm::ivec2 Size() override { return GetPageConfig().Size(); }
    glm::ivec2 IconSize() override;
    TexturePtr OutlineTexture() override { return GetPageConfig().OutlineTexture(); }
    TexturePtr RegionTexture() override { return GetPageConfig().RegionTexture(); }
    TexturePtr DefaultIcon() override { return GetPageConfig().DefaultIcon(); }
    TexturePtr LoadUserChanges() override { return GetPageConfig().LoadUserChanges(); }
    void SaveUserChanges(const RenderTexturePtr& t) override { GetPageConfig().SaveUserChanges(t); }
    TexturePtr LoadUserIcon() override { return GetPageConfig().LoadUserIcon(); }
    void SaveUserIcon(const RenderTexturePtr& t) override { GetPageConfig().SaveUserIcon(t); }
    void SaveUserIconOf(const RenderTexturePtr& p, const TexturePtr& o) override {
        GetPageConfig().SaveUserIconOf(p, o);
    }
    engine::Sequence DownloadData() override { return GetPageConfig().DownloadData(); }
    engine::Sequence DownloadIcon() override { return GetPageConfig().DownloadIcon(); }
    // Gives the path whether or not a file is there, so the caller has to check for the file
    // itself.
    std::filesystem::path UserChangesFile() override { return GetPageConfig().UserChangesFile(); }
    std::filesystem::path UserIconFile() override { return GetPageConfig().UserIconFile(); }
    void Dispose() override;

  private:
    std::string streamingAssetPath;
    // Part of the saved work's folder but not of the image names. Raising it from 1 to 2 makes the
    // page look in a/b/2, so work saved in a/b/1 stays on disk but is no longer found.
    int version;
    // Empty before first use and after Dispose. This is the only owner, so a reference from
    // GetPageConfig must not outlive it.
    std::unique_ptr<PageConfig> pageConfig;
};

// Repeats the forwarding of PageConfigSO with a FullPageConfig behind it and adds StartTexture.
// Neither record derives from the other, so a cast to PageConfigSO does not match this class, and
// a change to the shared forwarding has to be made in both.
class FullPageConfigSO : public engine::Object,
                         public IPageConfig,
                         public ISaveUserChanges,
                         public ISaveUserIcon,
                         public IOutlineTexture,
                         public IRegionTexture,
                         public IDefaultIcon,
                         public IStartTexture,
                         public IDownloadIconAsync,
                         public IDownloadDataAsync,
                         public IUserFiles {
  public:
    FullPageConfigSO(std::string name, std::string streamingAssetPath, int version);

    const std::string& StreamingAssetPath() const { return streamingAssetPath; }
    int Version() const { return version; }
    FullPageConfig& GetFullPageConfig();

    glm::ivec2 Size() override { return GetFullPageConfig().Size(); }
    glm::ivec2 IconSize() override;
    TexturePtr OutlineTexture() override { return GetFullPageConfig().OutlineTexture(); }
    TexturePtr RegionTexture() override { return GetFullPageConfig().RegionTexture(); }
    TexturePtr DefaultIcon() override { return GetFullPageConfig().DefaultIcon(); }
    TexturePtr StartTexture() override { return GetFullPageConfig().StartTexture(); }
    TexturePtr LoadUserChanges() override { return GetFullPageConfig().LoadUserChanges(); }
    void SaveUserChanges(const RenderTexturePtr& t) override {
        GetFullPageConfig().SaveUserChanges(t);
    }
    TexturePtr LoadUserIcon() override { return GetFullPageConfig().LoadUserIcon(); }
    void SaveUserIcon(const RenderTexturePtr& t) override { GetFullPageConfig().SaveUserIcon(t); }
    void SaveUserIconOf(const RenderTexturePtr& p, const TexturePtr& o) override {
        GetFullPageConfig().SaveUserIconOf(p, o);
    }
    engine::Sequence DownloadData() override { return GetFullPageConfig().DownloadData(); }
    engine::Sequence DownloadIcon() override { return GetFullPageConfig().DownloadIcon(); }
    std::filesystem::path UserChangesFile() override {
        return GetFullPageConfig().UserChangesFile();
    }
    std::filesystem::path UserIconFile() override { return GetFullPageConfig().UserIconFile(); }
    void Dispose() override;

  private:
    std::string streamingAssetPath;
    int version;
    std::unique_ptr<FullPageConfig> fullPageConfig;
};

// Offers no outline, region map, start image, default icon or downloads, so run-time tests for
// those abilities fail here. It has no content version either, and its saved work stays under one
// name.
class BlankPageConfigSO : public engine::Object,
                          public IPageConfig,
                          public ISaveUserChanges,
                          public ISaveUserIcon,
                          public IUserFiles {
  public:
    // Both default sizes have the same shape (400 / 300 = 1024 / 768), so an icon of the page is
    // not stretched; keep the ratios equal when passing others. Records given the same
    // userSavePersistentPath share their files.
    explicit BlankPageConfigSO(std::string name,
                               std::string userSavePersistentPath = "blankPageConfig",
                               glm::ivec2 iconSize = {400, 300}, glm::ivec2 size = {1024, 768});

    // Both built anew on every use.
    PersistentPath UserSavePath() const { return PersistentPath(userSavePersistentPath + ".png"); }
    // Returned by value, so the reference that FullPath gives dies with the temporary: use it
    // within the same expression or copy it. The default base name gives blankPageConfig.icon.png.
    PersistentPath UserIconPath() const {
        return PersistentPath(userSavePersistentPath + ".icon.png");
    }

    glm::ivec2 Size() override { return size; }
    glm::ivec2 IconSize() override { return iconSize; }
    TexturePtr LoadUserChanges() override;
    void SaveUserChanges(const RenderTexturePtr& t) override;
    TexturePtr LoadUserIcon() override;
    void SaveUserIcon(const RenderTexturePtr& t) override;
    void SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) override;
    // The string is copied into the returned path before the temporary PersistentPath is
    // destroyed.
    std::filesystem::path UserChangesFile() override { return UserSavePath().FullPath(); }
    std::filesystem::path UserIconFile() override { return UserIconPath().FullPath(); }
    void Dispose() override {}

  private:
    std::string userSavePersistentPath;
    glm::ivec2 iconSize;
    // Also the size with which saved work is read back, so changing it to another pixel count
    // makes existing files unfit to load.
    glm::ivec2 size;
};

}  // namespace Tintwork::Canvas::Configs

#pragma once
// What a coloring page can offer. Each ability is its own interface, tested at run time
// (Extensions does the testing); a missing ability or file is an absent value, not an error.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/sequence.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Tintwork::Canvas::Configs {

using TexturePtr = std::shared_ptr<engine::Texture>;
using RenderTexturePtr = std::shared_ptr<engine::RenderTexture>;

class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IPageConfig : public virtual IDisposable {
  public:
    virtual glm::ivec2 Size() = 0;
};

class IOutlineTexture {
  public:
    virtual ~IOutlineTexture() = default;
    virtual TexturePtr OutlineTexture() = 0;
};

class IRegionTexture {
  public:
    virtual ~IRegionTexture() = default;
    virtual TexturePtr RegionTexture() = 0;
};

class IStartTexture {
  public:
    virtual ~IStartTexture() = default;
    virtual TexturePtr StartTexture() = 0;
};

class IDefaultIcon {
  public:
    virtual ~IDefaultIcon() = default;
    virtual TexturePtr DefaultIcon() = 0;
};

class ISaveUserChanges {
  public:
    virtual ~ISaveUserChanges() = default;
    // A new texture owned by the caller, or nothing.
    virtual TexturePtr LoadUserChanges() = 0;
    virtual void SaveUserChanges(const RenderTexturePtr& renderTexture) = 0;
};

class ISaveUserIcon {
  public:
    virtual ~ISaveUserIcon() = default;
    virtual glm::ivec2 IconSize() = 0;
    virtual TexturePtr LoadUserIcon() = 0;
    virtual void SaveUserIcon(const RenderTexturePtr& renderTexture) = 0;
    // Saves the icon of `painting`: scaled to IconSize with `outline` (if any) drawn over it.
    // The scaling and drawing happen on the background writer.
    virtual void SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) = 0;
};

// Where a page's saved work and icon lie, so that the canvas can tell an icon that fell
// behind its work (a crash between the two writes) and write it again.
class IUserFiles {
  public:
    virtual ~IUserFiles() = default;
    virtual std::filesystem::path UserChangesFile() = 0;
    virtual std::filesystem::path UserIconFile() = 0;
};

// Reading a page's images where they are not plain files. Everything here is a plain file,
// so the sequences load at once and finish without waiting.
class IDownloadIconAsync {
  public:
    virtual ~IDownloadIconAsync() = default;
    virtual engine::Sequence DownloadIcon() = 0;
};

class IDownloadDataAsync {
  public:
    virtual ~IDownloadDataAsync() = default;
    virtual engine::Sequence DownloadData() = 0;
};

}  // namespace Tintwork::Canvas::Configs

#pragma once
// The names of a page's files: its images in the data folder (the base path plus a suffix)
// and its saved work and icon in the persistent folder (under Path / Version). Each path
// object is made on first use and kept.
#include <memory>
#include <string>

#include "tintwork/canvas/configs/page_path.h"
#include "tintwork/canvas/configs/persistent_path.h"
#include "tintwork/canvas/configs/streaming_path.h"
#include "tintwork/utils/lazy.h"

namespace Tintwork::Canvas::Configs {

class PageConfigPathInfo {
  public:
    static constexpr const char* IconExtension = ".icon.png";
    static constexpr const char* OutlineExtension = ".outline.png";
    static constexpr const char* RegionExtension = ".regions.png";
    static constexpr const char* UserIconName = "icon.png";
    static constexpr const char* UserChangesName = "changes.raw";

    explicit PageConfigPathInfo(PagePath pagePath);
    virtual ~PageConfigPathInfo() = default;

    StreamingPath& OriginalIconPath() { return *originalIconPath.Value(); }
    StreamingPath& OutlinePath() { return *outlinePath.Value(); }
    StreamingPath& RegionPath() { return *regionPath.Value(); }
    PersistentPath& UserChangesPath() { return *userChangesPath.Value(); }
    PersistentPath& UserIconPath() { return *userIconPath.Value(); }

    const PagePath& Page() const { return pagePath; }
    const std::string& BaseStreamingPath() const { return pagePath.Path; }

  private:
    PagePath pagePath;
    Utils::Lazy<std::shared_ptr<StreamingPath>> originalIconPath;
    Utils::Lazy<std::shared_ptr<StreamingPath>> outlinePath;
    Utils::Lazy<std::shared_ptr<StreamingPath>> regionPath;
    Utils::Lazy<std::shared_ptr<PersistentPath>> userChangesPath;
    Utils::Lazy<std::shared_ptr<PersistentPath>> userIconPath;
};

class FullPageConfigPathInfo : public PageConfigPathInfo {
  public:
    static constexpr const char* StartImageExtension = ".start.png";

    explicit FullPageConfigPathInfo(PagePath pagePath);

    StreamingPath& StartImagePath() { return *startImagePath.Value(); }

  private:
    Utils::Lazy<std::shared_ptr<StreamingPath>> startImagePath;
};

}  // namespace Tintwork::Canvas::Configs

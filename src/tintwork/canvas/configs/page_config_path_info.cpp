/*
 * Derives the paths of a page's files from its base path and version, leaving each path object to
 * a factory that runs on first use.
 */
#include "tintwork/canvas/configs/page_config_path_info.h"

#include "tintwork/utils/path_util.h"

namespace Tintwork::Canvas::Configs {

namespace {
// The string is captured by value because the factory may run after the constructor's temporary is
// gone.
std::function<std::shared_ptr<StreamingPath>()> Streaming(std::string path) {
    return [path] { return std::make_shared<StreamingPath>(path); };
}
std::function<std::shared_ptr<PersistentPath>()> Persistent(std::string path) {
    return [path] { return std::make_shared<PersistentPath>(path); };
}
}  // namespace

// Relies on pagePath being declared first: the paths below read it, and page has already been
// moved from. Base a/b with version 2 gives a/b.outline.png and a/b/2/changes.raw.
PageConfigPathInfo::PageConfigPathInfo(PagePath page)
    : pagePath(std::move(page)),
      originalIconPath(Streaming(pagePath.Path + IconExtension)),
      outlinePath(Streaming(pagePath.Path + OutlineExtension)),
      regionPath(Streaming(pagePath.Path + RegionExtension)),
      userChangesPath(Persistent(
          Utils::PathUtil::Combine(pagePath.FullLocalPath, std::string(UserChangesName)))),
      userIconPath(
          Persistent(Utils::PathUtil::Combine(pagePath.FullLocalPath, std::string(UserIconName)))) {
}

// The base gets a copy of page, not a move, because page.Path is read again here.
FullPageConfigPathInfo::FullPageConfigPathInfo(PagePath page)
    : PageConfigPathInfo(page), startImagePath(Streaming(page.Path + StartImageExtension)) {}

}  // namespace Tintwork::Canvas::Configs

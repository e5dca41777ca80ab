#pragma once
// A page's base path in the data folder (without suffix) and its content version; the
// saved work lies in the persistent folder under Path / Version.
#include <string>

#include "tintwork/utils/path_util.h"

namespace Tintwork::Canvas::Configs {

struct PagePath {
    PagePath(std::string path, int version)
        : FullLocalPath(Utils::PathUtil::Combine(path, std::to_string(version))),
          Path(std::move(path)),
          Version(version) {}

    std::string FullLocalPath;
    std::string Path;
    int Version;
};

}  // namespace Tintwork::Canvas::Configs

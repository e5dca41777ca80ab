/*
 * Joins path parts and makes folders through std::filesystem.
 */
#include "tintwork/utils/path_util.h"

#include <filesystem>

namespace Tintwork::Utils {

namespace fs = std::filesystem;

std::string PathUtil::Combine(std::initializer_list<std::string> paths) {
    fs::path joined;
    bool first = true;
    for (const std::string& part : paths) {
        joined = first ? fs::path(part) : joined / part;
        first = false;
    }
    return joined.string();
}

std::string PathUtil::AddPrefixToStreamingAssetPathIfNeeded(const std::string& path) {
    return path;
}

bool PathUtil::CreateDirectoryIfNoExists(const std::string& directoryPath) {
    std::error_code ec;
    if (fs::is_directory(directoryPath, ec)) return true;
    fs::create_directories(directoryPath, ec);
    // Asks again whether the folder exists, because create_directories also returns false when it
    // had nothing to make. The error code keeps these calls from throwing on a file system error.
    return fs::is_directory(directoryPath, ec);
}

}  // namespace Tintwork::Utils

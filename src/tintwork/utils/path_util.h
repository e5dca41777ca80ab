#pragma once
// Joining paths and making folders. There is no packaged read-only folder on this platform,
// so streaming paths never need a prefix.
#include <initializer_list>
#include <string>

namespace Tintwork::Utils {

class PathUtil {
  public:
    // Joins left to right with the platform rule for two paths (an absolute part restarts);
    // no parts give "", one part gives that part.
    static std::string Combine(std::initializer_list<std::string> paths);
    template <class... S>
    static std::string Combine(const S&... parts) {
        return Combine({std::string(parts)...});
    }
    // Returns the path unchanged: nothing here runs inside a development editor.
    static std::string AddPrefixToStreamingAssetPathIfNeeded(const std::string& path);
    static bool CreateDirectoryIfNoExists(const std::string& directoryPath);
};

}  // namespace Tintwork::Utils

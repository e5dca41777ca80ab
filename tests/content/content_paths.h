#pragma once
// Where the content tests find the built data folder and the asset sources.
#include <string>

namespace contenttest {

inline std::string DataPath(const std::string& rel) {
    return std::string(JOY_TEST_DATA_DIR) + "/" + rel;
}
inline std::string SourcePath(const std::string& rel) {
    return std::string(JOY_SOURCE_DIR) + "/" + rel;
}

}  // namespace contenttest

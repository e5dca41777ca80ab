#pragma once
// Fonts for text tests, found at run time: the copy in the built data folder first, then the
// system's. Tests skip when neither is there.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_fonts {

inline std::string FirstExisting(std::initializer_list<std::string> paths) {
    for (const std::string& p : paths) {
        std::error_code ec;
        if (!p.empty() && std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

inline std::string DataDir() {
    if (const char* env = std::getenv("JOY_TEST_DATA_DIR")) return env;
#ifdef JOY_TEST_DATA_DIR
    return JOY_TEST_DATA_DIR;
#else
    return {};
#endif
}

inline std::string Comfortaa() {
    std::string data = DataDir();
    return FirstExisting({data.empty() ? std::string() : data + "/fonts/Comfortaa-Regular.ttf",
                          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"});
}

// A font with a kerning table, for the kerning test only.
inline std::string DejaVuSans() {
    return FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

}  // namespace test_fonts

#define REQUIRE_FONT(path)                                  \
    do {                                                    \
        if ((path).empty()) GTEST_SKIP() << "font missing"; \
    } while (0)

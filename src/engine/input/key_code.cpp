/*
 * Turns a key's name into its KeyCode: a single character by a cast, longer names by a table, both
 * after lowering the case.
 */
#include "engine/input/key_code.h"

#include <cctype>
#include <string>

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the inner
    // cast.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
        char c = lower[0];
        // Letters and digits have their ASCII value as code, so "A" becomes 'a', 97, which is
        // KeyCode::A.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
        return std::nullopt;
    }
    struct Named {
        const char* name;
        KeyCode code;
    };
    static constexpr Named kNames[] = {
        {"escape", KeyCode::Escape},  {"back", KeyCode::Escape},
        {"space", KeyCode::Space},    {"return", KeyCode::Return},
        {"enter", KeyCode::Return},   {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},        {"delete", KeyCode::Delete},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
        {"f11", KeyCode::F11},
    };
    for (const Named& n : kNames)
        if (lower == n.name) return n.code;
    return std::nullopt;
}

}  // namespace engine

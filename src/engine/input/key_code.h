#pragma once
// Keys by the values SDL gives them (SDL_Keycode), so a desktop key converts by a cast and
// the web backend maps the browser's keys to the same values. The device back button
// arrives as Escape.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    F11 = (1 << 30) | 68,
    RightArrow = (1 << 30) | 79,
    LeftArrow = (1 << 30) | 80,
    DownArrow = (1 << 30) | 81,
    UpArrow = (1 << 30) | 82,
};

// "Escape" (or "Back"), "Space", "Return" (or "Enter"), "Backspace", "Tab", "Delete",
// "Left", "Right", "Up", "Down", "F11", a letter or a digit; case does not matter.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

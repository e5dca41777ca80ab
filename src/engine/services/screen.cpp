/*
 * Keeps the window size, display mode, density and full-screen flag in the current ServicesState.
 * Requests to switch go through an installed handler first and are recorded only if it accepts,
 * while the plain setters just record what they are told. Density is resolved on each read, so
 * clearing the override brings the display's figure back.
 */
#include "engine/services/screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/services_state.h"

namespace engine {

namespace {

float Usable(float dpi) {
    // NaN fails both comparisons and so also becomes 0, which Dpi passes over.
    return dpi >= Screen::kMinDpi && dpi <= Screen::kMaxDpi ? dpi : 0.0f;
}

ScreenState& State() {
    return ServicesState::Current().screen;
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    auto& s = State();
    s.width = width;
    s.height = height;
    // Until a display mode is known, the window size stands in for it.
    if (!s.displayKnown) s.display = {width, height};
}

float Screen::Dpi() {
    const auto& s = State();
    if (s.overrideDpi > 0) return s.overrideDpi;
    if (s.displayDpi > 0) return s.displayDpi;
    return kDefaultDpi;
}

void Screen::SetDisplayDpi(float dpi) {
    State().displayDpi = Usable(dpi);
}

void Screen::SetDpiOverride(float dpi) {
    State().overrideDpi = Usable(dpi);
}

float Screen::PixelsFor(float millimetres) {
    // An inch is 25.4 mm: at 150 dpi, 10 mm is about 59 pixels.
    return millimetres * Dpi() / 25.4f;
}

Screen::Resolution Screen::CurrentResolution() {
    return State().display;
}

void Screen::SetCurrentResolution(int width, int height) {
    auto& s = State();
    s.display = {width, height};
    s.displayKnown = true;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& s = State();
    if (width < 1 || height < 1) {
        Log::Warning("Screen: refused resolution " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    // A refusal returns before anything is recorded, so size and flag keep their old values.
    if (s.resolutionHandler && !s.resolutionHandler(width, height, fullScreen)) {
        Log::Warning("Screen: could not set the resolution " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    if (fullScreen) {
        s.display = {width, height};
        // From here on SetSize no longer overwrites the display mode.
        s.displayKnown = true;
    }
}

void Screen::SetResolutionHandler(ResolutionHandler handler) {
    State().resolutionHandler = std::move(handler);
}

bool Screen::IsFullScreen() {
    return State().fullScreen;
}

void Screen::SetFullScreen(bool fullScreen) {
    auto& s = State();
    // Asking for the current state neither calls the handler nor logs.
    if (s.fullScreen == fullScreen) return;
    if (s.handler && !s.handler(fullScreen)) {
        Log::Warning(fullScreen ? "Screen: could not switch to full screen"
                                : "Screen: could not leave full screen");
        return;
    }
    s.fullScreen = fullScreen;
    Log::Info(fullScreen ? "Screen: full screen" : "Screen: windowed");
}

void Screen::SetFullScreenHandler(FullScreenHandler handler) {
    State().handler = std::move(handler);
}

}  // namespace engine

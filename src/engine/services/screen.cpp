#include "engine/services/screen.h"

#include "engine/core/engine_context.h"

#include "engine/core/log.h"

namespace engine {

namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    Screen::FullScreenHandler handler;
};

ScreenState& State() { return EngineContext::Slot<ScreenState>(); }

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

bool Screen::IsFullScreen() { return State().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) {
    auto& s = State();
    if (s.fullScreen == fullScreen) return;
    if (s.handler && !s.handler(fullScreen)) {
        Log::Warning(fullScreen ? "Screen: could not switch to full screen"
                                : "Screen: could not leave full screen");
        return;
    }
    s.fullScreen = fullScreen;
}

void Screen::SetFullScreenHandler(FullScreenHandler handler) { State().handler = std::move(handler); }

}  // namespace engine

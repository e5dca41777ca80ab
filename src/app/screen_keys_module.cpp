/*
 * Flips full screen on an F11 press, then publishes the mode read back from the screen service
 * afterwards.
 */
#include "app/screen_keys_module.h"

#include "engine/core/report.h"
#include "engine/input/input.h"
#include "engine/services/screen.h"

void ScreenKeysModule::AfterSequences() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F11)) return;
    engine::Screen::SetFullScreen(!engine::Screen::IsFullScreen());
    engine::Report::Publish("fullScreen", engine::Screen::IsFullScreen() ? 1 : 0);
}

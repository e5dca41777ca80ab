#pragma once
// What the engine asks of the system it runs on, in one place. Two backends implement it,
// chosen at build time: SDL for desktops (platform/sdl) and the browser for the WebAssembly
// build (platform/web). Nothing above this file knows which one runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform_event.h"

namespace engine {

class Application;
class EngineModule;
class RenderModule;

namespace platform {

// The next waiting event of the window system, if any (frame step 1 takes them all).
bool PollEvent(PlatformEvent& event);

// Runs `frame` until it returns false, then `finish`. The desktop loops here and returns
// after `finish`; the browser calls `frame` once per display refresh and returns at once
// (the page lives on; `finish` runs after the last frame).
void RunLoop(std::function<bool()> frame, std::function<void()> finish);

// The window (or the page's canvas) that shows the frames of `frames`: the module that presents
// them, handed the application (its window settings, and to quit when the window cannot be
// made).
std::unique_ptr<EngineModule> MakeWindowModule(Application& app, RenderModule& frames);
// Brings `window` (a module MakeWindowModule made) to the front, restored when minimised; false
// when it cannot (no window open, or a page, which cannot raise its own tab).
bool RaiseWindow(EngineModule& window);

// Whether another run of the app holds the save folder by the system's own account: in the
// browser every tab of the app on the site shares its storage, and the first one holds it for
// as long as it lives. False where the folder's lock file tells (a desktop: FolderLock).
bool SaveFolderHeldElsewhere();

// The platform's own place for the app's files (the browser's storage for the site), or
// nothing where the usual folders of the system are used (a desktop: engine::Paths).
std::optional<std::filesystem::path> UserDataFolder();

// Hands a checked web address to the system's browser (a new tab on the web). False, with
// the system's reason, when it could not.
bool OpenUrl(const std::string& url, std::string& error);

// Fills the file `fd`, just made and still empty, with `size` bytes; false (errno set) when the
// system refused. In the browser the files live on the page's thread: there a thread other
// than the page's copies the bytes itself and hands the copies over, so that the page's
// thread copies nothing. Any thread.
bool WriteNewFile(int fd, const uint8_t* data, size_t size);

// A file below the persistent folder was written or removed: the browser keeps it once this
// is called (the desktop's files are kept by the file system already). Any thread.
void PersistentFilesChanged();

// A picture was saved into the gallery at `savedAt` with these bytes: the browser offers it
// to the user (the system's share sheet where there is one, else a download of that name);
// on a desktop the picture is in the pictures folder already. Any thread.
void OfferPicture(const std::filesystem::path& savedAt, const std::vector<uint8_t>& png);

// The sound device: `mix` fills `frames` interleaved float frames (silent when called) of
// the device's channels at its rate, on the device's own thread or callback. Opening fails
// with the system's reason; the device closes when the handle goes.
using MixCallback = void (*)(void* user, float* out, int frames, int channels, int rate);
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    int rate = 0, channels = 0;
};
std::unique_ptr<AudioDevice> OpenAudioDevice(MixCallback mix, void* user, std::string& error);

}  // namespace platform
}  // namespace engine

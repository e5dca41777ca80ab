// The desktop backend of engine/platform/platform.h, on SDL2 and SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cerrno>

#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/x11_window_watch.h"

namespace engine::platform {

namespace {

// SDL counts left 1, middle 2, right 3, while the engine's order is left 0, right 1, middle 2, so
// the last two swap places. Other buttons keep SDL's number: the first side button, SDL_BUTTON_X1,
// stays 4.
int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton;
    }
}

int32_t ToKey(SDL_Keycode key) {
    // The system's "back" key arrives as Escape, so game code handles both with one key.
    if (key == SDLK_AC_BACK) return static_cast<int32_t>(KeyCode::Escape);
    return key;  // KeyCode takes SDL's values
}

// The engine's form of an SDL event, or false for one the engine does not use (the mouse
// events that SDL makes up from touches among them, so that one finger is one touch).
bool Translate(const SDL_Event& e, PlatformEvent& out) {
    using Type = PlatformEvent::Type;
    // PollEvent hands in the same event again after a refused one, so it is cleared here and no
    // field of an earlier event shows through.
    out = {};
    switch (e.type) {
        case SDL_QUIT:
            out.type = Type::Quit;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = Type::WillEnterBackground;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = Type::DidEnterForeground;
            return true;
        case SDL_WINDOWEVENT:
            out.windowId = e.window.windowID;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    out.type = Type::WindowExposed;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    out.type = Type::WindowRestored;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = Type::WindowSizeChanged;
                    // For a window that X11WindowWatch watches, this event is dropped before it
                    // gets here; the size then comes from the watch.
                    out.width = e.window.data1;
                    out.height = e.window.data2;
                    return true;
                default:
                    return false;
            }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.type = e.type == SDL_FINGERDOWN ? Type::FingerDown
                       : e.type == SDL_FINGERUP ? Type::FingerUp
                                                : Type::FingerMotion;
            out.touchDevice = e.tfinger.touchId;
            out.finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse
            // positions below, which are in window coordinates.
            out.x = e.tfinger.x;
            out.y = e.tfinger.y;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = Type::MouseMotion;
            out.mouseX = e.motion.x;
            out.mouseY = e.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp;
            out.button = MouseButtonIndex(e.button.button);
            out.mouseX = e.button.x;
            out.mouseY = e.button.y;
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.type = Type::MouseWheel;
            // The precise amounts keep the fractions of a notch that smooth-scrolling devices
            // send.
            out.wheelX = e.wheel.preciseX;
            out.wheelY = e.wheel.preciseY;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            out.key = ToKey(e.key.keysym.sym);
            // A held key sends further key-down events; this flag tells them from the first press.
            out.repeat = e.key.repeat != 0;
            return true;
        default:
            return false;
    }
}

// SDL_mixer's one device, with what its callback needs (fixed while it is open).
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice(MixCallback mix, void* user) : mix(mix), user(user) {}
    ~SdlAudioDevice() override {
        // Until Start has run, this object owns nothing that needs closing.
        if (!open) return;
        // The hook goes first because it holds a pointer to this object; then the device closes,
        // and the audio subsystem taken in OpenAudioDevice is given back.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Needs `rate` and `channels` set beforehand: the audio thread may call Callback as soon as
    // the hook is in place.
    void Start() {
        Mix_HookMusic(Callback, this);
        open = true;
    }

  private:
    // Runs on the audio thread: SDL_mixer hands over the silent output buffer.
    static void Callback(void* self, Uint8* stream, int length) {
        auto& d = *static_cast<SdlAudioDevice*>(self);
        // Guards the division below; returning early leaves the buffer silent.
        if (d.channels <= 0) return;
        // Length is in bytes: 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
        const int frames = length / static_cast<int>(sizeof(float)) / d.channels;
        d.mix(d.user, reinterpret_cast<float*>(stream), frames, d.channels, d.rate);
    }
    MixCallback mix;
    void* user;
    bool open = false;
};

}  // namespace

bool PollEvent(PlatformEvent& event) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event e;
    // Goes on past events the engine has no use for, so false means that the queue is empty, not
    // that one event was skipped.
    while (SDL_PollEvent(&e)) {
        // On X11 the window's real size comes from the X server itself (see X11WindowWatch).
        switch (X11WindowWatch::Filter(e, event)) {
            case X11WindowWatch::Filtered::Size:
                return true;
            case X11WindowWatch::Filtered::Drop:
                // This continues the while loop with the next event, whereas the `break` below
                // only leaves the switch and goes on to Translate.
                continue;
            case X11WindowWatch::Filtered::Pass:
                break;
        }
        if (Translate(e, event)) return true;
    }
    return false;
}

void RunLoop(std::function<bool()> frame, std::function<void()> finish) {
    // The work happens in the condition; `finish` runs once, on this same thread, after the first
    // false.
    while (frame()) {
    }
    finish();
}

std::optional<std::filesystem::path> UserDataFolder() {
    return std::nullopt;  // a desktop's folders follow the XDG rules (engine::Paths)
}

bool OpenUrl(const std::string& url, std::string& error) {
    // SDL runs xdg-open directly (no shell), so the address stays one argument.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

bool SaveFolderHeldElsewhere() {
    return false;  // the lock file says it (FolderLock)
}

bool WriteNewFile(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at
        // byte 4 with 6 left. A size of 0 succeeds without any write.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are tried again. Any
            // other error returns with errno intact for the caller.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void PersistentFilesChanged() {}

void OfferPicture(const std::filesystem::path& /*savedAt*/, const std::vector<uint8_t>& /*png*/) {}

std::unique_ptr<AudioDevice> OpenAudioDevice(MixCallback mix, void* user, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        // The message is copied before the cleanup, which could replace SDL's last error.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Uint16 format = 0;
    int channels = 0, rate = 0;
    // The device may have opened with another rate or channel count than requested, so the real
    // figures are read back and passed on to the mixer callback.
    Mix_QuerySpec(&rate, &format, &channels);
    // Callback treats the stream as floats, so any other format is turned down. No SdlAudioDevice
    // exists yet to clean up, hence the closing by hand.
    if (format != AUDIO_F32SYS) {
        error = "the device refused float samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>(mix, user);
    device->rate = rate;
    device->channels = channels;
    device->Start();
    return device;
}

}  // namespace engine::platform

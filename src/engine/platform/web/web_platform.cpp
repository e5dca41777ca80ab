// The browser backend of engine/platform/platform.h (the WebAssembly build). The page's
// script (web_platform.js, linked in as a JavaScript library) listens to the canvas, the
// keyboard and the page, and hands each event to joy_web_event below; they wait in a queue
// until the next frame takes them, as SDL's do. The frames run from requestAnimationFrame.
#include <emscripten.h>
#include <emscripten/threading.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/input/object_locator.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_window_module.h"
#include "engine/platform/window_module.h"
#include "engine/runtime/application.h"

// The page's side (web_platform.js).
extern "C" {
void joy_web_open_url(const char* url);
void joy_web_sync_files();
int joy_web_save_folder_busy();
void joy_web_run_ended();
void joy_web_hand_bytes(uint32_t id, const uint8_t* data, size_t size);
int joy_web_write_handed(int fd, uint32_t id, const uint8_t* data, size_t size);
void joy_web_offer_picture(const char* name, const uint8_t* bytes, int size);
int joy_web_audio_open(const int32_t* header, const float* ring, int capacity, int* rate);
void joy_web_audio_close();
}

namespace engine::platform {

namespace {

// Process-wide on purpose, like SDL's own event queue: the browser's callbacks reach it
// before and between the runs of an Application. Main thread only.
struct WebState {
    std::deque<PlatformEvent> events;
    std::function<bool()> frame;
    std::function<void()> finish;
    bool still = false;  // the window shows the same frame for a while
    int skipped = 0;     // display refreshes let pass since the last frame
};
WebState& State() {
    static WebState state;
    return state;
}

void RunFrame(void*) {
    WebState& s = State();
    if (!s.frame) return;
    if (s.still && s.events.empty() && ++s.skipped < FramePacer::kStillPeriods) return;
    s.skipped = 0;
    if (s.frame()) return;
    emscripten_cancel_main_loop();
    s.frame = nullptr;
    if (auto finish = std::move(s.finish)) finish();
    joy_web_run_ended();  // a page cannot close its tab: the page says what comes next
}

// The sound: a thread of its own mixes ahead into a ring in the module's memory, which the
// page's audio thread (joyburrow-audio.js, an AudioWorklet) plays from; the page's thread
// takes no part. The ring's header is read by that script: see there.
class WebAudioDevice : public AudioDevice {
  public:
    WebAudioDevice(MixCallback mix, void* user) : mix(mix), user(user), ring(kCapacity * 2) {}
    ~WebAudioDevice() override {
        joy_web_audio_close();
        stopping.store(true);
        emscripten_futex_wake(&header[1], 1);
        if (mixer.joinable()) mixer.join();
    }

    void Start() {
        mixer = std::thread([this] { Run(); });
    }
    const int32_t* Header() const { return header; }
    const float* Ring() const { return ring.data(); }
    static constexpr int kCapacity = 8192;  // frames; a power of two

  private:
    // About 32 ms mixed ahead at 48 kHz: a frame of the page that runs long does not make the
    // sound stutter, and a sound starts soon after it is asked for.
    static constexpr int kAhead = 1536;
    static constexpr int kBlock = 256;

    void Run() {
        std::vector<float> block(static_cast<size_t>(kBlock) * 2);
        while (!stopping.load()) {
            const auto played =
                static_cast<uint32_t>(__atomic_load_n(&header[1], __ATOMIC_ACQUIRE));
            const auto written = static_cast<uint32_t>(header[0]);
            if (written - played + kBlock <= static_cast<uint32_t>(kAhead)) {
                std::memset(block.data(), 0, sizeof(float) * block.size());
                mix(user, block.data(), kBlock, channels, rate);
                for (int i = 0; i < kBlock; ++i) {
                    const size_t at = ((written + static_cast<uint32_t>(i)) & (kCapacity - 1)) * 2;
                    ring[at] = block[static_cast<size_t>(i) * 2];
                    ring[at + 1] = block[static_cast<size_t>(i) * 2 + 1];
                }
                __atomic_store_n(&header[0], static_cast<int32_t>(written + kBlock),
                                 __ATOMIC_RELEASE);
                continue;
            }
            // Until the audio thread has played some (it wakes this one), or a while.
            emscripten_futex_wait(&header[1], static_cast<uint32_t>(played), 50);
        }
    }

    MixCallback mix;
    void* user;
    alignas(16) int32_t header[4] = {0, 0, 0, 0};
    std::vector<float> ring;
    std::atomic<bool> stopping{false};
    std::thread mixer;
};

}  // namespace

bool PollEvent(PlatformEvent& event) {
    auto& events = State().events;
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

void RunLoop(std::function<bool()> frame, std::function<void()> finish) {
    State().frame = std::move(frame);
    State().finish = std::move(finish);
    // 0 frames a second: the browser's display refresh (requestAnimationFrame) paces the loop.
    // The call returns; main() returns after it and the page keeps the module running.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
}

void SetLoopStill(bool still) {
    State().still = still;
}

std::unique_ptr<EngineModule> MakeWindowModule(Application& app, RenderModule& frames) {
    return std::make_unique<WebWindowModule>(app, frames);
}

bool RaiseWindow(EngineModule& /*window*/) {
    return false;  // a page cannot bring its own tab to the front
}

bool SaveFolderHeldElsewhere() {
    return joy_web_save_folder_busy() != 0;
}

std::optional<std::filesystem::path> UserDataFolder() {
    // Kept in the browser's storage for this site (IndexedDB) by the page's script.
    return std::filesystem::path("/persistent");
}

bool OpenUrl(const std::string& url, std::string& /*error*/) {
    // A new tab (the checked address never runs as script: it starts with http or https).
    if (emscripten_is_main_runtime_thread())
        joy_web_open_url(url.c_str());
    else
        emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, joy_web_open_url, url.c_str());
    return true;
}

bool WriteNewFile(int fd, const uint8_t* data, size_t size) {
    // A work file of a page is megabytes: the page's thread would copy it into the file (and
    // again for the browser's storage) between two frames. The writing thread makes both
    // copies and hands them over; small files are not worth the messages.
    constexpr size_t kHandedFrom = 64 * 1024;
    if (size >= kHandedFrom && size <= INT32_MAX && !emscripten_is_main_runtime_thread()) {
        static std::atomic<uint32_t> lastId{0};
        const uint32_t id = ++lastId;
        joy_web_hand_bytes(id, data, size);
        const int written = joy_web_write_handed(fd, id, data, size);
        if (written < 0) {
            errno = -written;
            return false;
        }
        return true;
    }
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void PersistentFilesChanged() {
    if (emscripten_is_main_runtime_thread())
        joy_web_sync_files();
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, joy_web_sync_files);
}

namespace {
struct Offer {
    std::string name;
    std::vector<uint8_t> bytes;
};
void OfferOnPage(Offer* offer) {
    joy_web_offer_picture(offer->name.c_str(), offer->bytes.data(),
                          static_cast<int>(offer->bytes.size()));
    delete offer;
}
}  // namespace

void OfferPicture(const std::filesystem::path& savedAt, const std::vector<uint8_t>& png) {
    auto* offer = new Offer{savedAt.filename().string(), png};
    if (emscripten_is_main_runtime_thread())
        OfferOnPage(offer);
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, OfferOnPage, offer);
}

std::unique_ptr<AudioDevice> OpenAudioDevice(MixCallback mix, void* user, std::string& error) {
    auto device = std::make_unique<WebAudioDevice>(mix, user);
    int rate = 0;
    if (!joy_web_audio_open(device->Header(), device->Ring(), WebAudioDevice::kCapacity, &rate) ||
        rate <= 0) {
        error = "the browser has no Web Audio";
        return nullptr;
    }
    device->rate = rate;
    device->channels = 2;
    device->Start();
    return device;
}

}  // namespace engine::platform

using engine::PlatformEvent;

// Called by the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void joy_web_event(int type, double a, double b, double c, double d) {
    PlatformEvent e;
    e.type = static_cast<PlatformEvent::Type>(type);
    switch (e.type) {
        case PlatformEvent::Type::FingerDown:
        case PlatformEvent::Type::FingerMotion:
        case PlatformEvent::Type::FingerUp:
            e.finger = static_cast<int64_t>(a);
            e.x = static_cast<float>(b);
            e.y = static_cast<float>(c);
            break;
        case PlatformEvent::Type::MouseMotion:
        case PlatformEvent::Type::MouseButtonDown:
        case PlatformEvent::Type::MouseButtonUp:
            e.button = static_cast<int>(a);
            e.mouseX = static_cast<int>(b);
            e.mouseY = static_cast<int>(c);
            break;
        case PlatformEvent::Type::MouseWheel:
            e.wheelX = static_cast<float>(a);
            e.wheelY = static_cast<float>(b);
            break;
        case PlatformEvent::Type::KeyDown:
        case PlatformEvent::Type::KeyUp:
            e.key = static_cast<int32_t>(a);
            e.repeat = b != 0;
            break;
        case PlatformEvent::Type::WindowSizeChanged:
            e.width = static_cast<int>(a);
            e.height = static_cast<int>(b);
            break;
        default:
            break;
    }
    (void)d;
    engine::platform::State().events.push_back(e);
}

// The page is being hidden or left: what the user made is kept now, not at the next frame
// (a hidden page gets no frames). Services save the preferences, storage finishes the
// queued writes; the page's script then hands the files to the browser's storage.
EMSCRIPTEN_KEEPALIVE void joy_web_suspend() {
    PlatformEvent e;
    e.type = PlatformEvent::Type::WillEnterBackground;
    if (auto* app = engine::Application::Instance()) app->DispatchEvent(e);
}

EMSCRIPTEN_KEEPALIVE void joy_web_resume() {
    PlatformEvent e;
    e.type = PlatformEvent::Type::DidEnterForeground;
    if (auto* app = engine::Application::Instance()) app->DispatchEvent(e);
}

// The run's report as --report writes it (scene, frames, errors, warnings, figures, sounds),
// for the page and its tests. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* joy_web_report() {
    static std::string text;
    auto* app = engine::Application::Instance();
    text = app ? app->ReportText() : "{}";
    return text.c_str();
}

// Where the active object called `name` is on the frame: "x y w h", its centre in frame
// pixels from the bottom-left and its width and height (0 0 for an object without an extent),
// or "" when there is none; how the page's tests find what a finger must touch.
EMSCRIPTEN_KEEPALIVE const char* joy_web_locate(const char* name) {
    static std::string text;
    text.clear();
    glm::vec2 point, size{0, 0};
    if (const auto* locator = engine::ObjectLocator::Current();
        locator && name && locator->ScreenCentre(name, point)) {
        if (!locator->ScreenSize(name, size)) size = {0, 0};
        text = std::to_string(point.x) + " " + std::to_string(point.y) + " " +
               std::to_string(size.x) + " " + std::to_string(size.y);
    }
    return text.c_str();
}

}  // extern "C"

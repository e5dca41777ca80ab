// The browser backend of engine/platform/platform.h (the WebAssembly build). The page's
// script (web_platform.js, linked in as a JavaScript library) listens to the canvas, the
// keyboard and the page, and hands each event to joy_web_event below; they wait in a queue
// until the next frame takes them, as SDL's do. The frames run from requestAnimationFrame.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstring>
#include <deque>
#include <mutex>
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
void joy_web_offer_picture(const char* name, const uint8_t* bytes, int size);
int joy_web_audio_open(void* device, int* rate);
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
}

class WebAudioDevice : public AudioDevice {
  public:
    WebAudioDevice(MixCallback mix, void* user) : mix(mix), user(user) {}
    ~WebAudioDevice() override { joy_web_audio_close(); }
    // Called by the page's audio callback on the page's thread.
    void Mix(float* out, int frames) {
        std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * channels);
        mix(user, out, frames, channels, rate);
    }

  private:
    MixCallback mix;
    void* user;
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
    if (!joy_web_audio_open(device.get(), &rate) || rate <= 0) {
        error = "the browser has no Web Audio";
        return nullptr;
    }
    device->rate = rate;
    device->channels = 2;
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

EMSCRIPTEN_KEEPALIVE void joy_web_audio_mix(void* device, float* out, int frames) {
    static_cast<engine::platform::WebAudioDevice*>(device)->Mix(out, frames);
}

// The run's report as --report writes it (scene, frames, errors, warnings, figures, sounds),
// for the page and its tests. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* joy_web_report() {
    static std::string text;
    auto* app = engine::Application::Instance();
    text = app ? app->ReportText() : "{}";
    return text.c_str();
}

// Where the active object called `name` is on the frame: "x y" in frame pixels from the
// bottom-left, or "" when there is none; how the page's tests find what a finger must touch.
EMSCRIPTEN_KEEPALIVE const char* joy_web_locate(const char* name) {
    static std::string text;
    text.clear();
    glm::vec2 point;
    if (const auto* locator = engine::ObjectLocator::Current();
        locator && name && locator->ScreenCentre(name, point))
        text = std::to_string(point.x) + " " + std::to_string(point.y);
    return text.c_str();
}

}  // extern "C"

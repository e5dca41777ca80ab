/*
 * Brings the menu on screen and leads from it to other scenes. Start uses the scene name recorded
 * by the last load to choose between showing the menu at once and sliding it in. The mode buttons
 * store the difficulty and go through SceneTransition, which lets one departure through, while
 * SlideOutAndLoad is a coroutine that plays its own exit first. Both end in LoadScene, which
 * records the active scene's name before loading, so the next Start can read it.
 */
#include "shell/menu_scene_manager.h"

#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/services/web_browser.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "shell/audio_manager.h"
#include "shell/scene_handover.h"

namespace {

void PlaceAtY(engine::GameObject* layer, float y) {
    if (!layer) return;
    glm::vec3 p = layer->transform()->Position();
    p.y = y;
    layer->transform()->SetPosition(p);
}

}  // namespace

// The count is published after the attempt whether or not the address was opened, so the report
// matches the browser service either way.
bool OpenWebPage(const std::string& url) {
    const bool opened = engine::WebBrowser::OpenURL(url);
    engine::Report::Publish("urlsOpened", engine::WebBrowser::OpenedUrls());
    return opened;
}

void PublishMenuFigures() {
    const MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    const std::string set = memory ? memory->SelectedUnicornName() : std::string();
    engine::Report::Publish("selectedCharacter", set.empty() ? std::string("none") : set);
    engine::Report::Publish("urlsOpened", engine::WebBrowser::OpenedUrls());
    // The counters are set to 0 only if they do not exist yet; an unconditional write would wipe
    // the run's counts at each return to the menu.
    if (!engine::Report::Find("gateShown")) engine::Report::Publish("gateShown", 0.0);
    if (!engine::Report::Find("menuSlideIns")) engine::Report::Publish("menuSlideIns", 0.0);
}

void MenuSceneManager::Start() {
    PublishMenuFigures();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string& prev = MemoryBetweenScenes::prevScene();
    // An empty name means no scene was recorded before this one, and the menu's own name means it
    // was merely reloaded; neither calls for a slide.
    if (prev.empty() || (scene && prev == scene->name())) {
        if (mainCamera) mainCamera->backgroundColor = menuColor;
    } else {
        // The layers must be out of view before the transition starts, because its tweens move
        // them from where they stand to kRestY.
        PlaceAtY(canvasEnv.Get(), cameraTargetY);
        PlaceAtY(canvasMenu.Get(), cameraTargetY);
        if (mainCamera) mainCamera->backgroundColor = MemoryBetweenScenes::GameSkyColor();
        SceneTransitionIn();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play("Music_MainMenu");
}

// Without a camera the handle returned is empty and tests false; callers then add an interval of
// the same length, so the rest of their sequence keeps its timing.
engine::TweenHandle MenuSceneManager::FadeCamera(engine::Color to, float seconds) {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return {};
    return engine::Tweens::To([camera] { return camera->backgroundColor; },
                              [camera](engine::Color c) { camera->backgroundColor = c; }, to,
                              seconds)
        .SetTarget(camera);
}

engine::TweenSequence MenuSceneManager::SceneTransitionIn() {
    engine::Report::Publish("menuSlideIns", engine::Report::Number("menuSlideIns") + 1);
    auto sequence = engine::Tweens::Sequence();
    if (auto fade = FadeCamera(menuColor, 0.5f * menuDelay))
        sequence.Append(fade);
    else
        sequence.AppendInterval(0.5f * menuDelay);
    if (canvasEnv) sequence.Append(engine::DOMoveY(canvasEnv->transform(), kRestY, menuDelay));
    // Join runs this move alongside the one appended before it, so both layers travel together.
    // With a menuDelay of 1 the fade takes 0 to 0.5 s and the slides 0.5 to 1.5 s.
    if (canvasMenu) sequence.Join(engine::DOMoveY(canvasMenu->transform(), kRestY, menuDelay));
    return sequence.SetTarget(this);
}

void MenuSceneManager::StartGameMode(int difficulty) {
    // Checked before the preference is written, so a second press cannot change the difficulty of
    // the game already being loaded.
    if (isLeaving) return;
    engine::PlayerPrefs::SetInt("Difficulty", difficulty);
    SceneTransition(kGameModeScene);
}

void MenuSceneManager::StartInvasionMode(int difficulty) {
    if (isLeaving) return;
    engine::PlayerPrefs::SetInt("Difficulty", difficulty);
    SceneTransition(kInvasionModeScene);
}

void MenuSceneManager::SceneTransition(int sceneNumber) {
    if (isLeaving) return;
    isLeaving = true;
    // The picture has to be requested while the menu is still the scene on screen, hence before
    // the load.
    SceneHandover::KeepLastFrame();
    LoadScene(sceneNumber);
}

engine::Sequence MenuSceneManager::SlideOutAndLoad(int sceneNumber) {
    auto sequence = engine::Tweens::Sequence();
    if (canvasEnv)
        sequence.Append(engine::DOMoveY(canvasEnv->transform(), cameraTargetY, menuDelay));
    if (canvasMenu)
        sequence.Join(engine::DOMoveY(canvasMenu->transform(), cameraTargetY, menuDelay));
    // With no layer to move, the pause stands in for the slide. At a menuDelay of 1 the slide
    // takes 0 to 1 s, the fade 1 to 1.5 s, and then the scene loads.
    if (!canvasEnv && !canvasMenu) sequence.AppendInterval(menuDelay);
    if (auto fade = FadeCamera(gameColor, 0.5f * menuDelay))
        sequence.Append(fade);
    else
        sequence.AppendInterval(0.5f * menuDelay);
    sequence.SetTarget(this);
    // The wait keeps only the sequence's id and looks it up at each check, so it does not depend
    // on the local handle.
    const engine::TweenId id = sequence.Id();
    engine::WaitUntil done{[id] { return !engine::TweenSequence(id).IsActive(); }};
    co_await std::move(done);
    LoadScene(sceneNumber);
}

void MenuSceneManager::RecordScene() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Without an active scene an empty name is stored, which Start treats like a launch.
    MemoryBetweenScenes::prevScene() = scene ? scene->name() : std::string();
}

void MenuSceneManager::LoadScene(int index) {
    RecordScene();
    engine::SceneManager::LoadScene(index);
}

void MenuSceneManager::LoadSceneAsync(int index) {
    RecordScene();
    engine::SceneManager::LoadSceneAsync(index);
}

void MenuSceneManager::ChannelLink() {
    if (channelUrl.empty()) {
        engine::Log::Warning("MenuSceneManager: no channel address is configured", this);
        return;
    }
    OpenWebPage(channelUrl);
}

#include "app/parents_corner_scene.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <system_error>

#include "app/game_start.h"
#include "app/menu_settings.h"
#include "app/page_content.h"
#include "app/scene_kit.h"
#include "arcade/memory_between_scenes.h"
#include "coloringbook/screenshot.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/gallery.h"
#include "engine/services/screen.h"
#include "engine/services/web_browser.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"
#include "shell/menu_scene_manager.h"
#include "shell/press_feedback.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/canvas/journal/page_journal.h"

using engine::Color;
using glm::vec2;
using Tintwork::Canvas::Configs::IPageConfig;

// Work that runs beside the corner: counting and deleting the album's pictures.
struct CornerJobs {
    std::atomic<int> counted{-1};  // app pictures found, -1 while counting
    std::atomic<int> deleted{-1};  // pictures removed, -1 before the answer
    std::future<void> counting;
};

namespace {

const Color kPlum{0.29f, 0.21f, 0.34f, 1.0f};
const Color kCard{1.0f, 0.98f, 0.94f, 1.0f};
const Color kOn{0.49f, 0.81f, 0.43f, 1.0f};
const Color kOff{0.78f, 0.75f, 0.84f, 1.0f};
const Color kChosen{0.66f, 0.54f, 0.91f, 1.0f};
const Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDanger{0.94f, 0.38f, 0.36f, 1.0f};
constexpr float kSaveAfter = 0.6f;  // seconds after the last change

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                           const std::string& caption, Color color, vec2 anchor, vec2 position,
                           vec2 size, std::function<void()> onClick, float fontSize = 40) {
    engine::Button* button =
        scenekit::MakeButton(name, parent, "", color, anchor, position, size, std::move(onClick));
    button->transition = engine::Selectable::Transition::None;
    engine::Label* label = scenekit::MakeLabel(name + "Caption", button->transform(), caption,
                                               fontSize, {0.5f, 0.5f}, {0, 0}, size, kPlum);
    label->wrapping = true;
    button->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
    return button;
}

engine::Label* Text(const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, vec2 anchor, vec2 position, vec2 box, Color color = kPlum) {
    engine::Label* label =
        scenekit::MakeLabel(name, parent, text, size, anchor, position, box, color);
    label->alignment = engine::TextAlign::Left;
    return label;
}

engine::RectTransform* Panel(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({1920, 1080});
    rect->gameObject()->AddComponent<engine::CanvasGroup>();
    return rect;
}

std::string Describe(const std::filesystem::path& folder) {
    return folder.empty() ? std::string("(none)") : folder.string();
}

}  // namespace

bool StartPageOver(IPageConfig& page) {
    auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(&page);
    if (!files) return false;
    // A save of the page still on its way would bring the work back after the removal.
    engine::BackgroundWriter::Flush();
    bool removed = false;
    for (const std::filesystem::path& file :
         {files->UserChangesFile(), files->UserIconFile(),
          Tintwork::Canvas::Journal::JournalFileFor(files->UserChangesFile())}) {
        std::error_code ec;
        if (std::filesystem::remove(file, ec)) removed = true;
        if (ec)
            engine::Log::Error("Start over: could not remove " + file.string() + ": " +
                               ec.message());
    }
    return removed;
}

void ParentsCorner::Start() {
    jobs = std::make_shared<CornerJobs>();
    engine::Report::Publish("parentsCornerShown", engine::Report::Number("parentsCornerShown") + 1);
    ParentSettings::Apply();
    for (size_t i = 0; i < volumes.size() && i < 3; ++i)
        if (volumes[i])
            volumes[i]->SetValueWithoutNotify(
                ParentSettings::GetVolume(static_cast<ParentSettings::Volume>(i)));
    ShowSwitch(spokenWords, ParentSettings::SpokenWords(), false);
    ShowSwitch(colourMarks, ParentSettings::ColourMarks(), false);
    ShowLimits();
    if (channelButton && channelUrl.empty()) {
        channelButton->interactable = false;
        if (auto* image = channelButton->GetComponent<engine::UIImage>()) image->color.a = 0.4f;
    }
    Show(settings.Get(), false);
    Show(confirm.Get(), false);
    Show(pagePicker.Get(), false);
    Show(choices.Get(), true);
    RefreshPages();
    CountPictures();
    Layout();
    // The menu's music, so that its slider is heard as it moves.
    PlaySound("Music_MainMenu");
}

void ParentsCorner::OnDestroy() {
    if (jobs && jobs->counting.valid()) jobs->counting.wait();
    if (sinceChange >= 0) engine::PlayerPrefs::Save();
}

void ParentsCorner::Show(engine::GameObject* panel, bool on) {
    if (!panel) return;
    if (!on) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // Panels come in with a soft fade and a small rise.
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        engine::DOFade(group, 1.0f, 0.25f).SetUpdate(true);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform())) {
        rect->SetAnchoredPosition({0, -30});
        engine::DOAnchorPos(rect, {0, 0}, 0.3f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
}

bool ParentsCorner::Asking() const {
    return (confirm && confirm->activeSelf()) || (pagePicker && pagePicker->activeSelf());
}

void ParentsCorner::ShowSettings() {
    Show(choices.Get(), false);
    Show(settings.Get(), true);
}

void ParentsCorner::ShowChoices() {
    Show(settings.Get(), false);
    Show(choices.Get(), true);
}

void ParentsCorner::Home() {
    if (Asking()) {
        No();
        return;
    }
    if (settings && settings->activeSelf()) {
        ShowChoices();
        return;
    }
    MemoryBetweenScenes::prevScene() = std::string(kParentsCornerSceneName);
    MemoryBetweenScenes::GameSkyColor() = kParentsCornerBackground;
    engine::SceneManager::LoadScene(kMenuSceneIndex);
}

void ParentsCorner::OpenChannel() {
    if (channelUrl.empty()) return;
    OpenWebPage(channelUrl);
}

void ParentsCorner::Changed() {
    sinceChange = 0;
    engine::Report::Publish("settingsChanged", engine::Report::Number("settingsChanged") + 1);
}

void ParentsCorner::OnVolume(ParentSettings::Volume which, float value) {
    ParentSettings::SetVolume(which, value);
    Changed();
    // Heard as it moves: the music plays all along; an effect or a voice now and then.
    const int i = static_cast<int>(which);
    if (sinceSample[i] < (which == ParentSettings::Volume::Voice ? 1.2f : 0.3f)) return;
    sinceSample[i] = 0;
    if (which == ParentSettings::Volume::Effects) PlaySound("Catch");
    if (which == ParentSettings::Volume::Voice && voiceSample) voiceSample->Play();
}

void ParentsCorner::ShowSwitch(Switch& s, bool on, bool animate) {
    if (s.track) {
        if (animate)
            engine::DOColor(s.track.Get(), on ? kOn : kOff, 0.2f).SetUpdate(true);
        else
            s.track->color = on ? kOn : kOff;
    }
    if (s.knob) {
        const vec2 to{on ? 50.0f : -50.0f, 0};
        if (animate)
            engine::DOAnchorPos(s.knob.Get(), to, 0.2f)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        else
            s.knob->SetAnchoredPosition(to);
    }
    if (s.label) s.label->text = on ? "On" : "Off";
}

void ParentsCorner::ToggleSpokenWords() {
    ParentSettings::SetSpokenWords(!ParentSettings::SpokenWords());
    ShowSwitch(spokenWords, ParentSettings::SpokenWords(), true);
    Changed();
}

void ParentsCorner::ToggleColourMarks() {
    ParentSettings::SetColourMarks(!ParentSettings::ColourMarks());
    ShowSwitch(colourMarks, ParentSettings::ColourMarks(), true);
    Changed();
}

void ParentsCorner::ShowLimits() {
    const int current = ParentSettings::PlayTimeLimitMinutes();
    for (size_t i = 0; i < limits.size() && i < ParentSettings::kLimits.size(); ++i) {
        if (!limits[i]) continue;
        if (auto* image = limits[i]->GetComponent<engine::UIImage>())
            image->color = ParentSettings::kLimits[i] == current ? kChosen : kPlain;
    }
}

void ParentsCorner::SetLimit(int minutes) {
    ParentSettings::SetPlayTimeLimitMinutes(minutes);
    ShowLimits();
    Changed();
}

void ParentsCorner::RefreshPages() {
    // Only pages with a painting can start over.
    bool any = false;
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        auto page = PageContent::MakeRecord(pageNames[i]);
        auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(page.get());
        std::error_code ec;
        const bool painted = files && std::filesystem::exists(files->UserChangesFile(), ec);
        any = any || painted;
        if (pageButtons[i]) pageButtons[i]->gameObject()->SetActive(painted);
        if (painted && pageButtons[i]) {
            Tintwork::Canvas::Configs::TexturePtr icon;
            if (Tintwork::Canvas::Configs::Extensions::HasUserOrDefaultIcon(page.get(), icon))
                if (auto* raw = pageButtons[i]->GetComponentInChildren<engine::RawImage>(true))
                    raw->texture = icon;
        }
    }
    for (auto* b : {onePageButton.Get(), everyPageButton.Get()}) {
        if (!b) continue;
        b->interactable = any;
        if (auto* image = b->GetComponent<engine::UIImage>()) image->color.a = any ? 1.0f : 0.45f;
    }
}

void ParentsCorner::CountPictures() {
    appPictures = -1;
    jobs->counted = -1;
    const std::filesystem::path folder = engine::Gallery::AlbumFolder(Screenshot::kAlbum);
    auto shared = jobs;
    jobs->counting = std::async(std::launch::async, [shared, folder] {
        shared->counted = engine::Gallery::CountPicturesMadeByApp(folder);
    });
}

void ParentsCorner::Layout() {
    laidOutFor = {engine::Screen::Width(), engine::Screen::Height()};
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const vec2 size = vec2(laidOutFor) / (scale > 0 ? scale : 1.0f);
    const bool wide = size.x >= 1800;
    if (soundColumn && playColumn && aboutBlock) {
        if (wide) {
            soundColumn->SetAnchoredPosition(kSoundWide);
            playColumn->SetAnchoredPosition(kPlayWide);
            aboutBlock->SetAnchoredPosition(kAboutWide);
        } else {
            // One above the other, from under the title down.
            const float sound = size.y * 0.5f - 170 - 350;
            const float play = sound - 740;
            soundColumn->SetAnchoredPosition({0, sound});
            playColumn->SetAnchoredPosition({0, play});
            aboutBlock->SetAnchoredPosition({0, play - 470});
        }
    }
    // The two choices side by side, or one above the other.
    for (size_t i = 0; i < choiceCards.size(); ++i) {
        if (!choiceCards[i]) continue;
        const float side = i == 0 ? -1.0f : 1.0f;
        choiceCards[i]->SetAnchoredPosition(wide || size.x >= 1500 ? vec2{side * 400, -30}
                                                                   : vec2{0, -side * 300 - 30});
        if (auto* press = choiceCards[i]->GetComponent<PressFeedback>()) press->Start();
    }
}

void ParentsCorner::Update() {
    if (engine::Screen::Width() != laidOutFor.x || engine::Screen::Height() != laidOutFor.y)
        Layout();
    const float dt = engine::Time::unscaledDeltaTime();
    for (float& s : sinceSample) s += dt;
    if (sinceChange >= 0) {
        sinceChange += dt;
        if (sinceChange >= kSaveAfter) {
            sinceChange = -1;
            engine::PlayerPrefs::Save();
        }
    }
    if (const int counted = jobs->counted.load(); counted != appPictures) {
        appPictures = counted;
        if (picturesLabel)
            picturesLabel->text = counted < 0 ? "Counting the pictures..."
                                  : counted == 1
                                      ? "1 picture made by the app"
                                      : std::to_string(counted) + " pictures made by the app";
        if (deleteButton) {
            deleteButton->interactable = counted > 0;
            if (auto* image = deleteButton->GetComponent<engine::UIImage>())
                image->color.a = counted > 0 ? 1.0f : 0.45f;
        }
    }
    if (const int deleted = jobs->deleted.exchange(-1); deleted >= 0) {
        engine::Report::Publish("picturesDeleted", static_cast<double>(deleted));
        CountPictures();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Home();
}

void ParentsCorner::Ask(const std::string& question, const std::string& yes,
                        std::function<void()> action) {
    pending = std::move(action);
    if (confirmQuestion) confirmQuestion->text = question;
    if (confirmYesLabel) confirmYesLabel->text = yes;
    Show(pagePicker.Get(), false);
    Show(confirm.Get(), true);
}

void ParentsCorner::Yes() {
    auto action = std::move(pending);
    pending = {};
    Show(confirm.Get(), false);
    if (action) action();
}

void ParentsCorner::No() {
    pending = {};
    Show(confirm.Get(), false);
    Show(pagePicker.Get(), false);
}

void ParentsCorner::AskStartOverOnePage() {
    RefreshPages();
    Show(pagePicker.Get(), true);
}

void ParentsCorner::ChoosePage(const std::string& name) {
    Ask("Start this page over? Its painting will be gone.", "Start over", [this, name] {
        if (auto page = PageContent::MakeRecord(name); page && StartPageOver(*page)) {
            PlaySound("PageTurn");
            engine::Log::Info("Parents' corner: the page " + name + " starts over");
            engine::Report::Publish("pagesStartedOver",
                                    engine::Report::Number("pagesStartedOver") + 1);
        }
        RefreshPages();
    });
}

void ParentsCorner::AskStartOverEveryPage() {
    Ask("Start every page over? All the paintings will be gone.", "Start all over", [this] {
        int n = 0;
        for (const std::string& name : pageNames)
            if (auto page = PageContent::MakeRecord(name); page && StartPageOver(*page)) ++n;
        PlaySound("PageTurn");
        engine::Log::Info("Parents' corner: " + std::to_string(n) + " pages start over");
        engine::Report::Publish("pagesStartedOver", engine::Report::Number("pagesStartedOver") + n);
        RefreshPages();
    });
}

void ParentsCorner::AskDeletePictures() {
    if (appPictures <= 0) return;
    Ask("Delete the " + std::to_string(appPictures) +
            " pictures the app made from the album? Your own pictures stay.",
        "Delete", [this] {
            const std::filesystem::path folder = engine::Gallery::AlbumFolder(Screenshot::kAlbum);
            auto shared = jobs;
            // On the writer's workers, after any picture still being saved.
            engine::BackgroundWriter::WriteWith(folder / "delete-made-by-app", [shared, folder] {
                shared->deleted = engine::Gallery::DeletePicturesMadeByApp(folder);
                return true;
            });
            PlaySound("PageTurn");
            appPictures = -2;  // shown again once the deletion has counted
        });
}

void BuildParentsCornerScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "CornerCamera", {0, 0, -10}, kParentsCornerBackground);
    engine::Canvas* overlay = scenekit::MakeOverlayCanvas(scene, "CornerUI", 10);
    engine::Transform* root = overlay->transform();
    auto* corner = scene.CreateGameObject("ParentsCorner")->AddComponent<ParentsCorner>();
    corner->canvas = overlay;
    engine::Ref<ParentsCorner> ref(corner);
    corner->channelUrl = MenuSettings::Load().channelUrl;

    Text("CornerTitle", root, "Parents' corner", 64, {0.5f, 1}, {0, -30}, {900, 100})->alignment =
        engine::TextAlign::Center;

    // The two big choices.
    engine::RectTransform* choices = Panel("Choices", root);
    corner->choices = choices->gameObject();
    struct Choice {
        const char* name;
        const char* art;
        const char* caption;
        float x;
        std::function<void()> onClick;
    };
    const Choice two[] = {
        {"ChannelChoice", "art/menu/ChannelLink.png", "Our video channel", -400,
         [ref] {
             if (ref) ref->OpenChannel();
         }},
        {"SettingsChoice", "art/ui/Corner_Settings.png", "Settings", 400,
         [ref] {
             if (ref) ref->ShowSettings();
         }},
    };
    for (const Choice& c : two) {
        // A plum frame round a cream card, like the picker's pages.
        engine::Button* card = scenekit::MakeButton(c.name, choices, "", kPlum, {0.5f, 0.5f},
                                                    {c.x, -30}, {660, 520}, c.onClick);
        card->transition = engine::Selectable::Transition::None;
        card->gameObject()->AddComponent<PressFeedback>();
        scenekit::MakeImage(std::string(c.name) + "Card", card->transform(), nullptr, kCard,
                            {0.5f, 0.5f}, {0, 0}, {644, 504})
            ->raycastTarget = false;
        scenekit::MakeImage(std::string(c.name) + "Picture", card->transform(),
                            scenekit::UIPicture(c.art), Color::White(), {0.5f, 0.5f}, {0, 50},
                            {300, 300})
            ->raycastTarget = false;
        Text(std::string(c.name) + "Caption", card->transform(), c.caption, 52, {0.5f, 0.5f},
             {0, -180}, {620, 80})
            ->alignment = engine::TextAlign::Center;
        if (std::string(c.name) == "ChannelChoice") corner->channelButton = card;
        corner->choiceCards.emplace_back(card->transform()->GetComponent<engine::RectTransform>());
    }

    // The settings: sound on the left, play and the saved things on the right.
    engine::RectTransform* settings = Panel("Settings", root);
    corner->settings = settings->gameObject();
    // Two columns in a wide window (sound on the left: labels from x -880, the controls
    // beside them; play and the saved things on the right, from x 120 to 900), one above the
    // other in a tall one (ParentsCorner::Layout). Places below are in the wide layout and
    // taken relative to their column.
    constexpr float kLabelX = -700, kSliderX = -210, kSwitchX = -390, kRight = 510;
    engine::RectTransform* sound = scenekit::MakeRect("SoundColumn", settings, {0.5f, 0.5f},
                                                      ParentsCorner::kSoundWide, {1000, 700});
    engine::RectTransform* play = scenekit::MakeRect("PlayColumn", settings, {0.5f, 0.5f},
                                                     ParentsCorner::kPlayWide, {820, 700});
    engine::RectTransform* about = scenekit::MakeRect("AboutBlock", settings, {0.5f, 0.5f},
                                                      ParentsCorner::kAboutWide, {1760, 170});
    corner->soundColumn = sound;
    corner->playColumn = play;
    corner->aboutBlock = about;
    const vec2 inSound = -ParentsCorner::kSoundWide, inPlay = -ParentsCorner::kPlayWide;
    const char* volumeNames[] = {"Music", "Sound effects", "Voice"};
    for (int i = 0; i < 3; ++i) {
        const float y = 330 - 135.0f * i;
        Text(std::string("VolumeLabel") + std::to_string(i), sound, volumeNames[i], 42,
             {0.5f, 0.5f}, vec2{kLabelX, y} + inSound, {360, 70});
        engine::RectTransform* sliderRect =
            scenekit::MakeRect(std::string("Volume") + std::to_string(i), sound, {0.5f, 0.5f},
                               vec2{kSliderX, y} + inSound, {540, 110});
        // The whole row takes the finger, not just the thin track.
        auto* hit = sliderRect->gameObject()->AddComponent<engine::UIImage>();
        hit->color = Color::Clear();
        engine::RectTransform* track = engine::CreateUIObject("Track", sliderRect);
        track->SetAnchors({0, 0.5f}, {1, 0.5f});
        track->SetSizeDelta({-110, 26});
        auto* trackImage = track->gameObject()->AddComponent<engine::UIImage>();
        trackImage->color = kOff;
        trackImage->raycastTarget = false;
        engine::RectTransform* fill = engine::CreateUIObject("Fill", track);
        fill->SetAnchors({0, 0}, {1, 1});
        fill->SetSizeDelta({0, 0});
        auto* fillImage = fill->gameObject()->AddComponent<engine::UIImage>();
        fillImage->color = kChosen;
        fillImage->raycastTarget = false;
        engine::RectTransform* handle = engine::CreateUIObject("Knob", track);
        handle->SetSizeDelta({110, 110});
        auto* knob = handle->gameObject()->AddComponent<engine::UIImage>();
        knob->sprite = scenekit::UIPicture("art/ui/Slider_Knob.png");
        knob->preserveAspect = true;
        knob->raycastTarget = false;
        auto* slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
        slider->transition = engine::Selectable::Transition::None;
        slider->fillRect = fill;
        slider->handleRect = handle;
        const auto which = static_cast<ParentSettings::Volume>(i);
        slider->onValueChanged.Add([ref, which](float v) {
            if (ref) ref->OnVolume(which, v);
        });
        corner->volumes.emplace_back(slider);
    }
    // A voice to hear at the voice volume, on the voice group.
    auto* voice = corner->gameObject()->AddComponent<engine::AudioSource>();
    voice->SetClip(engine::AudioClip::Load("sounds/Voice_WellPlayed.wav"));
    voice->SetOutputAudioMixerGroup(
        engine::AudioMixer::Group(ParentSettings::GroupName(ParentSettings::Volume::Voice)));
    corner->voiceSample = voice;

    auto makeSwitch = [&](const std::string& name, const std::string& caption, float y,
                          std::function<void()> onClick) {
        Text(name + "Label", sound, caption, 42, {0.5f, 0.5f}, vec2{kLabelX, y} + inSound,
             {360, 70});
        engine::Button* button =
            scenekit::MakeButton(name, sound, "", Color::Clear(), {0.5f, 0.5f},
                                 vec2{kSwitchX, y} + inSound, {220, 110}, std::move(onClick));
        button->transition = engine::Selectable::Transition::None;
        button->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
        engine::UIImage* track = scenekit::MakeImage(name + "Track", button->transform(), nullptr,
                                                     kOff, {0.5f, 0.5f}, {0, 0}, {200, 84});
        track->raycastTarget = false;
        engine::UIImage* knob = scenekit::MakeImage(
            name + "Knob", button->transform(), scenekit::UIPicture("art/ui/Slider_Knob.png"),
            Color::White(), {0.5f, 0.5f}, {-50, 0}, {100, 100});
        knob->raycastTarget = false;
        engine::Label* label = Text(name + "State", sound, "On", 38, {0.5f, 0.5f},
                                    vec2{kSwitchX + 200, y} + inSound, {140, 70});
        ParentsCorner::Switch s;
        s.button = button;
        s.knob = knob->transform()->GetComponent<engine::RectTransform>();
        s.track = track;
        s.label = label;
        return s;
    };
    corner->spokenWords = makeSwitch("SpokenWords", "Spoken words", -75, [ref] {
        if (ref) ref->ToggleSpokenWords();
    });
    corner->colourMarks = makeSwitch("ColourMarks", "Colour marks", -215, [ref] {
        if (ref) ref->ToggleColourMarks();
    });

    Text("LimitLabel", play, "Play time each day", 42, {0.5f, 0.5f}, vec2{kRight, 350} + inPlay,
         {780, 70});
    for (size_t i = 0; i < ParentSettings::kLimits.size(); ++i) {
        const int minutes = ParentSettings::kLimits[i];
        const std::string caption = minutes == 0 ? "No limit" : std::to_string(minutes) + " min";
        engine::Button* b = TextButton(
            "Limit" + std::to_string(minutes), play, caption, kPlain, {0.5f, 0.5f},
            vec2{210 + 200.0f * static_cast<float>(i), 260} + inPlay, {180, 100},
            [ref, minutes] {
                if (ref) ref->SetLimit(minutes);
            },
            36);
        corner->limits.emplace_back(b);
    }
    Text("StartOverLabel", play, "Start over", 42, {0.5f, 0.5f}, vec2{kRight, 150} + inPlay,
         {780, 70});
    corner->onePageButton = TextButton("StartOverOne", play, "One page...", kPlain, {0.5f, 0.5f},
                                       vec2{310, 60} + inPlay, {380, 100}, [ref] {
                                           if (ref) ref->AskStartOverOnePage();
                                       });
    corner->everyPageButton = TextButton("StartOverAll", play, "Every page...", kPlain,
                                         {0.5f, 0.5f}, vec2{710, 60} + inPlay, {380, 100}, [ref] {
                                             if (ref) ref->AskStartOverEveryPage();
                                         });
    Text("PicturesTitle", play, "My pictures", 42, {0.5f, 0.5f}, vec2{kRight, -50} + inPlay,
         {780, 70});
    corner->deleteButton =
        TextButton("DeletePictures", play, "Delete the app's pictures...", kPlain, {0.5f, 0.5f},
                   vec2{420, -140} + inPlay, {600, 100}, [ref] {
                       if (ref) ref->AskDeletePictures();
                   });
    corner->picturesLabel = Text("PicturesCount", play, "Counting the pictures...", 34,
                                 {0.5f, 0.5f}, vec2{kRight, -225} + inPlay, {780, 60});
    const std::string info =
        "Version " + std::string(JOY_VERSION) +
        "\nSaves: " + Describe(engine::Paths::PersistentFolder()) +
        "\nPictures: " + Describe(engine::Gallery::AlbumFolder(Screenshot::kAlbum));
    Text("About", about, info, 30, {0.5f, 0.5f}, {0, 0}, {1760, 170},
         Color{0.45f, 0.40f, 0.52f, 1});

    // One page to start over: the painted pages' pictures.
    engine::RectTransform* picker = Panel("PageChooser", root);
    corner->pagePicker = picker->gameObject();
    scenekit::MakeImage("PageChooserDim", picker, nullptr, Color{0.2f, 0.15f, 0.25f, 0.6f},
                        {0.5f, 0.5f}, {0, 0}, {6000, 3000});
    scenekit::MakeImage("PageChooserBox", picker, nullptr, kCard, {0.5f, 0.5f}, {0, -20},
                        {1500, 860});
    Text("PageChooserTitle", picker, "Which page starts over?", 50, {0.5f, 0.5f}, {0, 350},
         {1300, 80})
        ->alignment = engine::TextAlign::Center;
    std::vector<std::string> names;
    for (const PageRecord& p : PageContent::Pages()) names.push_back(p.name);
    names.emplace_back(PageContent::kBlankPageName);
    for (size_t i = 0; i < names.size(); ++i) {
        const int column = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        const std::string name = names[i];
        engine::Button* b = scenekit::MakeButton(
            "StartOver_" + name, picker, "", kPlum, {0.5f, 0.5f},
            {-560.0f + 280.0f * column, 150.0f - 260.0f * row}, {250, 200}, [ref, name] {
                if (ref) ref->ChoosePage(name);
            });
        b->transition = engine::Selectable::Transition::None;
        b->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
        engine::RectTransform* icon =
            scenekit::MakeRect("Icon", b->transform(), {0.5f, 0.5f}, {0, 0}, {234, 184});
        auto* raw = icon->gameObject()->AddComponent<engine::RawImage>();
        raw->preserveAspect = true;
        raw->raycastTarget = false;
        corner->pageButtons.emplace_back(b);
        corner->pageNames.push_back(name);
    }
    TextButton("PageChooserCancel", picker, "Keep them all", kOn, {0.5f, 0.5f}, {0, -370},
               {420, 100}, [ref] {
                   if (ref) ref->No();
               });

    // The confirm: the question and two big answers, keeping on the left.
    engine::RectTransform* confirm = Panel("Confirm", root);
    corner->confirm = confirm->gameObject();
    scenekit::MakeImage("ConfirmDim", confirm, nullptr, Color{0.2f, 0.15f, 0.25f, 0.6f},
                        {0.5f, 0.5f}, {0, 0}, {6000, 3000});
    scenekit::MakeImage("ConfirmBox", confirm, nullptr, kCard, {0.5f, 0.5f}, {0, 0}, {1100, 560});
    engine::Label* question =
        Text("ConfirmQuestion", confirm, "", 48, {0.5f, 0.5f}, {0, 120}, {960, 200});
    question->alignment = engine::TextAlign::Center;
    corner->confirmQuestion = question;
    TextButton(
        "ConfirmNo", confirm, "No, keep", kOn, {0.5f, 0.5f}, {-240, -140}, {400, 130},
        [ref] {
            if (ref) ref->No();
        },
        46);
    engine::Button* yes = TextButton(
        "ConfirmYes", confirm, "Yes", kDanger, {0.5f, 0.5f}, {240, -140}, {400, 130},
        [ref] {
            if (ref) ref->Yes();
        },
        46);
    corner->confirmYesLabel =
        yes->transform()->Find("ConfirmYesCaption")->gameObject()->GetComponent<engine::Label>();

    // Home last: over every panel. From a question it answers no, from the settings it goes back
    // to the two choices, from there to the menu.
    engine::Button* home = scenekit::MakeButton("Home", root, "", Color::White(), {0, 1}, {30, -20},
                                                {110, 110}, [ref] {
                                                    if (ref) ref->Home();
                                                });
    auto* homeImage = home->GetComponent<engine::UIImage>();
    homeImage->sprite = scenekit::UIPicture("art/ui/Button_Home.png");
    homeImage->preserveAspect = true;
    home->transition = engine::Selectable::Transition::None;
    home->gameObject()->AddComponent<PressFeedback>();
}

#pragma once
// The scene "ParentsCorner", reached only through the parental gate (or --scene): two big
// choices, the makers' video channel and the settings. The settings (ParentSettings, kept in
// the preference store): the music, effects and voice volumes, each heard as its slider moves;
// spoken words and colour marks on or off; a daily play-time limit (off, 15, 30 or 60 minutes,
// see PlayTime); starting one page or every page over; deleting the album's pictures that the
// app made; and the version with the folders that hold the saves and the pictures. What would
// lose a child's work asks first, with two big answers.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/worker_pool.h"
#include "shell/parent_settings.h"

namespace engine {
class AudioSource;
class Button;
class Canvas;
class GameObject;
class Label;
class RectTransform;
class Scene;
class Slider;
class UIImage;
}  // namespace engine
namespace Tintwork::Canvas::Configs {
class IPageConfig;
}

inline constexpr int kParentsCornerSceneIndex = 6;
inline constexpr std::string_view kParentsCornerSceneName = "ParentsCorner";
inline constexpr engine::Color kParentsCornerBackground{0.95f, 0.93f, 0.98f, 1.0f};

void BuildParentsCornerScene(engine::Scene& scene);

// Removes a page's saved work (and what belongs to it): the page starts from its blank sheet
// the next time it opens. Pending writes of the page are finished first. Returns whether
// anything was removed.
bool StartPageOver(Tintwork::Canvas::Configs::IPageConfig& page);

// The corner's state: which panel shows, the answers it waits for, and the settings it writes.
class ParentsCorner : public engine::Component {
  public:
    struct Switch {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::RectTransform> knob;
        engine::Ref<engine::UIImage> track;
        engine::Ref<engine::Label> label;
    };

    // Sizes in reference units: the smallest control (the canvas keeps it 9 mm at least), a
    // block of settings' width, the margins and gaps, the band of the title and home at the
    // top, the arrows between pages of settings, the choices' cards, the page chooser's cards
    // and the question's box.
    static constexpr float kPressSize = 100, kBlockWidth = 820, kMargin = 30, kGap = 30;
    static constexpr float kTop = 150, kArrow = 120;
    static constexpr glm::vec2 kChoiceCard{660, 520}, kPageCard{250, 200}, kConfirm{1100, 560};

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> choices, settings, confirm, pagePicker;
    // The settings' blocks in their order; they flow into columns, and onto pages of their own
    // when the window cannot show them all.
    std::vector<engine::Ref<engine::RectTransform>> blocks;
    engine::Ref<engine::Button> previousPage, nextPage;
    engine::Ref<engine::RectTransform> confirmContent;
    std::vector<engine::Ref<engine::RectTransform>> choiceCards;
    engine::Ref<engine::Label> confirmQuestion, confirmYesLabel, picturesLabel, pageLabel,
        pageChooserTitle;
    engine::Ref<engine::Button> channelButton, deleteButton, onePageButton, everyPageButton;
    engine::Ref<engine::AudioSource> voiceSample;
    std::vector<engine::Ref<engine::Slider>> volumes;  // music, effects, voice
    Switch spokenWords, colourMarks;
    std::vector<engine::Ref<engine::Button>> limits;  // in the order of ParentSettings::kLimits
    std::vector<engine::Ref<engine::Button>> pageButtons;
    std::vector<std::string> pageNames;  // of pageButtons
    std::string channelUrl;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowSettings();
    void ShowChoices();
    void Home();
    void OpenChannel();
    void OnVolume(ParentSettings::Volume which, float value);
    void ToggleSpokenWords();
    void ToggleColourMarks();
    void SetLimit(int minutes);
    void AskStartOverOnePage();
    void AskStartOverEveryPage();
    void AskDeletePictures();
    void ChoosePage(const std::string& name);
    // The confirm's answers.
    void Yes();
    void No();

    int AppPictures() const { return appPictures; }
    bool Asking() const;

    // The pages the settings take in this window (1 where they all fit), the one shown.
    int SettingsPages() const { return static_cast<int>(pages.size()); }
    int SettingsPage() const { return settingsPage; }
    void ShowSettingsPage(int page);
    void TurnSettingsPage(int step) { ShowSettingsPage(settingsPage + step); }

  private:
    // Everything placed for the canvas's size: the settings' blocks in columns (and pages),
    // the choices side by side or one above the other, the page chooser's grid, the question.
    void Layout();
    void PlaceSettingsPage();
    void PlacePageChooser();
    void Ask(const std::string& question, const std::string& yes, std::function<void()> action);
    void Changed();
    void ShowSwitch(Switch& s, bool on, bool animate);
    void ShowLimits();
    void RefreshPages();
    void CountPictures();
    void ShowCount(int counted);
    void Show(engine::GameObject* panel, bool on);

    std::function<void()> pending;
    std::shared_ptr<struct CornerJobs> jobs;
    engine::WorkerResult<int> counting;  // the album's pictures made by the app
    int appPictures = -1;                // -1: still counting
    float sinceChange = -1;
    float sinceSample[3] = {1, 1, 1};
    glm::ivec2 laidOutFor{0, 0};
    glm::vec2 canvasSize{1920, 1080};
    // Per page, per column, the blocks (their indices); and the page shown.
    std::vector<std::vector<std::vector<size_t>>> pages;
    int settingsPage = 0;
    float settingsWidth = 0;  // the width the page's columns may take
};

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

    // Where the settings' columns stand in a wide window (reference units from the centre).
    static constexpr glm::vec2 kSoundWide{-440, 60}, kPlayWide{510, 60}, kAboutWide{0, -395};

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> choices, settings, confirm, pagePicker;
    engine::Ref<engine::RectTransform> soundColumn, playColumn, aboutBlock;
    std::vector<engine::Ref<engine::RectTransform>> choiceCards;
    engine::Ref<engine::Label> confirmQuestion, confirmYesLabel, picturesLabel;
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

  private:
    // Two columns of settings side by side in a wide window, one above the other in a tall one.
    void Layout();
    void Ask(const std::string& question, const std::string& yes, std::function<void()> action);
    void Changed();
    void ShowSwitch(Switch& s, bool on, bool animate);
    void ShowLimits();
    void RefreshPages();
    void CountPictures();
    void Show(engine::GameObject* panel, bool on);

    std::function<void()> pending;
    std::shared_ptr<struct CornerJobs> jobs;
    int appPictures = -1;  // -1: still counting
    float sinceChange = -1;
    float sinceSample[3] = {1, 1, 1};
    glm::ivec2 laidOutFor{0, 0};
};

/*
 * Builds the parents' corner and runs it. BuildParentsCornerScene creates the objects and stores
 * references to them in one ParentsCorner, whose button callbacks hold a Ref and do nothing once
 * it is gone. Show switches the panels; a deletion goes through Ask, which parks an action that
 * Yes runs and No drops. Layout measures the window and places what depends on its size, and
 * Update calls it again when that size changes. Counting and deleting pictures run beside the
 * frame loop, and Update polls for their results.
 */
#include "app/parents_corner_scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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

// The deletion of the album's pictures, which runs on the writer's workers beside the corner.
struct CornerJobs {
    // Written by a worker and taken by Update, which puts -1 back in the same step. 0 is a real
    // answer, that nothing was removed, so the mark for no answer has to be negative.
    std::atomic<int> deleted{-1};  // pictures removed, -1 before the answer
};

namespace {

const Color kPlum{0.29f, 0.21f, 0.34f, 1.0f};
const Color kCard{1.0f, 0.98f, 0.94f, 1.0f};
const Color kOn{0.49f, 0.81f, 0.43f, 1.0f};
const Color kOff{0.78f, 0.75f, 0.84f, 1.0f};
const Color kChosen{0.66f, 0.54f, 0.91f, 1.0f};
const Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDanger{0.94f, 0.38f, 0.36f, 1.0f};
// Each change starts this wait anew, so dragging a slider ends in one write of the preferences
// after it rests, not one for each step.
constexpr float kSaveAfter = 0.6f;  // seconds after the last change

// Silent when there is no AudioManager instance, so the callers need no check of their own.
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

// The button itself is made without text; the caption is a child label named after the button with
// "Caption" added. BuildParentsCornerScene finds the confirm's label by that name, so the suffix
// must stay the same in both places.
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

// Left-aligned unless the caller sets another alignment on the label it gets back, as the titles
// do.
engine::Label* Text(const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, vec2 anchor, vec2 position, vec2 box, Color color = kPlum) {
    engine::Label* label =
        scenekit::MakeLabel(name, parent, text, size, anchor, position, box, color);
    label->alignment = engine::TextAlign::Left;
    return label;
}

// `rect` over its parent whole, `inset` in from each side (out when negative).
void Stretch(engine::RectTransform* rect, float inset) {
    // With the anchors on the parent's opposite corners, the size delta is the difference from the
    // parent's size. An inset of 10 gives -20, a rect 20 units smaller each way; an inset of -20
    // gives +40, reaching 20 units past each side.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
}

engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::CreateUIObject(name, parent);
    Stretch(rect, 0);
    return rect;
}

std::string Describe(const std::filesystem::path& folder) {
    return folder.empty() ? std::string("(none)") : folder.string();
}

}  // namespace

// Deletes the three files that hold a page's work: the painting, its icon and its journal. True
// means that at least one was there and is now gone; false covers a page without user files, a
// page never painted and a removal that failed for each file.
bool StartPageOver(IPageConfig& page) {
    auto* files = dynamic_cast<Tintwork::Canvas::Configs::IUserFiles*>(&page);
    if (!files) return false;
    // A save of the page still on its way would bring the work back after the removal.
    engine::BackgroundWriter::Flush();
    bool removed = false;
    for (const std::filesystem::path& file :
         {files->UserChangesFile(), files->UserIconFile(),
          Tintwork::Canvas::Journal::JournalFileFor(files->UserChangesFile())}) {
        // A new error code for each file. A file that does not exist makes remove return false
        // without an error, so just real failures are logged, and one failure does not keep the
        // other files from being tried.
        std::error_code ec;
        if (std::filesystem::remove(file, ec)) removed = true;
        if (ec)
            engine::Log::Error("Start over: could not remove " + file.string() + ": " +
                               ec.message());
    }
    return removed;
}

// Brings the controls in line with the stored settings, hides the panels other than the two
// choices, then reads the pages, starts the picture count and lays everything out.
void ParentsCorner::Start() {
    // Needed before the first Update, which reads jobs without a check.
    jobs = std::make_shared<CornerJobs>();
    engine::Report::Publish("parentsCornerShown", engine::Report::Number("parentsCornerShown") + 1);
    ParentSettings::Apply();
    // SetValueWithoutNotify keeps these first values away from OnVolume, which would count them as
    // changes by the parent and start the save timer.
    for (size_t i = 0; i < volumes.size() && i < 3; ++i)
        if (volumes[i])
            volumes[i]->SetValueWithoutNotify(
                ParentSettings::GetVolume(static_cast<ParentSettings::Volume>(i)));
    ShowSwitch(spokenWords, ParentSettings::SpokenWords(), false);
    ShowSwitch(colourMarks, ParentSettings::ColourMarks(), false);
    ShowLimits();
    // Without an address the card stays in its place but pale and dead. OpenChannel checks the
    // address again for itself.
    if (channelButton && channelUrl.empty()) {
        channelButton->interactable = false;
        if (auto* image = channelButton->GetComponent<engine::UIImage>()) image->color.a = 0.4f;
    }
    Show(settings.Get(), false);
    Show(confirm.Get(), false);
    Show(pagePicker.Get(), false);
    Show(choices.Get(), true);
    // RefreshPages already places the page cards, but the canvas is measured in Layout. So Layout
    // comes after it and places the cards once more with the right size.
    RefreshPages();
    CountPictures();
    Layout();
    // The menu's music, so that its slider is heard as it moves.
    PlaySound("Music_MainMenu");
}

void ParentsCorner::OnDestroy() {
    counting.Drop();  // a count still being made is not waited for
    // A change still inside the kSaveAfter wait has no later Update to write it, so it is written
    // here. A negative sinceChange means that nothing is waiting.
    if (sinceChange >= 0) engine::PlayerPrefs::Save();
}

// Hides at once but shows with an animation. Calling it for a panel that is already visible plays
// the animation again, which ShowSettingsPage uses when it turns a page.
void ParentsCorner::Show(engine::GameObject* panel, bool on) {
    if (!panel) return;
    if (!on) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // Panels come in with a soft fade and a small rise.
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) {
        // The last showing left the panel at alpha 1 and position 0. Without going back to the
        // start values, a second showing would have nothing to animate.
        group->alpha = 0;
        engine::DOFade(group, 1.0f, 0.25f).SetUpdate(true);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform())) {
        rect->SetAnchoredPosition({0, -30});
        engine::DOAnchorPos(rect, {0, 0}, 0.3f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
}

// True while the question or the page chooser lies over the rest; Home then answers no instead of
// leaving.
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

// Goes one step back for each press, and Escape comes through here too. The question is tested
// first because the settings stay active beneath it: were they tested first, the press would swap
// the panels underneath and leave the question open on top.
void ParentsCorner::Home() {
    if (Asking()) {
        No();
        return;
    }
    if (settings && settings->activeSelf()) {
        ShowChoices();
        return;
    }
    // Set before the load, for the menu to find: the scene it is entered from and the background
    // colour to start on. The page picker does the same on its way home.
    MemoryBetweenScenes::prevScene() = std::string(kParentsCornerSceneName);
    MemoryBetweenScenes::GameSkyColor() = kParentsCornerBackground;
    engine::SceneManager::LoadScene(kMenuSceneIndex);
}

void ParentsCorner::OpenChannel() {
    if (channelUrl.empty()) return;
    OpenWebPage(channelUrl);
}

// Sets the save timer back to 0; Update counts it up and writes once it reaches kSaveAfter. Each
// later change sets it back again.
void ParentsCorner::Changed() {
    sinceChange = 0;
    engine::Report::Publish("settingsChanged", engine::Report::Number("settingsChanged") + 1);
}

void ParentsCorner::OnVolume(ParentSettings::Volume which, float value) {
    ParentSettings::SetVolume(which, value);
    Changed();
    // Heard as it moves: the music plays all along; an effect or a voice now and then.
    const int i = static_cast<int>(which);
    // A drag can call this every frame, so a sample is held back until its own timer has run: 0.3
    // s for an effect, about 18 frames at 60 a second, and 1.2 s for the longer voice. The music's
    // timer is set back as well, but nothing is played for it.
    if (sinceSample[i] < (which == ParentSettings::Volume::Voice ? 1.2f : 0.3f)) return;
    sinceSample[i] = 0;
    if (which == ParentSettings::Volume::Effects) PlaySound("Catch");
    if (which == ParentSettings::Volume::Voice && voiceSample) voiceSample->Play();
}

// Draws the state it is given and stores nothing; the setting itself stays in ParentSettings.
// Start passes animate as false so that the switches stand right at once, a tap passes true.
void ParentsCorner::ShowSwitch(Switch& s, bool on, bool animate) {
    if (s.track) {
        if (animate)
            engine::DOColor(s.track.Get(), on ? kOn : kOff, 0.2f).SetUpdate(true);
        else
            s.track->color = on ? kOn : kOff;
    }
    if (s.knob) {
        // The track is 200 wide and the knob 100, so 50 either side of the middle brings the
        // knob's edge level with the track's end.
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

// Reads the setting back after writing it, so the switch shows what ParentSettings now holds and
// not what was asked for.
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

// Marks the button whose minutes equal the stored limit. Buttons and kLimits are matched by index,
// so they must be in the same order. A stored value that is not in kLimits leaves all the buttons
// plain.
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

// Brings the page chooser in line with the files on disk: a page with saved work shows its card
// and picture, another page's card is switched off. pageButtons and pageNames are read with the
// same index. Runs at the start, before the chooser opens and after a start-over was confirmed.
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
    // Has to follow the SetActive calls above, because PlacePageChooser gives places just to the
    // cards that are active.
    PlacePageChooser();
    // With no painting left there is nothing to start over, so both buttons go pale and take no
    // press.
    for (auto* b : {onePageButton.Get(), everyPageButton.Get()}) {
        if (!b) continue;
        b->interactable = any;
        if (auto* image = b->GetComponent<engine::UIImage>()) image->color.a = any ? 1.0f : 0.45f;
    }
}

void ParentsCorner::CountPictures() {
    // An album that cannot be found becomes an empty path. The count gets its own copy of the
    // path, since it can still be running when this function has returned.
    const std::filesystem::path folder =
        engine::Gallery::AlbumFolder(Screenshot::kAlbum).value_or(std::filesystem::path());
    // A count started before (say, before a deletion) is let go: only the newest is shown.
    counting.Start([folder] { return engine::Gallery::CountPicturesMadeByApp(folder); });
    ShowCount(-1);
}

// Takes a number of pictures, or -1 while it is not known. The delete button needs more than 0, so
// it is off both during a count and when there is nothing to delete.
void ParentsCorner::ShowCount(int counted) {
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

namespace {

// `blocks` (heights) in columns no taller than `height`, `columns` to a page.
std::vector<std::vector<std::vector<size_t>>> Flow(const std::vector<float>& heights, float height,
                                                   int columns) {
    // The result nests pages, then columns, then indices into `heights`. Blocks keep their order
    // and are not split.
    std::vector<std::vector<std::vector<size_t>>> out;
    std::vector<std::vector<size_t>> page;
    std::vector<size_t> column;
    float used = 0;
    for (size_t i = 0; i < heights.size(); ++i) {
        // The gap counts between two blocks and not before the first. With a gap of 20 and a
        // height of 700, blocks of 336, 224 and 182 need 336, then 580, then 782: the third no
        // longer fits and opens a new column with used at 182.
        const float need = column.empty() ? heights[i] : used + ParentsCorner::kGap + heights[i];
        // An empty column takes its block whatever the height, so a block taller than the room
        // still gets a place and no empty columns are pushed.
        if (!column.empty() && need > height) {
            page.push_back(std::move(column));
            // A vector that was moved from holds nothing one may rely on, so it is set to empty
            // before it is filled again.
            column = {};
            if (static_cast<int>(page.size()) == columns) {
                out.push_back(std::move(page));
                page = {};
            }
            used = heights[i];
        } else {
            used = need;
        }
        column.push_back(i);
    }
    // The last column and the last page are still open when the loop ends. Without blocks neither
    // exists and the result has no pages.
    if (!column.empty()) page.push_back(std::move(column));
    if (!page.empty()) out.push_back(std::move(page));
    return out;
}

// Measures from the parent's lower left corner, y upward. The pivot is left as it is, and it
// decides which point of the rect lands on `position`: the top middle for a settings block, the
// centre for an arrow or a page card.
void PutAt(engine::RectTransform* rect, vec2 position, float scale = 1) {
    if (!rect) return;
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetLocalScale({scale, scale, 1});
}

}  // namespace

// Runs at the start and whenever the window's size in pixels differs from laidOutFor. It stores
// canvasSize first, since PlaceSettingsPage and PlacePageChooser work from it.
void ParentsCorner::Layout() {
    laidOutFor = {engine::Screen::Width(), engine::Screen::Height()};
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Everything below is in canvas units, which are pixels divided by the canvas scale: 1920
    // pixels at a scale of 1.5 are 1280 units. A scale of 0 counts as 1, so nothing is divided by
    // zero.
    canvasSize = vec2(laidOutFor) / (scale > 0 ? scale : 1.0f);
    const vec2 c = canvasSize;
    // The room under the title's band.
    const float roomW = c.x - 2 * kMargin, roomH = c.y - kTop - kMargin;

    // The settings: as many columns as the width holds; pages with arrows if they overflow.
    std::vector<float> heights;
    for (const auto& b : blocks) heights.push_back(b ? b->sizeDelta().y : 0.0f);
    auto columnsFor = [](float width) {
        // n columns need n widths but one gap fewer, so a gap is added to both sides of the
        // division. If a block were 800 wide and the gap 40, a width of 1640 would give 1680 / 840
        // = 2 columns; without the added gap it would come out as 1.
        return std::max(1, static_cast<int>((width + kGap) / (kBlockWidth + kGap)));
    };
    settingsWidth = roomW;
    pages = Flow(heights, roomH, columnsFor(roomW));
    // The arrows take room at the sides just when there is something to turn. So the blocks are
    // laid out at full width first and again in the narrower room if they overflow; less width
    // cannot give fewer pages, so the arrows are still needed afterwards.
    if (pages.size() > 1) {
        settingsWidth = roomW - 2 * (kArrow + kGap);
        pages = Flow(heights, roomH, columnsFor(settingsWidth));
    }
    PlaceSettingsPage();

    // The two choices side by side, or one above the other: whichever shows them larger.
    const float gap = 40;
    // The scale at which both cards and the gap between them fit, at most 1. With cards of 660 by
    // 520 in a room of 1000 by 900, side by side gives 960 / 1320 = 0.73 and stacked gives 860 /
    // 1040 = 0.83, so they would be stacked.
    const float side = std::min({1.0f, (roomW - gap) / (2 * kChoiceCard.x), roomH / kChoiceCard.y});
    const float stacked =
        std::min({1.0f, roomW / kChoiceCard.x, (roomH - gap) / (2 * kChoiceCard.y)});
    const vec2 middle{0.5f * c.x, kMargin + 0.5f * roomH};
    for (size_t i = 0; i < choiceCards.size(); ++i) {
        if (!choiceCards[i]) continue;
        // The first card goes left or on top. The stacked branch turns the sign round because y
        // grows upward.
        const float s = i == 0 ? -1.0f : 1.0f;
        // A tie goes to side by side, as when both arrangements reach full size.
        if (side >= stacked)
            PutAt(choiceCards[i].Get(),
                  middle + vec2{s * side * (0.5f * kChoiceCard.x + gap * 0.5f), 0}, side);
        else
            PutAt(choiceCards[i].Get(),
                  middle + vec2{0, -s * stacked * (0.5f * kChoiceCard.y + gap * 0.5f)}, stacked);
        // Called after PutAt, so that PressFeedback starts from the card's new scale.
        if (auto* press = choiceCards[i]->GetComponent<PressFeedback>()) press->Start();
    }

    // The question, smaller as a whole only where the window is.
    if (confirmContent) {
        const float k =
            std::min({1.0f, (c.x - 2 * kMargin) / kConfirm.x, (c.y - 2 * kMargin) / kConfirm.y});
        confirmContent->SetLocalScale({k, k, 1});
    }
    PlacePageChooser();
}

// A number outside the range is brought to the nearest page. Asking for the page already shown
// does nothing, so it does not fade in a second time.
void ParentsCorner::ShowSettingsPage(int page) {
    const int last = std::max(0, SettingsPages() - 1);
    const int next = std::clamp(page, 0, last);
    if (next == settingsPage) return;
    settingsPage = next;
    PlaceSettingsPage();
    // The new page comes in with the panels' fade and rise.
    Show(settings.Get(), true);
}

void ParentsCorner::PlaceSettingsPage() {
    // Clamped here as well, because Layout may just have made fewer pages: on the last of three
    // pages, index 2, a window enlarged until one page holds everything leads back to index 0.
    settingsPage = std::clamp(settingsPage, 0, std::max(0, SettingsPages() - 1));
    const vec2 c = canvasSize;
    const float roomH = c.y - kTop - kMargin;
    std::vector<bool> shown(blocks.size(), false);
    if (!pages.empty()) {
        const auto& page = pages[static_cast<size_t>(settingsPage)];
        // Flow makes no page without a column and no column without a block, so size() - 1 here
        // and below cannot wrap round.
        const float width = static_cast<float>(page.size()) * kBlockWidth +
                            static_cast<float>(page.size() - 1) * kGap;
        float tallest = 0;
        for (const auto& column : page) {
            float h = 0;
            for (size_t i : column) h += blocks[i]->sizeDelta().y;
            h += kGap * static_cast<float>(column.size() - 1);
            tallest = std::max(tallest, h);
        }
        // The page's columns in the middle of the room, the tallest one filling it evenly.
        const float top = c.y - kTop - std::max(0.0f, 0.5f * (roomH - tallest));
        // x is the middle of a column, to match the blocks' pivot. With blocks of 800 and a gap of
        // 40, two columns are 1640 wide; on a canvas of 1920 the first stands at 140 + 400 = 540
        // and the second at 1380.
        float x = 0.5f * (c.x - width) + 0.5f * kBlockWidth;
        for (const auto& column : page) {
            float y = top;
            for (size_t i : column) {
                if (!blocks[i]) continue;
                PutAt(blocks[i].Get(), {x, y});
                shown[i] = true;
                y -= blocks[i]->sizeDelta().y + kGap;
            }
            x += kBlockWidth + kGap;
        }
    }
    // Goes through all the blocks, not just this page's, so that those of the page turned away
    // from are switched off.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]) blocks[i]->gameObject()->SetActive(shown[i]);
    const bool paged = SettingsPages() > 1;
    const float y = kMargin + 0.5f * roomH;
    if (previousPage) {
        PutAt(previousPage->GetComponent<engine::UIImage>()->rectTransform(),
              {kMargin + 0.5f * kArrow, y});
        // There is no arrow to a page that does not exist: this one is hidden on the first page,
        // the other on the last, and both when one page holds everything.
        previousPage->gameObject()->SetActive(paged && settingsPage > 0);
    }
    if (nextPage) {
        PutAt(nextPage->GetComponent<engine::UIImage>()->rectTransform(),
              {c.x - kMargin - 0.5f * kArrow, y});
        nextPage->gameObject()->SetActive(paged && settingsPage + 1 < SettingsPages());
    }
    if (pageLabel) {
        // The label is 200 wide, so it starts 100 left of the canvas's middle.
        PutAt(pageLabel->rectTransform(), {0.5f * c.x - 100, 4});
        pageLabel->text =
            paged ? std::to_string(settingsPage + 1) + " / " + std::to_string(SettingsPages())
                  : std::string();
    }
}

void ParentsCorner::PlacePageChooser() {
    // The painted pages' cards in as many columns as show them largest, between the title and
    // the cancel button.
    std::vector<engine::RectTransform*> cards;
    // Hidden cards are left out, so the painted pages close up without holes between them.
    for (const auto& b : pageButtons)
        if (b && b->gameObject()->activeSelf())
            cards.push_back(dynamic_cast<engine::RectTransform*>(b->transform()));
    const int n = static_cast<int>(cards.size());
    if (n == 0) return;
    const vec2 c = canvasSize;
    // Below: the margin, 20 units, the cancel button's 100 and 20 more. Above: the same with the
    // title's 80. BuildParentsCornerScene places the button and the title with these same sizes,
    // so they must change together.
    const float bottom = kMargin + 20 + 100 + 20, top = c.y - (kMargin + 20 + 80 + 20);
    // In a very low window top - bottom can be zero or less. The height goes into a scale and a
    // logarithm below, which need it above zero.
    const float w = c.x - 2 * kMargin - 40, h = std::max(1.0f, top - bottom);
    const vec2 step = kPageCard + vec2{30, 30};
    // Where several grids show the cards at their full size, the one shaped most like the room
    // (three cards stand in a row in a wide window, in a column in a tall one).
    int columns = 1;
    float k = 0, misfit = 0;
    for (int cols = 1; cols <= n; ++cols) {
        const int rows = (n + cols - 1) / cols;
        const float kk = std::min({1.0f, w / (static_cast<float>(cols) * step.x),
                                   h / (static_cast<float>(rows) * step.y)});
        // How far the grid's proportions are from the room's, 0 being a perfect match. The
        // logarithm makes twice too wide and twice too tall count the same.
        const float shape = std::abs(std::log((static_cast<float>(cols) * step.x) /
                                              (static_cast<float>(rows) * step.y) * h / w));
        // A clearly larger scale wins; within 1e-4 the better shape does. With steps of 400 by
        // 300, three cards and a room of 2400 by 800, one column gives 0.89, while two and three
        // both give 1 with misfits of 0.81 and 0.29, so three are taken.
        if (kk > k + 1e-4f || (kk > k - 1e-4f && shape < misfit)) {
            k = kk;
            columns = cols;
            misfit = shape;
        }
    }
    const int rows = (n + columns - 1) / columns;
    const vec2 middle{0.5f * c.x, 0.5f * (bottom + top)};
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        // A last row that is not full is centred by its own number of cards: five cards in three
        // columns leave two for the second row, half a step left and right of the middle.
        const int inRow = std::min(columns, n - row * columns);
        const vec2 at =
            middle + k * vec2{(static_cast<float>(column) - 0.5f * (inRow - 1)) * step.x,
                              (0.5f * (rows - 1) - static_cast<float>(row)) * step.y};
        // `at` is a card's centre and PutAt does not touch the pivot, so it is set here.
        cards[static_cast<size_t>(i)]->SetPivot({0.5f, 0.5f});
        PutAt(cards[static_cast<size_t>(i)], at, k);
        if (auto* press = cards[static_cast<size_t>(i)]->GetComponent<PressFeedback>())
            press->Start();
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
    // The test is on the optional and not on the number, since an album with 0 pictures is an
    // answer too and has to be shown.
    if (const std::optional<int> counted = counting.Take()) ShowCount(*counted);
    // Read and reset are one step, so a result the worker writes meanwhile cannot be lost between
    // them, and one result is not handled twice. Any answer, 0 included, starts a new count.
    if (const int deleted = jobs->deleted.exchange(-1); deleted >= 0) {
        engine::Report::Publish("picturesDeleted", static_cast<double>(deleted));
        CountPictures();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Home();
}

// One action is kept at a time, and a new question replaces it. The page chooser closes as the
// question opens, so a no after choosing a page leads back to the settings and not to the chooser.
void ParentsCorner::Ask(const std::string& question, const std::string& yes,
                        std::function<void()> action) {
    pending = std::move(action);
    if (confirmQuestion) confirmQuestion->text = question;
    if (confirmYesLabel) confirmYesLabel->text = yes;
    Show(pagePicker.Get(), false);
    Show(confirm.Get(), true);
}

void ParentsCorner::Yes() {
    // Taken out and cleared before it runs, so a second press finds nothing to run, and a question
    // that the action itself might ask would not be wiped by a clear coming after it.
    auto action = std::move(pending);
    pending = {};
    Show(confirm.Get(), false);
    if (action) action();
}

// Also serves the chooser's cancel button and Home, so it closes both panels; hiding one that is
// already hidden changes nothing.
void ParentsCorner::No() {
    pending = {};
    Show(confirm.Get(), false);
    Show(pagePicker.Get(), false);
}

void ParentsCorner::AskStartOverOnePage() {
    // The files are looked at again first, so the chooser opens with the pages that are painted
    // now.
    RefreshPages();
    Show(pagePicker.Get(), true);
}

// The action keeps its own copy of the name, because it runs later, after Yes. A plain `this` is
// enough, since the action is stored in a member of the same corner.
void ParentsCorner::ChoosePage(const std::string& name) {
    Ask("Start this page over? Its painting will be gone.", "Start over", [this, name] {
        if (auto page = PageContent::MakeRecord(name); page && StartPageOver(*page)) {
            PlaySound("PageTurn");
            engine::Log::Info("Parents' corner: the page " + name + " starts over");
            engine::Report::Publish("pagesStartedOver",
                                    engine::Report::Number("pagesStartedOver") + 1);
        }
        // Takes the page's card out of the chooser and, when it was the last painting, turns both
        // start-over buttons off.
        RefreshPages();
    });
}

void ParentsCorner::AskStartOverEveryPage() {
    Ask("Start every page over? All the paintings will be gone.", "Start all over", [this] {
        int n = 0;
        // pageNames holds the blank sheet as well. n counts the pages from which something was
        // removed, so pages never painted do not show up in the log or the report.
        for (const std::string& name : pageNames)
            if (auto page = PageContent::MakeRecord(name); page && StartPageOver(*page)) ++n;
        PlaySound("PageTurn");
        engine::Log::Info("Parents' corner: " + std::to_string(n) + " pages start over");
        engine::Report::Publish("pagesStartedOver", engine::Report::Number("pagesStartedOver") + n);
        RefreshPages();
    });
}

// -1 during a count and 0 for an empty album end here, so the question is asked with a known
// number above zero.
void ParentsCorner::AskDeletePictures() {
    if (appPictures <= 0) return;
    Ask("Delete the " + std::to_string(appPictures) +
            " pictures the app made from the album? Your own pictures stay.",
        "Delete", [this] {
            const std::filesystem::path folder =
                engine::Gallery::AlbumFolder(Screenshot::kAlbum).value_or(std::filesystem::path());
            // The job gets its own pointer to the shared CornerJobs and does not use `this`,
            // because the corner may be gone by the time the deletion ends.
            auto shared = jobs;
            // On the writer's workers, after any picture still being saved.
            engine::BackgroundWriter::WriteWith(folder / "delete-made-by-app", [shared, folder] {
                shared->deleted = engine::Gallery::DeletePicturesMadeByApp(folder);
                return true;
            });
            PlaySound("PageTurn");
            // Until the answer arrives the label says that it is counting and the delete button is
            // off, so the same deletion cannot be asked for twice.
            ShowCount(-1);  // counted again once the deletion is done
        });
}

// The order of creation matters: what is made later under the root lies over what was made before,
// here the choices, the settings, the chooser, the question and Home. Nothing is hidden here;
// Start decides which panel is seen first.
void BuildParentsCornerScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "CornerCamera", {0, 0, -10}, kParentsCornerBackground);
    engine::Canvas* overlay =
        scenekit::MakeOverlayCanvas(scene, "CornerUI", 10, ParentsCorner::kPressSize);
    engine::Transform* root = overlay->transform();
    auto* corner = scene.CreateGameObject("ParentsCorner")->AddComponent<ParentsCorner>();
    corner->canvas = overlay;
    engine::Ref<ParentsCorner> ref(corner);
    // Read once, when the scene is built. A missing file or a refused address gives an empty text,
    // and Start then turns the channel card off.
    corner->channelUrl = MenuSettings::Load().channelUrl;

    Text("CornerTitle", root, "Parents' corner", 64, {0.5f, 1}, {0, -30}, {900, 100})->alignment =
        engine::TextAlign::Center;

    // The two big choices.
    engine::RectTransform* choices = Stretched("Choices", root);
    // Show fades a panel through this group; without one the panel would still rise but not fade.
    choices->gameObject()->AddComponent<engine::CanvasGroup>();
    corner->choices = choices->gameObject();
    struct Choice {
        const char* name;
        const char* art;
        const char* caption;
        float x;
        std::function<void()> onClick;
    };
    // The order counts, since Layout puts the first card on the left or on top. The x values are
    // places to start from, which Layout replaces.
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
        engine::Button* card =
            scenekit::MakeButton(c.name, choices, "", kPlum, {0.5f, 0.5f}, {c.x, -30},
                                 ParentsCorner::kChoiceCard, c.onClick);
        card->transition = engine::Selectable::Transition::None;
        card->gameObject()->AddComponent<PressFeedback>();
        // The card and the picture lie over the button. They are no raycast targets, so that a
        // press on them reaches it.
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
        // Compared as a std::string, because == on two char pointers would compare addresses and
        // not the text.
        if (std::string(c.name) == "ChannelChoice") corner->channelButton = card;
        corner->choiceCards.emplace_back(card->transform()->GetComponent<engine::RectTransform>());
    }

    // The settings: blocks of one kind each, laid out in columns and, in a small window, on
    // pages of their own (ParentsCorner::Layout). Places inside a block are from its top left.
    engine::RectTransform* settings = Stretched("Settings", root);
    settings->gameObject()->AddComponent<engine::CanvasGroup>();
    corner->settings = settings->gameObject();
    constexpr float kW = ParentsCorner::kBlockWidth, kLabelW = 290, kRow = 112;
    // The order of the calls to this is the order in which Flow fills the columns, and the height
    // given here is the one it reckons with. The pivot is the top middle because PlaceSettingsPage
    // stacks the blocks downward from their tops.
    auto block = [&](const std::string& name, float height) {
        engine::RectTransform* rect =
            scenekit::MakeRect(name, settings, {0, 0}, {0, 0}, {kW, height});
        rect->SetPivot({0.5f, 1});
        corner->blocks.emplace_back(rect);
        return rect;
    };
    auto rowLabel = [&](const std::string& name, engine::Transform* parent, const std::string& text,
                        float top) {
        // Puts the label, 70 high, in the middle of its row of 112: it starts 21 units below the
        // row's top.
        Text(name, parent, text, 42, {0, 1}, {0, -top - (kRow - 70) * 0.5f}, {kLabelW, 70});
    };

    engine::RectTransform* sound = block("SoundBlock", 3 * kRow);
    // Must be in the order of ParentSettings::Volume. The index is cast to that type for the
    // callback below and again in Start, so another order would put a caption beside the wrong
    // volume.
    const char* volumeNames[] = {"Music", "Sound effects", "Voice"};
    for (int i = 0; i < 3; ++i) {
        const float top = kRow * static_cast<float>(i);
        rowLabel(std::string("VolumeLabel") + std::to_string(i), sound, volumeNames[i], top);
        // The slider is 100 high in a row of 112, which leaves 6 units free above and below.
        engine::RectTransform* sliderRect =
            scenekit::MakeRect(std::string("Volume") + std::to_string(i), sound, {0, 1},
                               {kLabelW + 10, -top - 6}, {kW - kLabelW - 10, 100});
        // The whole row takes the finger, not just the thin track.
        auto* hit = sliderRect->gameObject()->AddComponent<engine::UIImage>();
        hit->color = Color::Clear();
        engine::RectTransform* track = engine::CreateUIObject("Track", sliderRect);
        track->SetAnchors({0, 0.5f}, {1, 0.5f});
        // The track is 100 narrower than the row, so at either end the half of the knob that
        // sticks out past the track still lies within the row that takes the finger.
        track->SetSizeDelta({-100, 26});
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
        handle->SetSizeDelta({100, 100});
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
    voice->SetClip(engine::AudioClip::Load("sounds/Voice_WellPlayed.ogg"));
    voice->SetOutputAudioMixerGroup(
        engine::AudioMixer::Group(ParentSettings::GroupName(ParentSettings::Volume::Voice)));
    corner->voiceSample = voice;

    engine::RectTransform* words = block("WordsBlock", 2 * kRow);
    // Builds one row of the block and returns its parts for ShowSwitch. The knob's place on the
    // left and the word "On" do not belong together; Start sets both from the stored setting
    // before they matter.
    auto makeSwitch = [&](const std::string& name, const std::string& caption, float top,
                          std::function<void()> onClick) {
        rowLabel(name + "Label", words, caption, top);
        engine::Button* button =
            scenekit::MakeButton(name, words, "", Color::Clear(), {0, 1}, {kLabelW + 10, -top - 6},
                                 {220, 100}, std::move(onClick));
        button->transition = engine::Selectable::Transition::None;
        button->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
        engine::UIImage* track = scenekit::MakeImage(name + "Track", button->transform(), nullptr,
                                                     kOff, {0.5f, 0.5f}, {0, 0}, {200, 84});
        track->raycastTarget = false;
        engine::UIImage* knob = scenekit::MakeImage(
            name + "Knob", button->transform(), scenekit::UIPicture("art/ui/Slider_Knob.png"),
            Color::White(), {0.5f, 0.5f}, {-50, 0}, {100, 100});
        knob->raycastTarget = false;
        engine::Label* label =
            Text(name + "State", words, "On", 38, {0, 1}, {kLabelW + 260, -top - 25}, {140, 70});
        ParentsCorner::Switch sw;
        sw.button = button;
        sw.knob = knob->transform()->GetComponent<engine::RectTransform>();
        sw.track = track;
        sw.label = label;
        return sw;
    };
    corner->spokenWords = makeSwitch("SpokenWords", "Spoken words", 0, [ref] {
        if (ref) ref->ToggleSpokenWords();
    });
    corner->colourMarks = makeSwitch("ColourMarks", "Colour marks", kRow, [ref] {
        if (ref) ref->ToggleColourMarks();
    });

    // 70 + 112 = 182. The buttons start 75 below the top and are 100 high, so they end at 175,
    // inside the block.
    constexpr float kTitled = 70 + kRow;  // a block's title over one row of buttons
    engine::RectTransform* limitsBlock = block("PlayTimeBlock", kTitled);
    Text("LimitLabel", limitsBlock, "Play time each day", 42, {0, 1}, {0, 0}, {kW, 70});
    for (size_t i = 0; i < ParentSettings::kLimits.size(); ++i) {
        const int minutes = ParentSettings::kLimits[i];
        // 0 minutes stands for no limit, so it gets words and not a number.
        const std::string caption = minutes == 0 ? "No limit" : std::to_string(minutes) + " min";
        // Buttons of 190 at every 205 units leave 15 between neighbours.
        engine::Button* b = TextButton(
            "Limit" + std::to_string(minutes), limitsBlock, caption, kPlain, {0, 1},
            {205.0f * static_cast<float>(i), -75}, {190, 100},
            [ref, minutes] {
                if (ref) ref->SetLimit(minutes);
            },
            36);
        corner->limits.emplace_back(b);
    }
    engine::RectTransform* overBlock = block("StartOverBlock", kTitled);
    Text("StartOverLabel", overBlock, "Start over", 42, {0, 1}, {0, 0}, {kW, 70});
    corner->onePageButton = TextButton("StartOverOne", overBlock, "One page...", kPlain, {0, 1},
                                       {0, -75}, {390, 100}, [ref] {
                                           if (ref) ref->AskStartOverOnePage();
                                       });
    corner->everyPageButton = TextButton("StartOverAll", overBlock, "Every page...", kPlain, {0, 1},
                                         {420, -75}, {390, 100}, [ref] {
                                             if (ref) ref->AskStartOverEveryPage();
                                         });
    // The extra 60 is for the line with the number of pictures under the button.
    engine::RectTransform* picturesBlock = block("PicturesBlock", kTitled + 60);
    Text("PicturesTitle", picturesBlock, "My pictures", 42, {0, 1}, {0, 0}, {kW, 70});
    corner->deleteButton =
        TextButton("DeletePictures", picturesBlock, "Delete the app's pictures...", kPlain, {0, 1},
                   {0, -75}, {620, 100}, [ref] {
                       if (ref) ref->AskDeletePictures();
                   });
    corner->picturesLabel = Text("PicturesCount", picturesBlock, "Counting the pictures...", 34,
                                 {0, 1}, {0, -185}, {kW, 60});
    engine::RectTransform* about = block("AboutBlock", 190);
    // A folder that is not known appears as "(none)", so the line is not left without an answer.
    const std::string info =
        "Version " + std::string(JOY_VERSION) +
        "\nSaves: " + Describe(engine::Paths::PersistentFolder()) + "\nPictures: " +
        Describe(
            engine::Gallery::AlbumFolder(Screenshot::kAlbum).value_or(std::filesystem::path()));
    engine::Label* aboutText =
        Text("About", about, info, 28, {0, 1}, {0, 0}, {kW, 190}, Color{0.45f, 0.40f, 0.52f, 1});
    aboutText->wrapping = true;

    // Between the pages of the settings, when the window needs more than one.
    auto arrow = [&](const char* name, const char* art, int step) {
        engine::Button* b =
            scenekit::MakeButton(name, settings, "", Color::White(), {0, 0}, {0, 0},
                                 {ParentsCorner::kArrow, ParentsCorner::kArrow}, [ref, step] {
                                     if (ref) ref->TurnSettingsPage(step);
                                 });
        auto* image = b->GetComponent<engine::UIImage>();
        image->sprite = scenekit::UIPicture(art);
        image->preserveAspect = true;
        // PlaceSettingsPage gives the arrows' places as centres.
        image->rectTransform()->SetPivot({0.5f, 0.5f});
        b->transition = engine::Selectable::Transition::None;
        b->gameObject()->AddComponent<PressFeedback>()->soundName = "PageTurn";
        return b;
    };
    corner->previousPage = arrow("SettingsPrevious", "art/ui/Button_Previous.png", -1);
    corner->nextPage = arrow("SettingsNext", "art/ui/Button_Next.png", 1);
    corner->pageLabel = Text("SettingsPage", settings, "", 34, {0, 0}, {0, 0}, {200, 50});
    corner->pageLabel->alignment = engine::TextAlign::Center;

    // One page to start over: the painted pages' pictures, in a grid that fits the window.
    engine::RectTransform* picker = Stretched("PageChooser", root);
    picker->gameObject()->AddComponent<engine::CanvasGroup>();
    corner->pagePicker = picker->gameObject();
    engine::UIImage* pickerDim =
        scenekit::MakeImage("PageChooserDim", picker, nullptr, Color{0.2f, 0.15f, 0.25f, 0.6f},
                            {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Reaches 20 units past the panel's sides. Unlike the cards' pictures the dim is not taken out
    // of the raycast, so that a press beside the box does not reach the settings beneath.
    Stretch(pickerDim->rectTransform(), -20);
    engine::UIImage* pickerBox =
        scenekit::MakeImage("PageChooserBox", picker, nullptr, kCard, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Stretch(pickerBox->rectTransform(), ParentsCorner::kMargin);
    corner->pageChooserTitle = Text("PageChooserTitle", picker, "Which page starts over?", 50,
                                    {0.5f, 1}, {0, -ParentsCorner::kMargin - 20}, {1100, 80});
    corner->pageChooserTitle->alignment = engine::TextAlign::Center;
    std::vector<std::string> names;
    for (const PageRecord& p : PageContent::Pages()) names.push_back(p.name);
    // Pages() does not hold the blank sheet; it is added so that it can be started over like the
    // rest.
    names.emplace_back(PageContent::kBlankPageName);
    // Each page gets a card, painted or not, and RefreshPages later shows those with a painting.
    // pageButtons and pageNames must grow together, since they are read by the same index.
    for (const std::string& name : names) {
        engine::Button* b = scenekit::MakeButton("StartOver_" + name, picker, "", kPlum, {0, 0},
                                                 {0, 0}, ParentsCorner::kPageCard, [ref, name] {
                                                     if (ref) ref->ChoosePage(name);
                                                 });
        b->transition = engine::Selectable::Transition::None;
        b->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
        // 16 less than the card each way, so 8 units of plum stay visible on every side as a
        // frame.
        engine::RectTransform* icon = scenekit::MakeRect("Icon", b->transform(), {0.5f, 0.5f},
                                                         {0, 0}, ParentsCorner::kPageCard - 16.0f);
        auto* raw = icon->gameObject()->AddComponent<engine::RawImage>();
        raw->preserveAspect = true;
        raw->raycastTarget = false;
        corner->pageButtons.emplace_back(b);
        corner->pageNames.push_back(name);
    }
    TextButton("PageChooserCancel", picker, "Keep them all", kOn, {0.5f, 0},
               {0, ParentsCorner::kMargin + 20}, {420, 100}, [ref] {
                   if (ref) ref->No();
               });

    // The confirm: the question and two big answers, keeping on the left; smaller as a whole
    // in a window too small for it.
    engine::RectTransform* confirm = Stretched("Confirm", root);
    confirm->gameObject()->AddComponent<engine::CanvasGroup>();
    corner->confirm = confirm->gameObject();
    engine::UIImage* confirmDim =
        scenekit::MakeImage("ConfirmDim", confirm, nullptr, Color{0.2f, 0.15f, 0.25f, 0.6f},
                            {0.5f, 0.5f}, {0, 0}, {0, 0});
    Stretch(confirmDim->rectTransform(), -20);
    // The box, the question and the answers hang under one rect of their own, so Layout can shrink
    // them together while the dim goes on covering the whole window.
    engine::RectTransform* question = scenekit::MakeRect("ConfirmContent", confirm, {0.5f, 0.5f},
                                                         {0, 0}, ParentsCorner::kConfirm);
    corner->confirmContent = question;
    scenekit::MakeImage("ConfirmBox", question, nullptr, kCard, {0.5f, 0.5f}, {0, 0},
                        ParentsCorner::kConfirm);
    engine::Label* questionText =
        Text("ConfirmQuestion", question, "", 48, {0.5f, 0.5f}, {0, 120}, {960, 200});
    questionText->alignment = engine::TextAlign::Center;
    corner->confirmQuestion = questionText;
    TextButton(
        "ConfirmNo", question, "No, keep", kOn, {0.5f, 0.5f}, {-240, -140}, {400, 130},
        [ref] {
            if (ref) ref->No();
        },
        46);
    engine::Button* yes = TextButton(
        "ConfirmYes", question, "Yes", kDanger, {0.5f, 0.5f}, {240, -140}, {400, 130},
        [ref] {
            if (ref) ref->Yes();
        },
        46);
    // TextButton returns the button alone, but Ask changes this caption with each question, so the
    // label is looked up by its name.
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

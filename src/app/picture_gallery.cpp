/*
 * Shows an album as a wall of thumbnails, one sheet at a time, with any picture opening large
 * above it. Start lists the album and Layout fits the grid to the window; a turn or a resize then
 * refills the cells and queues loads around the current sheet. Each frame Update takes decoded
 * pictures from the loader into the thumbs cache, and the cells pick them up from there. The index
 * sheet, and largeIndex while a picture is open, decide what the arrows, swipes and keys act on.
 * Exact pixel placement waits until drags and tweens have ended.
 */
#include "app/picture_gallery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/services/picture_loader.h"
#include "engine/services/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"
#include "shell/press_feedback.h"

using engine::Color;
using glm::vec2;

namespace {

// Thumbnails are requested under their plain picture index, and TakeResults tells the two kinds
// apart by comparing with this value, so an index has to stay below 16,777,216.
constexpr int kLargeId = 1 << 24;  // loader ids of large pictures: kLargeId + index
const Color kFrame{0.29f, 0.21f, 0.34f, 1.0f};
const Color kCard{0.97f, 0.96f, 1.0f, 1.0f};
const Color kCardBreath{0.86f, 0.83f, 0.93f, 1.0f};

// Stays silent when there is no AudioManager instance.
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

// The loader's priorities: the picture open large first, then the sheet on screen, then its
// neighbours, the next one before the previous one.
constexpr int kLargePriority = 100, kSheetPriority = 50;

}  // namespace

// Measures from where the finger went down, not from where the drag was recognised: pressed at x =
// 100 and recognised at 112, the first onDrag already gets 12, so the view does not lag behind the
// finger.
void SwipeArea::OnBeginDrag(engine::PointerEventData& eventData) {
    start = eventData.pressPosition;
    if (onBegin) onBegin();
    if (onDrag) onDrag(eventData.position - start);
}

// Passes the whole distance since the press, not the step since the last event; Follow relies on
// this, as it sets a position outright instead of adding to it.
void SwipeArea::OnDrag(engine::PointerEventData& eventData) {
    if (onDrag) onDrag(eventData.position - start);
}

void SwipeArea::OnEndDrag(engine::PointerEventData& eventData) {
    if (onEnd) onEnd(eventData.position - start);
}

PictureGallery::PictureGallery() = default;
// Defined here, where PictureLoader is a complete type, which deleting it through the unique_ptr
// requires.
PictureGallery::~PictureGallery() = default;

// Screen pixels per reference unit. Callers divide by it, so a missing canvas or a scale of zero
// gives 1.
float PictureGallery::ScreenScale() const {
    const engine::Canvas* canvas =
        wall ? wall->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

vec2 PictureGallery::CanvasSize() const {
    const float s = ScreenScale();
    return {static_cast<float>(engine::Screen::Width()) / s,
            static_cast<float>(engine::Screen::Height()) / s};
}

// Rounds up, so that a decoded picture is not a fraction of a pixel short of its box: 421 units at
// a scale of 0.75 are 315.75 pixels and become 316. The minimum of 1 keeps the loader from being
// asked for an empty picture.
glm::ivec2 PictureGallery::PixelsOf(vec2 referenceSize) const {
    const float s = ScreenScale();
    return {std::max(1, static_cast<int>(std::ceil(referenceSize.x * s))),
            std::max(1, static_cast<int>(std::ceil(referenceSize.y * s)))};
}

// The room for a large picture between the side arrows, the top bar and the bottom margin, in
// units from the canvas's centre; x and y are the lower left corner. Where the top bar is taller
// than the bottom margin, the box's centre lies below zero by half the difference.
engine::Rect PictureGallery::LargeBox() const {
    const vec2 c = CanvasSize();
    const float w = std::max(200.0f, c.x - 2 * kSideArrows - 40);
    const float h = std::max(200.0f, c.y - kTopBar - kBottom - 20);
    return {-w * 0.5f, (kBottom - kTopBar) * 0.5f - h * 0.5f, w, h};
}

// Rounds up, and an empty album still has one sheet: 13 pictures at 6 a sheet give (13 + 5) / 6 =
// 3, while none give 0, raised to 1. Callers can therefore divide by the result and clamp to
// Sheets() - 1.
int PictureGallery::Sheets() const {
    const int per = std::max(1, PerSheet());
    return std::max(1, (static_cast<int>(pictures.size()) + per - 1) / per);
}

// Known only from a loaded thumbnail, so it is false while the picture is not in the cache.
bool PictureGallery::Animated(int index) const {
    auto it = thumbs.find(index);
    return it != thumbs.end() && it->second.animated;
}

// Sizes the picture to its texture's own pixels and shifts it so that its edges fall on whole
// screen pixels. It measures where the holder is at this moment, so call it only when the holder
// has stopped moving.
void PictureGallery::PlaceExactly(engine::RawImage* picture, engine::RectTransform* holder) {
    if (!picture || !holder || !picture->texture) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(picture->transform());
    if (!rect) return;
    const float s = ScreenScale();
    const vec2 px{static_cast<float>(picture->texture->Width()),
                  static_cast<float>(picture->texture->Height())};
    const glm::vec3 centre = holder->WorldPointOf({0.5f, 0.5f});  // screen pixels
    // With the centre at 100.2 and a width of 40 the left edge would be at 80.2; it is rounded to
    // 80, and the picture ends up 0.2 pixels left of the holder's centre. Odd widths work too,
    // since the edge is rounded and not the centre.
    const vec2 lowerLeft = glm::round(vec2(centre) - px * 0.5f);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(px / s);
    rect->SetAnchoredPosition((lowerLeft + px * 0.5f - vec2(centre)) / s);
    picture->preserveAspect = false;
    // Texel for pixel: a point read is the texel itself, without a blend of neighbours.
    picture->texture->filterMode = engine::FilterMode::Point;
}

// The list and the loader have to exist before Layout at the end, which fills the cells from the
// one and queues requests with the other.
void PictureGallery::Start() {
    pictures = engine::Gallery::ListAlbum(album);
    engine::Report::Publish("galleryPictures", static_cast<double>(pictures.size()));
    loader = std::make_unique<engine::PictureLoader>(kLoadsAtOnce);
    if (wall) {
        if (!wall->GetComponent<engine::CanvasGroup>())
            wall->gameObject()->AddComponent<engine::CanvasGroup>();
        // The swipe area is on the wall's parent, which stays still while the wall itself moves
        // under the finger.
        if (auto* area = wall->Parent() ? wall->Parent()->GetComponent<SwipeArea>() : nullptr) {
            area->onBegin = [this] { dragging = true; };
            area->onDrag = [this](vec2 d) { Follow(d); };
            area->onEnd = [this](vec2 d) { Release(d); };
        }
    }
    if (large) {
        if (auto* area = large->GetComponent<SwipeArea>()) {
            area->onBegin = [this] { dragging = true; };
            area->onDrag = [this](vec2 d) { Follow(d); };
            area->onEnd = [this](vec2 d) { Release(d); };
        }
        large->gameObject()->SetActive(false);
    }
    // Registered with this as the owner, so that OnDestroy can take the handlers off buttons that
    // may outlive the gallery.
    if (previous) previous->onClick.Add([this] { Previous(); }, this);
    if (next) next->onClick.Add([this] { Next(); }, this);
    if (emptyNotice) emptyNotice->SetActive(pictures.empty());
    Layout();
}

void PictureGallery::OnDestroy() {
    if (previous) previous->onClick.RemoveOwner(this);
    if (next) next->onClick.RemoveOwner(this);
    loader.reset();  // the pictures still being decoded are thrown away, not waited for
}

// Runs at the start and whenever the window's size changes. The number of cells depends on the
// size, so the cells are built anew, then filled, and the loads are asked for again at the new
// pixel size; thumbnails already in the cache are kept as they are.
void PictureGallery::Layout() {
    laidOutFor = {engine::Screen::Width(), engine::Screen::Height()};
    const vec2 c = CanvasSize();
    const vec2 gap = kStep - (kCell + vec2(16, 16));
    // A row of n cells needs n steps less one gap, hence the gap added before dividing. With a
    // step of 400, a gap of 40 and 1170 units free, (1170 + 40) / 400 gives 3 columns, which take
    // 1160; without the gap it would give 2.
    columns = std::clamp(static_cast<int>((c.x - 2 * kSideArrows + gap.x) / kStep.x), 1, 8);
    rows = std::clamp(static_cast<int>((c.y - kTopBar - kBottom + gap.y) / kStep.y), 1, 8);
    if (wall) wall->SetSizeDelta(c);
    if (large) large->SetSizeDelta(c);
    // The first picture of the sheet shown stays in view.
    const int first = sheet * std::max(1, PerSheet());
    sheet = std::min(first / std::max(1, PerSheet()), Sheets() - 1);
    BuildCells();
    FillCells();
    RequestAround();
    UpdateControls();
    if (LargeOpen() && largeFrame) {
        ShowLarge(largeIndex, 0);
        zoom.Kill(true);
    }
}

// Makes the empty cells of one sheet. They are reused for every sheet until the next Layout;
// FillCells decides which picture each one stands for.
void PictureGallery::BuildCells() {
    for (Cell& cell : cells)
        if (cell.rect) engine::Destroy(cell.rect->gameObject());
    cells.clear();
    if (!wall) return;
    const int count = PerSheet();
    const float centreY = (kBottom - kTopBar) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        // Centres the grid: 4 columns lie at -1.5, -0.5, 0.5 and 1.5 steps. Row 0 is the top one,
        // as y grows upwards.
        const vec2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * kStep.x,
                      centreY + ((rows - 1) * 0.5f - static_cast<float>(row)) * kStep.y};
        Cell cell;
        engine::RectTransform* rect =
            engine::CreateUIObject("Thumb" + std::to_string(i), wall.Get());
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(kCell + vec2(16, 16));
        rect->SetAnchoredPosition(at);
        auto* frame = rect->gameObject()->AddComponent<engine::UIImage>();
        frame->color = kFrame;
        engine::RectTransform* cardRect = engine::CreateUIObject("Card", rect);
        cardRect->SetSizeDelta(kCell);
        auto* card = cardRect->gameObject()->AddComponent<engine::UIImage>();
        card->color = kCard;
        // The card, the picture and the badge let presses through to the frame, whose object
        // carries the Button.
        card->raycastTarget = false;
        engine::RectTransform* pictureRect = engine::CreateUIObject("Picture", rect);
        pictureRect->SetSizeDelta(kCell);
        auto* picture = pictureRect->gameObject()->AddComponent<engine::RawImage>();
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        engine::RectTransform* badgeRect = engine::CreateUIObject("Badge", rect);
        badgeRect->SetAnchors({1, 0}, {1, 0});
        badgeRect->SetSizeDelta({90, 90});
        badgeRect->SetAnchoredPosition({-56, 56});
        auto* badge = badgeRect->gameObject()->AddComponent<engine::UIImage>();
        badge->sprite = playBadge;
        badge->preserveAspect = true;
        badge->raycastTarget = false;
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::None;
        rect->gameObject()->AddComponent<PressFeedback>()->soundName = "KeyTap";
        const int slot = i;
        // The handler keeps the slot and looks up the picture when pressed, because turning a
        // sheet changes cell.index without rebuilding the buttons. An unused slot has index -1 and
        // opens nothing.
        button->onClick.Add([this, slot] {
            if (slot < static_cast<int>(cells.size()) && cells[slot].index >= 0)
                Open(cells[slot].index);
        });
        cell.rect = rect;
        cell.card = card;
        cell.picture = picture;
        cell.badge = badge;
        cell.button = button;
        cells.push_back(cell);
    }
}

// Assigns the current sheet's pictures to the cells and returns each to its loading state. Even
// cached thumbnails go through this: Update finds them in thumbs on its next pass and fades them
// in. Cells past the end of the album are switched off.
void PictureGallery::FillCells() {
    const int first = sheet * PerSheet();
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const int index = first + static_cast<int>(i);
        const bool used = index < static_cast<int>(pictures.size());
        cell.index = used ? index : -1;
        cell.rect->gameObject()->SetActive(used);
        cell.shown = false;
        cell.exact = false;
        if (auto* r = dynamic_cast<engine::RectTransform*>(cell.picture->transform())) {
            // Undoes the size and offset that PlaceExactly gave for the previous picture.
            r->SetSizeDelta(kCell);
            r->SetAnchoredPosition({0, 0});
        }
        cell.picture->preserveAspect = true;
        cell.picture->texture.reset();
        cell.picture->color.a = 0;
        cell.badge->gameObject()->SetActive(false);
        cell.card->color = kCard;
    }
}

// Replaces the loader's queue with what matters around the current sheet, so call it after sheet
// or largeIndex has changed. Pictures in the cache are skipped, including those found broken,
// which are not tried again while their entry remains.
void PictureGallery::RequestAround() {
    if (!loader) return;
    loader->CancelAll();
    const glm::ivec2 px = PixelsOf(kCell);
    const int per = PerSheet();
    // The sheet on screen, the next, the previous, then one further each way.
    const int order[] = {0, 1, -1, 2, -2};
    for (int k = 0; k < 5; ++k) {
        const int s = sheet + order[k];
        if (s < 0 || s >= Sheets()) continue;
        for (int i = 0; i < per; ++i) {
            const int index = s * per + i;
            if (index >= static_cast<int>(pictures.size())) break;
            if (thumbs.count(index)) continue;
            // Each sheet has a band of ten priorities, falling along the sheet. With 12 a sheet
            // the one on screen runs from 50 to 50 - 110 / 12 = 41, the next from 40 to 31, and
            // the last band ends at 1. The bands cannot overlap, since i * 10 / per stays below
            // 10.
            loader->Request(index, pictures[index].path, px.x, px.y,
                            kSheetPriority - 10 * k - (i * 10) / std::max(1, per));
        }
    }
    // CancelAll above also dropped any waiting request for the large picture, so it is asked for
    // again.
    RequestLarge();
}

// Does nothing when the sharp texture in hand is already that of the open picture.
void PictureGallery::RequestLarge() {
    if (!loader || !LargeOpen() || largeTextureIndex == largeIndex) return;
    const engine::Rect box = LargeBox();
    const glm::ivec2 px = PixelsOf({box.width, box.height});
    loader->Request(kLargeId + largeIndex, pictures[largeIndex].path, px.x, px.y, kLargePriority);
}

void PictureGallery::TakeResults() {
    if (!loader) return;
    // A handful a frame: each is a texture to make and a picture to show.
    for (engine::PictureLoader::Result& r : loader->Poll(6)) {
        if (r.id >= kLargeId) {
            const int index = r.id - kLargeId;
            // A large picture that arrives after the view moved on or closed is dropped. One that
            // could not be decoded is dropped too, and the thumbnail stays on show.
            if (index != largeIndex || !r.image) continue;
            largeTexture = std::make_shared<engine::Texture>(std::move(*r.image));
            largeTextureIndex = index;
            if (largePicture) largePicture->texture = largeTexture;
            continue;
        }
        Thumb thumb;
        thumb.animated = r.animated;
        if (r.image) {
            thumb.texture = std::make_shared<engine::Texture>(std::move(*r.image));
        } else {
            // A failed picture gets a cache entry as well; without it the cell would go on
            // breathing as if still loading, and the file would be requested at every turn.
            thumb.broken = true;
            engine::Log::Warning("Gallery: cannot show " +
                                 (r.id < static_cast<int>(pictures.size())
                                      ? pictures[r.id].path.filename().string()
                                      : std::string("a picture")) +
                                 " (" + r.whyNot + ")");
        }
        thumbs[r.id] = std::move(thumb);
        thumbOrder.push_back(r.id);
    }
    KeepCache();
}

// Trims the cache to kSheetsKept sheets, going by the order in which the thumbnails arrived, not
// by when they were last seen.
void PictureGallery::KeepCache() {
    const size_t keep = static_cast<size_t>(kSheetsKept * std::max(1, PerSheet()));
    const int per = PerSheet();
    // Limits the loop to one pass over the queue. Entries near the current sheet go to the back
    // instead of being erased, so when all that is left is near, the loop would otherwise never
    // end.
    size_t guard = thumbOrder.size();
    while (thumbs.size() > keep && guard-- > 0) {
        const int oldest = thumbOrder.front();
        thumbOrder.pop_front();
        // Never the sheets in view and next to it.
        if (std::abs(oldest / per - sheet) <= 1) {
            thumbOrder.push_back(oldest);
            continue;
        }
        thumbs.erase(oldest);
    }
}

void PictureGallery::Update() {
    if (engine::Screen::Width() != laidOutFor.x || engine::Screen::Height() != laidOutFor.y)
        Layout();
    clock += engine::Time::unscaledDeltaTime();
    TakeResults();
    // The cells: a thumbnail that has come fades in; one still loading breathes.
    const float breath = 0.5f + 0.5f * std::sin(clock * 3.0f);
    for (Cell& cell : cells) {
        if (cell.index < 0) continue;
        auto it = thumbs.find(cell.index);
        if (it == thumbs.end()) {
            cell.card->color = Color::Lerp(kCard, kCardBreath, breath);
            continue;
        }
        // First frame in which this cell's thumbnail is available: the texture is attached once
        // and the fade begins at zero. FillCells clears the flag when the cell gets another
        // picture.
        if (!cell.shown) {
            cell.shown = true;
            cell.fade = 0;
            cell.card->color = kCard;
            cell.picture->texture = it->second.texture;
            if (it->second.broken && brokenPicture) {
                cell.picture->texture = brokenPicture->texture;
            }
            cell.badge->gameObject()->SetActive(it->second.animated && playBadge);
        }
        if (cell.fade < 1) {
            cell.fade = std::min(1.0f, cell.fade + engine::Time::unscaledDeltaTime() / 0.25f);
            cell.picture->color.a = cell.fade;
        }
        // Once the wall rests, texel for pixel.
        if (!cell.exact && !dragging && !slide.IsActive() && !it->second.broken) {
            PlaceExactly(cell.picture.Get(), cell.rect.Get());
            cell.exact = true;
        }
    }
    // Reported only when the number changes, not every frame.
    if (const int shown = CellsShowingPictures(); shown != publishedShown) {
        publishedShown = shown;
        engine::Report::Publish("galleryThumbnailsShown", static_cast<double>(shown));
    }
    // The view may have been opened before its thumbnail was loaded; the thumbnail then fills in
    // as soon as it comes, until the sharp picture replaces it.
    if (LargeOpen() && largePicture && !largePicture->texture) {
        auto it = thumbs.find(largeIndex);
        if (it != thumbs.end() && it->second.texture) largePicture->texture = it->second.texture;
    }
    // The sharp picture, once the view rests: texel for pixel when it was shrunk to the box
    // (a picture smaller than the box is drawn larger, as the box fits it).
    if (LargeOpen() && !largeExact && largeTexture && largeTextureIndex == largeIndex &&
        largePicture && largeFrame && !dragging && !slide.IsActive() && !zoom.IsActive()) {
        largePicture->texture = largeTexture;
        largeExact = true;
        const glm::ivec2 box = PixelsOf({LargeBox().width, LargeBox().height});
        // One side reaching the box is enough, with a pixel allowed for rounding. In a box of 1600
        // by 900 a picture of 1200 by 900 passes by its height; one of 800 by 600 fails and stays
        // stretched in its frame.
        const bool fitsBox =
            largeTexture->Width() >= box.x - 1 || largeTexture->Height() >= box.y - 1;
        if (fitsBox) {
            const float s = ScreenScale();
            // The 24 units are the frame's border, 12 on each side, the same as ShowLarge leaves
            // around the picture.
            largeFrame->SetSizeDelta(vec2(largeTexture->Width(), largeTexture->Height()) / s +
                                     vec2(24, 24));
            PlaceExactly(largePicture.Get(), largeFrame.Get());
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) Previous();
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) Next();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Home();
}

// Null both for a picture not in the cache and for one that could not be decoded.
std::shared_ptr<engine::Texture> PictureGallery::ThumbnailOf(int picture) const {
    auto it = thumbs.find(picture);
    return it == thumbs.end() ? nullptr : it->second.texture;
}

// Null until the sharp texture of the open picture itself has arrived, even while its thumbnail
// stands in.
std::shared_ptr<engine::Texture> PictureGallery::LargeTexture() const {
    return largeTextureIndex == largeIndex ? largeTexture : nullptr;
}

int PictureGallery::CellsShowingPictures() const {
    int n = 0;
    for (const Cell& c : cells)
        if (c.index >= 0 && c.shown && c.picture->texture) ++n;
    return n;
}

// A broken picture counts as shown here, and an empty album gives true. CellsShowingPictures
// differs: it also needs a texture in the cell.
bool PictureGallery::AllThumbnailsOfSheetShown() const {
    for (const Cell& c : cells)
        if (c.index >= 0 && !c.shown) return false;
    return true;
}

bool PictureGallery::LoaderIdle() const {
    return !loader || loader->Idle();
}

// The arrows mean the previous and next picture while one is open large, and the previous and next
// sheet otherwise, so this has to run after each change of sheet, of largeIndex or of the number
// of sheets.
void PictureGallery::UpdateControls() {
    const bool hasPrevious = LargeOpen() ? largeIndex > 0 : sheet > 0;
    const bool hasNext =
        LargeOpen() ? largeIndex + 1 < static_cast<int>(pictures.size()) : sheet + 1 < Sheets();
    for (auto [button, on] : {std::pair{previous.Get(), hasPrevious}, {next.Get(), hasNext}}) {
        if (!button) continue;
        button->interactable = on;
        if (auto* image = button->GetComponent<engine::UIImage>()) image->color.a = on ? 1 : 0;
    }
    if (progressTrack && progressFill) {
        const bool show = !LargeOpen() && Sheets() > 1;
        progressTrack->gameObject()->SetActive(show);
        const float width = progressTrack->sizeDelta().x;
        const float part = static_cast<float>(sheet + 1) / static_cast<float>(Sheets());
        // The fill is never shorter than the track is high. On a track of 400 by 20, sheet 3 of 8
        // gives 150; the first of 40 would give 10 and is raised to 20.
        progressFill->SetSizeDelta(
            {std::max(progressTrack->sizeDelta().y, width * part), progressTrack->sizeDelta().y});
    }
}

engine::RectTransform* PictureGallery::Moving() const {
    return LargeOpen() ? largeFrame.Get() : wall.Get();
}

// Puts the wall or the large frame under the finger. A running slide is stopped first, as it would
// go on writing the same position.
void PictureGallery::Follow(vec2 screenDelta) {
    engine::RectTransform* moving = Moving();
    if (!moving) return;
    slide.Kill();
    float dx = screenDelta.x / ScreenScale();
    // Dragging left (dx below zero) pulls in what comes next, dragging right what came before.
    const bool hasThere = dx < 0
                              ? (LargeOpen() ? largeIndex + 1 < Pictures() : sheet + 1 < Sheets())
                              : (LargeOpen() ? largeIndex > 0 : sheet > 0);
    if (!hasThere) dx *= 0.3f;  // the end of the wall gives a little, then holds
    const float y = LargeOpen() ? LargeBox().y + LargeBox().height * 0.5f : 0.0f;
    moving->SetAnchoredPosition({dx, y});
}

// Ends a drag with a turn or with a slide back to rest. The dragging flag is cleared first, since
// Update holds back exact placement as long as it is set.
void PictureGallery::Release(vec2 screenDelta) {
    dragging = false;
    const float dx = screenDelta.x / ScreenScale();
    const float dy = screenDelta.y / ScreenScale();
    // The shortest swipe that turns, in reference units. The second term is about 53 screen
    // pixels: at a scale of 1 the 110 wins, at 0.4 it becomes about 133 and takes over, so a swipe
    // does not get too short on a small canvas.
    const float enough = std::max(110.0f, 9.0f * 150.0f / 25.4f / ScreenScale());
    // A mostly vertical movement does not turn, however long it is.
    if (std::abs(dx) > enough && std::abs(dx) > std::abs(dy)) {
        if (dx < 0 && (LargeOpen() ? largeIndex + 1 < Pictures() : sheet + 1 < Sheets())) {
            Next();
            return;
        }
        if (dx > 0 && (LargeOpen() ? largeIndex > 0 : sheet > 0)) {
            Previous();
            return;
        }
    }
    // Back to rest.
    if (engine::RectTransform* moving = Moving()) {
        const float y = LargeOpen() ? LargeBox().y + LargeBox().height * 0.5f : 0.0f;
        slide = engine::DOAnchorPos(moving, {0, y}, kTurnTime)
                    .SetEase(engine::Ease::OutQuad)
                    .SetUpdate(true);
    }
}

// Shared by the arrow button, the left key and a swipe to the right; at the first picture or sheet
// it does nothing, without a sound.
void PictureGallery::Previous() {
    if (LargeOpen()) {
        if (largeIndex > 0) ShowLarge(largeIndex - 1, -1);
        return;
    }
    if (sheet > 0) Turn(-1);
}

void PictureGallery::Next() {
    if (LargeOpen()) {
        if (largeIndex + 1 < Pictures()) ShowLarge(largeIndex + 1, 1);
        return;
    }
    if (sheet + 1 < Sheets()) Turn(1);
}

// The sheet number changes first, because filling, requesting and the controls all read it. Only
// then is the wall moved, already holding the new pictures.
void PictureGallery::Turn(int direction) {
    PlaySound("PageTurn");
    sheet = std::clamp(sheet + direction, 0, Sheets() - 1);
    FillCells();
    RequestAround();
    UpdateControls();
    if (!wall) return;
    // The new sheet comes in from the side it was turned to.
    slide.Kill();
    // A fade left from a quick earlier turn would otherwise compete with the new one for the
    // group's alpha.
    fade.Kill();
    // Turning forward (1) starts the wall 0.3 of the canvas's width to the right and slides it
    // left to its place; turning back mirrors this.
    wall->SetAnchoredPosition({direction * CanvasSize().x * 0.3f, 0});
    slide = engine::DOAnchorPos(wall.Get(), {0, 0}, kTurnTime)
                .SetEase(engine::Ease::OutQuad)
                .SetUpdate(true);
    if (auto* group = wall->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0.2f;
        fade = engine::DOFade(group, 1.0f, kTurnTime).SetUpdate(true);
    }
    engine::Report::Publish("gallerySheet", static_cast<double>(sheet));
}

void PictureGallery::Open(int picture) {
    if (picture < 0 || picture >= Pictures() || !large) return;
    // The picture grows out of its frame.
    vec2 from{0, 0}, fromSize = kCell;
    for (const Cell& cell : cells)
        if (cell.index == picture) {
            // The wall's own offset is added because it may still be sliding when the cell is
            // pressed. A picture with no cell on this sheet grows from the centre instead.
            from = cell.rect->anchoredPosition() + wall->anchoredPosition();
            fromSize = cell.rect->sizeDelta();
        }
    largeIndex = picture;
    large->gameObject()->SetActive(true);
    ShowLarge(picture, 0);
    if (largeFrame) {
        // ShowLarge has just put the frame at its final place and size; these are read as the
        // tween's targets before the frame is set back to the cell.
        const vec2 toPos = largeFrame->anchoredPosition(), toSize = largeFrame->sizeDelta();
        largeFrame->SetAnchoredPosition(from);
        largeFrame->SetSizeDelta(fromSize);
        zoom.Kill();
        zoom = engine::DOAnchorPos(largeFrame.Get(), toPos, kZoomTime)
                   .SetEase(engine::Ease::OutQuad)
                   .SetUpdate(true);
        engine::DOSizeDelta(largeFrame.Get(), toSize, kZoomTime)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    if (largeGroup) {
        largeGroup->alpha = 0;
        engine::DOFade(largeGroup.Get(), 1.0f, kZoomTime * 0.6f).SetUpdate(true);
    }
    engine::Report::Publish("galleryOpened", static_cast<double>(picture));
}

// Switches the large view to a picture. A direction of 1 or -1 plays the page sound and slides it
// in from that side; 0 places it at once and silently, as Open and Layout need.
void PictureGallery::ShowLarge(int index, int direction) {
    if (direction != 0) PlaySound("PageTurn");
    largeIndex = index;
    // The wall follows, so home comes back to the sheet of this picture.
    const int per = std::max(1, PerSheet());
    if (index / per != sheet) {
        sheet = index / per;
        FillCells();
    }
    // Makes Update place the picture exactly again once it rests, even if the sharp texture is
    // already here.
    largeExact = false;
    if (largePicture) {
        largePicture->texture =
            largeTextureIndex == index ? largeTexture : ThumbnailOf(index);  // sharp one to come
        if (auto* r = dynamic_cast<engine::RectTransform*>(largePicture->transform())) {
            // Stretches the picture over its frame less the border, since PlaceExactly may have
            // left it with centred anchors and a fixed size.
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({-24, -24});
            r->SetAnchoredPosition({0, 0});
        }
        largePicture->preserveAspect = true;
    }
    if (largeBadge) largeBadge->gameObject()->SetActive(Animated(index) && playBadge);
    RequestAround();
    UpdateControls();
    if (!largeFrame) return;
    // The frame takes the picture's shape, as large as the box allows.
    const engine::Rect box = LargeBox();
    // The shape of a cell stands in while no texture is there to measure.
    float aspect = kCell.x / kCell.y;
    if (auto t = largePicture ? largePicture->texture : nullptr; t && t->Height() > 0)
        aspect = static_cast<float>(t->Width()) / static_cast<float>(t->Height());
    // Tries the full width first, then the full height. For a 4:3 picture in a box of 1600 by 900
    // the width would need a height of 1200, so it becomes 1200 by 900, and the frame 1224 by 924.
    vec2 size{box.width, box.width / aspect};
    if (size.y > box.height) size = {box.height * aspect, box.height};
    largeFrame->SetSizeDelta(size + vec2(24, 24));
    const float y = box.y + box.height * 0.5f;
    slide.Kill();
    if (direction == 0) {
        largeFrame->SetAnchoredPosition({0, y});
        return;
    }
    largeFrame->SetAnchoredPosition({direction * CanvasSize().x * 0.3f, y});
    slide = engine::DOAnchorPos(largeFrame.Get(), {0, y}, kTurnTime)
                .SetEase(engine::Ease::OutQuad)
                .SetUpdate(true);
}

void PictureGallery::CloseLarge() {
    if (!LargeOpen()) return;
    const int closing = largeIndex;
    // Cleared before the animation, so the controls switch to the wall at once and a large picture
    // still being decoded is dropped when it comes.
    largeIndex = -1;
    largeTexture.reset();
    largeTextureIndex = -1;
    UpdateControls();
    if (!large) return;
    // Back into its frame on the wall.
    vec2 to{0, 0}, toSize = kCell;
    for (const Cell& cell : cells)
        if (cell.index == closing) {
            to = cell.rect->anchoredPosition();
            toSize = cell.rect->sizeDelta();
        }
    engine::Ref<engine::GameObject> view(large->gameObject());
    slide.Kill();
    zoom.Kill();
    if (largeFrame) {
        zoom = engine::DOAnchorPos(largeFrame.Get(), to, kZoomTime)
                   .SetEase(engine::Ease::OutQuad)
                   .SetUpdate(true);
        engine::DOSizeDelta(largeFrame.Get(), toSize, kZoomTime)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    if (largeGroup)
        engine::DOFade(largeGroup.Get(), 0.0f, kZoomTime).SetUpdate(true).OnComplete([view, this] {
            // If another picture was opened during the fade, the view is in use again and has to
            // stay on.
            if (view && !LargeOpen()) view->SetActive(false);
        });
    else
        large->gameObject()->SetActive(false);
}

// Goes back one step at a time: from a large picture to the wall, and from the wall to homeScene.
// Escape takes the same path.
void PictureGallery::Home() {
    if (LargeOpen()) {
        CloseLarge();
        return;
    }
    engine::SceneManager::LoadScene(homeScene);
}

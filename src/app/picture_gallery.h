#pragma once
// "My pictures": the album's pictures as a wall of framed thumbnails, newest first, a sheet at
// a time, and one picture at a time as large as the screen allows.
//
// The album folder is read each time the screen opens, so pictures added or removed outside
// the app show. Thumbnails are read, decoded and shrunk to their frame's pixel size on worker
// workers (PictureLoader), the sheet on screen first, then its neighbours; the main thread only
// takes the finished images, so the screen pages through hundreds of pictures without a stall.
// A thumbnail not decoded yet is a softly breathing card; a file that cannot be read shows a
// torn picture. At most a few sheets of thumbnails are kept.
//
// A sheet (or, in the large view, a picture) changes by the arrow buttons at the sides, a
// sideways swipe that follows the finger, or the arrow keys; a tap on a thumbnail opens it
// large (it grows out of its frame), home (or Escape) goes back: from the large view to the
// wall, from the wall to the page picker. Nothing is deleted here.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/rect.h"
#include "engine/services/gallery.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class PictureLoader;
class RawImage;
class RectTransform;
class Sprite;
class Texture;
class UIImage;
}  // namespace engine

// Drags across a rectangle, for swipes: the owner follows the finger and decides at the lift.
class SwipeArea : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    std::function<void()> onBegin;
    std::function<void(glm::vec2 screenDelta)> onDrag;
    std::function<void(glm::vec2 screenDelta)> onEnd;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

  private:
    glm::vec2 start{0.0f};
};

class PictureGallery : public engine::Component {
  public:
    // Reference units of the 1920 x 1080 layout.
    static constexpr glm::vec2 kCell{352, 264}, kStep{390, 300};
    static constexpr float kTopBar = 150, kBottom = 40, kSideArrows = 150;
    static constexpr float kTurnTime = 0.28f, kZoomTime = 0.3f;
    static constexpr int kSheetsKept = 5;   // thumbnails of this many sheets stay decoded
    static constexpr int kLoadsAtOnce = 2;  // pictures decoded at once on the workers

    std::string album;
    // Built by the scene: the wall's parent (a swipe area over the whole screen), the large
    // view (its own swipe area, hidden until a picture opens) and the controls.
    engine::Ref<engine::RectTransform> wall;
    engine::Ref<engine::RectTransform> large;
    engine::Ref<engine::CanvasGroup> largeGroup;
    engine::Ref<engine::RectTransform> largeFrame;
    engine::Ref<engine::RawImage> largePicture;
    engine::Ref<engine::UIImage> largeBadge;
    engine::Ref<engine::Button> previous, next;
    engine::Ref<engine::RectTransform> progressTrack, progressFill;
    engine::Ref<engine::GameObject> emptyNotice;
    // Art for the cells (the scene's pictures): the play badge of an animation, the torn
    // picture of a file that cannot be read.
    std::shared_ptr<engine::Sprite> playBadge, brokenPicture;
    // Where home goes from the wall.
    std::string homeScene = "PagePicker";

    PictureGallery();
    ~PictureGallery() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The controls (buttons, keys and swipes call these).
    void Previous();
    void Next();
    void Home();
    void Open(int picture);

    // For the screen's tests.
    int Pictures() const { return static_cast<int>(pictures.size()); }
    int Sheet() const { return sheet; }
    int Sheets() const;
    int PerSheet() const { return columns * rows; }
    bool LargeOpen() const { return largeIndex >= 0; }
    int LargeIndex() const { return largeIndex; }
    const std::filesystem::path& PicturePath(int index) const { return pictures[index].path; }
    // The thumbnail (or large picture) on screen now; null while it is loading.
    std::shared_ptr<engine::Texture> ThumbnailOf(int picture) const;
    std::shared_ptr<engine::Texture> LargeTexture() const;
    int CellsShowingPictures() const;
    bool AllThumbnailsOfSheetShown() const;
    bool LoaderIdle() const;

  private:
    struct Cell {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::UIImage> card;
        engine::Ref<engine::RawImage> picture;
        engine::Ref<engine::UIImage> badge;
        engine::Ref<engine::Button> button;
        int index = -1;      // picture shown, -1: none
        bool shown = false;  // its thumbnail is on
        bool exact = false;  // placed texel for pixel
        float fade = 1;      // of the thumbnail, after it arrives
    };
    struct Thumb {
        std::shared_ptr<engine::Texture> texture;
        bool broken = false;
        bool animated = false;
    };

    void Layout();
    void BuildCells();
    void ShowSheet(int newSheet, int direction);
    void FillCells();
    void RequestAround();
    void TakeResults();
    void KeepCache();
    void UpdateControls();
    void Turn(int direction);
    void ShowLarge(int index, int direction);
    void CloseLarge();
    void RequestLarge();
    void Follow(glm::vec2 screenDelta);
    void Release(glm::vec2 screenDelta);
    engine::RectTransform* Moving() const;
    float ScreenScale() const;
    glm::vec2 CanvasSize() const;
    glm::ivec2 PixelsOf(glm::vec2 referenceSize) const;
    engine::Rect LargeBox() const;
    bool Animated(int index) const;
    // Sizes and places a picture inside its holder so that each texel lands on one screen
    // pixel: drawn as a row copy, not sampled.
    void PlaceExactly(engine::RawImage* picture, engine::RectTransform* holder);

    std::vector<engine::Gallery::Picture> pictures;
    std::unique_ptr<engine::PictureLoader> loader;
    std::unordered_map<int, Thumb> thumbs;
    std::deque<int> thumbOrder;  // oldest arrival first
    std::vector<Cell> cells;
    int columns = 4, rows = 3;
    int sheet = 0;
    int largeIndex = -1;
    std::shared_ptr<engine::Texture> largeTexture;
    int largeTextureIndex = -1;
    bool largeExact = false;
    int publishedShown = -1;
    glm::ivec2 laidOutFor{0, 0};
    float clock = 0;
    bool dragging = false;
    engine::TweenHandle slide, zoom, fade;
};

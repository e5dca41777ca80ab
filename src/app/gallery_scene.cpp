/*
 * Builds the whole picture gallery screen in code: the audio, event system, camera and overlay
 * canvas first, then the wall, the notice for an empty album, the large view, the progress bar and
 * the buttons. The widgets are made bare, and PictureGallery comes after them because it is given
 * pointers to them. The home button is last, as its click handler needs that component. Nothing
 * here reads the album; only its name is passed on.
 */
#include "app/gallery_scene.h"

#include <string>

#include "app/page_picker_scene.h"
#include "app/picture_gallery.h"
#include "app/scene_kit.h"
#include "coloringbook/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/press_feedback.h"

using engine::Color;
using glm::vec2;

namespace {

// The smallest control, home (the canvas keeps it 9 mm at least).
constexpr float kGalleryPressSize = 130;
// The text colour of the notice; the progress track repeats the same red, green and blue at a low
// alpha.
const Color kPlum{0.29f, 0.21f, 0.34f, 1.0f};

// A rect that follows its parent's size: the anchors sit on opposite corners, so the size delta is
// a difference from the parent and zero means equally large.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The handler is taken by value and moved on, so a lambda with captures is not copied again on its
// way to the button.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent,
                            const std::string& art, vec2 anchor, vec2 position, float size,
                            std::function<void()> onClick) {
    return scenekit::MakePictureButton(name, parent, art, anchor, position, size,
                                       std::move(onClick));
}

}  // namespace

// Expects a scene that does not hold these objects yet: each call creates a full new set.
void BuildGalleryScene(engine::Scene& scene) {
    scenekit::MakeAudio(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    scenekit::MakeCamera(scene, "GalleryCamera", {0, 0, -10}, kPagePickerBackground);
    // The press size given to the canvas stands for the smallest control on it. The arrows are
    // also 130, so making any button smaller means lowering kGalleryPressSize too.
    engine::Canvas* overlay =
        scenekit::MakeOverlayCanvas(scene, "GalleryUI", 10, kGalleryPressSize);
    engine::Transform* root = overlay->transform();

    // The wall: a swipe anywhere on the screen turns its sheets.
    engine::RectTransform* wallArea = Stretched("WallArea", root);
    // A fully clear image draws nothing but gives the area a surface that touches can hit, which
    // the swipe needs between and around the pictures.
    auto* catcher = wallArea->gameObject()->AddComponent<engine::UIImage>();
    catcher->color = Color::Clear();
    wallArea->gameObject()->AddComponent<SwipeArea>();
    // Starts without children; it is only handed to the gallery component below.
    engine::RectTransform* wall = engine::CreateUIObject("Wall", wallArea);

    // Nothing saved yet: an empty frame and the camera that fills it.
    engine::RectTransform* empty =
        scenekit::MakeRect("EmptyAlbum", root, {0.5f, 0.5f}, {0, -30}, {900, 500});
    // Frame, camera and text share one parent, so a single object stands for the whole notice. In
    // its 900 by 500 box the frame spans -155 to 235 in height and the text -230 to -170, which
    // leaves 15 units between them.
    scenekit::MakeImage("EmptyFrame", empty, scenekit::UIPicture("art/coloring/Album_Empty.png"),
                        Color::White(), {0.5f, 0.5f}, {0, 40}, {520, 390})
        ->raycastTarget = false;
    scenekit::MakeImage("EmptyCamera", empty,
                        scenekit::UIPicture("art/coloring/Button_Capture.png"), Color::White(),
                        {0.5f, 0.5f}, {0, 40}, {150, 150})
        ->raycastTarget = false;
    scenekit::MakeLabel("EmptyText", empty, "Pictures you keep with the camera live here", 40,
                        {0.5f, 0.5f}, {0, -200}, {900, 60}, kPlum);

    // The title: a golden frame, as on the picker's button.
    scenekit::MakeImage("GalleryTitle", root,
                        scenekit::UIPicture("art/coloring/Button_Gallery.png"), Color::White(),
                        {0.5f, 1}, {0, -14}, {120, 120})
        ->raycastTarget = false;

    // One picture large, over a soft plum veil; hidden until a thumbnail is tapped.
    engine::RectTransform* large = Stretched("LargeView", root);
    auto* veil = large->gameObject()->AddComponent<engine::UIImage>();
    veil->color = Color{0.20f, 0.14f, 0.24f, 0.88f};
    // The large view has its own swipe area, as its veil covers the screen and the wall's area
    // lies behind it.
    large->gameObject()->AddComponent<SwipeArea>();
    auto* largeGroup = large->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* largeFrame = engine::CreateUIObject("LargeFrame", large);
    largeFrame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* frameImage = largeFrame->gameObject()->AddComponent<engine::UIImage>();
    frameImage->color = Color{1.0f, 0.96f, 0.90f, 1.0f};
    // Frame, picture and badge all let touches through, so a tap or swipe that starts on the
    // picture reaches the veil's object.
    frameImage->raycastTarget = false;
    engine::RectTransform* largePictureRect = Stretched("LargePicture", largeFrame);
    // With stretched anchors a negative delta shrinks the rect: a frame of 600 by 400 leaves 576
    // by 376 for the picture, and the frame's cream colour shows as a border.
    largePictureRect->SetSizeDelta({-24, -24});
    auto* largePicture = largePictureRect->gameObject()->AddComponent<engine::RawImage>();
    largePicture->preserveAspect = true;
    largePicture->raycastTarget = false;
    engine::UIImage* largeBadge = scenekit::MakeImage(
        "LargeBadge", largeFrame, scenekit::UIPicture("art/coloring/Badge_Play.png"),
        Color::White(), {1, 0}, {-20, 20}, {110, 110});
    largeBadge->raycastTarget = false;
    // The offset now counts from the badge's own bottom-right corner: 20 units in from the frame's
    // right edge and 20 up, so the 110 wide badge lies between 20 and 130 units from that edge,
    // inside the frame.
    largeBadge->transform()->GetComponent<engine::RectTransform>()->SetPivot({1, 0});

    // How far through the wall: a thin bar at the bottom.
    engine::UIImage* track =
        scenekit::MakeImage("SheetTrack", root, nullptr, Color{0.29f, 0.21f, 0.34f, 0.18f},
                            {0.5f, 0}, {0, 14}, {640, 14});
    track->raycastTarget = false;
    engine::RectTransform* trackRect = track->transform()->GetComponent<engine::RectTransform>();
    // A child of the track, fixed to its left end. It begins as a 14 by 14 square on a track 640
    // wide, and both rects go to the gallery component.
    engine::RectTransform* fill =
        scenekit::MakeRect("SheetFill", trackRect, {0, 0.5f}, {0, 0}, {14, 14});
    auto* fillImage = fill->gameObject()->AddComponent<engine::UIImage>();
    fillImage->color = Color{0.66f, 0.54f, 0.91f, 1.0f};
    fillImage->raycastTarget = false;

    // The arrows get empty handlers here; the gallery receives both buttons instead. Their offsets
    // mirror each other, 10 units in from either edge.
    engine::Button* previous = RoundButton("Previous", root, "art/ui/Button_Previous.png",
                                           {0, 0.5f}, {10, -55}, 130, [] {});
    engine::Button* next =
        RoundButton("Next", root, "art/ui/Button_Next.png", {1, 0.5f}, {-10, -55}, 130, [] {});

    // The fields are set after AddComponent has returned, so code of PictureGallery that runs
    // during the add cannot count on them. A new widget field has to be filled in here as well.
    auto* gallery = scene.CreateGameObject("Gallery")->AddComponent<PictureGallery>();
    gallery->album = Screenshot::kAlbum;
    gallery->wall = wall;
    gallery->large = large;
    gallery->largeGroup = largeGroup;
    gallery->largeFrame = largeFrame;
    gallery->largePicture = largePicture;
    gallery->largeBadge = largeBadge;
    gallery->previous = previous;
    gallery->next = next;
    gallery->progressTrack = trackRect;
    gallery->progressFill = fill;
    gallery->emptyNotice = empty->gameObject();
    gallery->playBadge = scenekit::UIPicture("art/coloring/Badge_Play.png");
    gallery->brokenPicture = scenekit::UIPicture("art/coloring/Picture_Broken.png");
    gallery->homeScene = std::string(kPagePickerSceneName);

    // The button keeps this handler for as long as it lives, so it holds a Ref and tests it before
    // the call instead of keeping a raw pointer to the component.
    engine::Ref<PictureGallery> ref(gallery);
    RoundButton("Home", root, "art/ui/Button_Home.png", {0, 1}, {30, -20}, kGalleryPressSize,
                [ref] {
                    if (ref) ref->Home();
                });
}

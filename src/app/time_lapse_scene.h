#pragma once
// The scene "TimeLapse": a page painted again from its blank sheet, as it was painted, sped up
// evenly to last 10 to 15 seconds (a short painting plays in its own time, but no shorter than
// 10 s). The page picker's play sign opens it; --page NAME --replay plays one and quits. The
// strokes come from the page's journal through the same brushes, seeds and order, so the last
// frame is the saved work bit for bit (published as "replayMatchesSavedWork").
//
// While it plays, the page with its outline is kept at 15 frames a second and encoded on the
// engine's workers into an animated WebP (TimeLapseEncoder); at the end a film button keeps it in
// the album, beside the captures. Home goes back to the picker, the round arrow plays it again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/time_lapse_encoder.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class Scene;
class UIImage;
}  // namespace engine
namespace Tintwork::Canvas::Journal {
class JournalPlayer;
}
namespace Tintwork::Controllers {
class CanvasController;
}
class ColoringBrushes;

inline constexpr int kTimeLapseSceneIndex = 8;
inline constexpr std::string_view kTimeLapseSceneName = "TimeLapse";

void BuildTimeLapseScene(engine::Scene& scene);

// --replay: the time-lapse quits the run once it has played (the run's configuration).
struct TimeLapseStart {
    static bool& QuitWhenPlayed();
};

class TimeLapse : public engine::Component {
  public:
    static constexpr double kShortest = 10, kLongest = 15;  // seconds of playing
    static constexpr double kFrameRate = 15;

    engine::Ref<Tintwork::Controllers::CanvasController> canvas;
    engine::Ref<ColoringBrushes> brushes;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Button> again, keep;
    engine::Ref<engine::RectTransform> progressFill;
    engine::Ref<engine::RectTransform> progressTrack;
    // --replay: quit once the time-lapse has played (and its animation is made).
    bool quitWhenDone = false;

    TimeLapse();
    ~TimeLapse() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Play();
    void Keep();
    void Home();

    bool Playing() const;
    bool Finished() const { return finished; }
    double PlaySeconds() const { return playSeconds; }
    const TimeLapseEncoder* Encoder() const { return encoder.get(); }

  private:
    void Capture(double at);
    void End();
    void ShowButtons(bool show);

    std::unique_ptr<Tintwork::Canvas::Journal::JournalPlayer> player;
    std::unique_ptr<TimeLapseEncoder> encoder;
    bool encoding = false;  // frames go to the encoder on this playing (the first one)
    double t = 0, playSeconds = kShortest, speed = 1, nextFrame = 0;
    int lastFrameMs = -1;
    bool finished = false, kept = false;
    bool playable = false;  // the page has a journal to play (again)
    float sinceEnd = 0;
};

#pragma once
// Timed input for headless runs (--script FILE). One action a line, "TIME ACTION ARGS":
//   TIME        simulated seconds since the start (the action runs in the first frame at
//               or after it); '#' starts a comment; blank lines are fine
//   down ID X Y / move ID X Y / up ID X Y   one finger by id
//   tap X Y                 a finger down for one frame at (X, Y)
//   drag X1 Y1 X2 Y2 S      a finger down at the first point, moved along the line over S
//                           seconds (S > 0) and lifted at the second point
//   press NAME              taps the centre of the active object called NAME (the rest of
//                           the line, so names may hold spaces); when that tap would not
//                           reach it (off screen, covered, missing) the run fails with
//                           "joyburrow: script line N: NAME is not reachable" (exit code 1)
//   key NAME                a key pressed for one frame (Escape, Back, Space, A, 1, ...)
//   screenshot FILE         writes that frame to a PNG
//   quit                    ends the run
// Coordinates are window pixels with (0, 0) at the bottom-left. Lines run in time order
// (lines with equal times in file order).
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace engine {

struct ScriptAction {
    enum class Kind { Down, Move, Up, Tap, Drag, Press, Key, Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::Tap;
    int line = 0;
    int finger = 0;
    glm::vec2 from{0.0f}, to{0.0f};
    double duration = 0;
    std::string text;  // object name or file
    KeyCode key = KeyCode::None;
};

// What a script asks of its run besides input: a screenshot of a frame and the end of the
// run (a quit line, or a press no child could make).
class ScriptRun {
  public:
    virtual void Screenshot(double time, const std::string& path) = 0;
    virtual void Quit(int exitCode) = 0;

  protected:
    ~ScriptRun() = default;
};

class ScriptedInput {
  public:
    // False with `error` = "script line N: <reason>" (or a read failure); nothing is kept then.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::string_view text, std::string& error);

    const std::vector<ScriptAction>& Actions() const { return actions; }

    // Runs the actions due at `now` (simulated seconds) and moves the drags under way;
    // frame step 1, before Input builds the frame. Screenshots and quits go to `run`.
    void Play(double now, ScriptRun& run);
    bool Finished() const { return next >= actions.size() && drags.empty(); }
    // When the next `press` is due (simulated seconds), or infinity when none is left. A bot
    // that plays beside the script lifts its finger before then: while a finger draws on the
    // canvas the buttons take no taps, and the press would fail the run.
    double NextPressTime() const;

  private:
    struct ActiveDrag {
        int finger;
        glm::vec2 from, to;
        double start, duration;
    };
    void Run(const ScriptAction& action, double now, ScriptRun& run);

    std::vector<ScriptAction> actions;
    size_t next = 0;
    std::vector<ActiveDrag> drags;
};

}  // namespace engine

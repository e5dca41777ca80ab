/*
 * Turns script text into a time-sorted list of actions and plays the due ones into Input. Load
 * hands a file's bytes to Parse, which has ParseLine read each line through a LineParser. Play
 * then walks the list with `next`, so no action runs twice, and Run carries out one action:
 * touches and keys go to Input, screenshots and quits to the ScriptRun. A drag outlasts its
 * action, so it waits in `drags`, where Play moves it on until it lifts.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/from_chars.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/object_locator.h"
#include "engine/services/screen.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

// Dropping '\r' lets files with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
    // An empty word means that nothing was left, which callers report as missing. "tap 10 20"
    // gives "tap" and leaves "10 20".
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// The whole word must be a finite number, so "1.5s", "inf" and "nan" fail. The plus sign is taken
// off first because std::from_chars does not accept one.
bool ParseDouble(std::string_view word, double& out) {
    if (word.empty()) return false;
    if (word.front() == '+') word.remove_prefix(1);
    auto [ptr, ec] = FromChars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

// Reads a line's fields from left to right, each call taking its words off the front of `rest`. A
// call that fails sets `error` and returns false, so a chain joined with && stops there and keeps
// the first error. The views point into the caller's text, which must outlive the parser.
struct LineParser {
    std::string_view rest;
    std::string error;

    std::string_view word;  // the last number read

    bool Number(const char* what, double& out) {
        // Also kept in `word`, so that Coordinate can quote the number as it was typed.
        std::string_view w = word = NextWord(rest);
        if (w.empty()) {
            error = std::string("missing ") + what;
            return false;
        }
        if (!ParseDouble(w, out)) {
            error = std::string("bad ") + what + " '" + std::string(w) + "'";
            return false;
        }
        return true;
    }
    // Window pixels; a million is far beyond any screen and keeps every touch, and every point
    // of a drag between two of them, a finite float.
    bool Coordinate(const char* what, double& out) {
        constexpr double kLimit = 1e6;
        if (!Number(what, out)) return false;
        if (std::fabs(out) > kLimit) {
            error = std::string(what) + " '" + std::string(word) +
                    "' is out of range (-1000000 to 1000000)";
            return false;
        }
        return true;
    }
    bool Point(glm::vec2& out) {
        double x = 0, y = 0;
        if (!Coordinate("x", x) || !Coordinate("y", y)) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool Finger(int& out) {
        double id = 0;
        if (!Number("finger id", id)) return false;
        // The range is checked before the cast to int. "3.0" passes as finger 3, while "2.5" and
        // "-1" fail.
        if (id < 0 || id != std::floor(id) || id > 1000) {
            error = "finger id must be a whole number from 0 to 1000";
            return false;
        }
        out = static_cast<int>(id);
        return true;
    }
    bool End() {
        // NextWord leaves `rest` trimmed, so whatever remains is a surplus argument: "tap 1 2 3"
        // fails with "unexpected '3'".
        if (rest.empty()) return true;
        error = "unexpected '" + std::string(rest) + "'";
        return false;
    }
};

bool ParseLine(std::string_view line, ScriptAction& action, std::string& reason) {
    LineParser p{line, {}, {}};
    if (!p.Number("time", action.time)) {
        reason = p.error;
        return false;
    }
    if (action.time < 0) {
        reason = "time must not be negative";
        return false;
    }
    std::string_view name = NextWord(p.rest);
    using K = ScriptAction::Kind;
    bool ok = true;
    if (name == "down" || name == "move" || name == "up") {
        action.kind = name == "down" ? K::Down : name == "move" ? K::Move : K::Up;
        ok = p.Finger(action.finger) && p.Point(action.from) && p.End();
    } else if (name == "tap") {
        action.kind = K::Tap;
        ok = p.Point(action.from) && p.End();
    } else if (name == "drag") {
        action.kind = K::Drag;
        ok = p.Point(action.from) && p.Point(action.to) && p.Number("duration", action.duration) &&
             p.End();
        // Tested only when the fields parsed, so an earlier error is not overwritten. Play divides
        // by the duration, which is why zero is refused.
        if (ok && action.duration <= 0) {
            p.error = "drag duration must be positive";
            ok = false;
        }
    } else if (name == "press" || name == "screenshot") {
        action.kind = name == "press" ? K::Press : K::Screenshot;
        // Takes the whole rest of the line, spaces included, so End is not called: "press Big
        // Button" looks for "Big Button".
        action.text = std::string(p.rest);
        if (action.text.empty()) {
            p.error = name == "press" ? "press needs an object name" : "screenshot needs a file";
            ok = false;
        }
    } else if (name == "key") {
        action.kind = K::Key;
        std::string_view keyName = NextWord(p.rest);
        if (keyName.empty()) {
            p.error = "key needs a key name";
            ok = false;
        } else if (auto key = KeyCodeFromName(keyName)) {
            action.key = *key;
            action.text = std::string(keyName);
            ok = p.End();
        } else {
            p.error = "unknown key '" + std::string(keyName) + "'";
            ok = false;
        }
    } else if (name == "quit") {
        action.kind = K::Quit;
        ok = p.End();
    } else if (name.empty()) {
        p.error = "missing action";
        ok = false;
    } else {
        p.error = "unknown action '" + std::string(name) + "'";
        ok = false;
    }
    if (!ok) reason = p.error;
    return ok;
}

}  // namespace

bool ScriptedInput::Load(const std::string& path, std::string& error) {
    std::string whyNot;
    auto bytes = ReadFileBytes(path, whyNot);
    if (!bytes) {
        error = "cannot read script " + path + " (" + whyNot + ")";
        return false;
    }
    // The bytes are viewed as text without a copy. They live until Parse returns, and the actions
    // hold their own strings.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 error);
}

bool ScriptedInput::Parse(std::string_view text, std::string& error) {
    // Collected apart from `actions`, so a bad line leaves a script loaded earlier as it was.
    std::vector<ScriptAction> parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        ScriptAction action;
        action.line = lineNumber;
        std::string reason;
        if (!ParseLine(line, action, reason)) {
            error = "script line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        parsed.push_back(std::move(action));
    }
    // The sort must be stable to keep file order among equal times, such as a down and an up both
    // at 2. Play and NextPressTime rely on the list being in time order.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    actions = std::move(parsed);
    next = 0;
    drags.clear();
    return true;
}

void ScriptedInput::Play(double now, ScriptRun& run) {
    // Frame times are sums that can fall just short: ten steps of 0.1 add up to slightly less than
    // 1, and an action due at 1 must still run in that frame.
    constexpr double kEpsilon = 1e-6;
    // Drags under way first, so a drag that ends now lifts before new fingers go down.
    for (auto it = drags.begin(); it != drags.end();) {
        // A drag from x 100 to x 300 over 2 seconds, begun at 1, has t 0.25 and x 150 at 1.5. The
        // clamp keeps a late frame from overshooting the end point.
        double t = std::clamp((now - it->start) / it->duration, 0.0, 1.0);
        glm::vec2 p = it->from + (it->to - it->from) * static_cast<float>(t);
        Input::InjectTouch(it->finger, p, TouchPhase::Moved);
        if (now + kEpsilon >= it->start + it->duration) {
            // Lifts at `to` itself, as t can still be a hair below 1 within the tolerance.
            Input::InjectTouch(it->finger, it->to, TouchPhase::Ended);
            it = drags.erase(it);
        } else {
            ++it;
        }
    }
    // Runs everything that has come due, however many actions a long frame covers. A drag begun
    // here makes its first move in the next Play.
    while (next < actions.size() && actions[next].time <= now + kEpsilon)
        Run(actions[next++], now, run);
}

double ScriptedInput::NextPressTime() const {
    // The list is sorted, so the first press from `next` on is the earliest one left.
    for (size_t i = next; i < actions.size(); ++i)
        if (actions[i].kind == ScriptAction::Kind::Press) return actions[i].time;
    return std::numeric_limits<double>::infinity();
}

void ScriptedInput::Run(const ScriptAction& a, double now, ScriptRun& run) {
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::Down:
            Input::InjectTouch(a.finger, a.from, TouchPhase::Began);
            break;
        case K::Move:
            Input::InjectTouch(a.finger, a.from, TouchPhase::Moved);
            break;
        case K::Up:
            Input::InjectTouch(a.finger, a.from, TouchPhase::Ended);
            break;
        case K::Tap: {
            // Down and up in one go: Input shows the lift a frame after the press.
            int id = Input::FreeFingerId();
            Input::InjectTouch(id, a.from, TouchPhase::Began);
            Input::InjectTouch(id, a.from, TouchPhase::Ended);
            break;
        }
        case K::Drag: {
            int id = Input::FreeFingerId();
            Input::InjectTouch(id, a.from, TouchPhase::Began);
            // Starts at `now`, not at the scripted time, so a drag keeps its full length: due at
            // 1.00 but played at 1.03, a half-second drag ends at 1.53.
            drags.push_back({id, a.from, a.to, now, a.duration});
            break;
        }
        case K::Press: {
            // Only a tap a child could make: at the object's centre, on the screen, and reaching
            // the object through whatever is drawn over it. Anything else fails the run, so that
            // no test passes through a tap no hand could make.
            glm::vec2 centre;
            const ObjectLocator* locator = ObjectLocator::Current();
            // The order matters: `centre` has no value until ScreenCentre succeeds, and TapReaches
            // is asked only about a point on the screen. At a width of 800, x 799.5 passes and 800
            // does not.
            const bool reachable = locator && locator->ScreenCentre(a.text, centre) &&
                                   centre.x >= 0 && centre.y >= 0 && centre.x < Screen::Width() &&
                                   centre.y < Screen::Height() &&
                                   locator->TapReaches(a.text, centre);
            if (!reachable) {
                Log::Error("joyburrow: script line " + std::to_string(a.line) + ": " + a.text +
                           " is not reachable");
                // No touch is injected for a failed press; exit code 1 sets this end apart from a
                // quit line's 0.
                run.Quit(1);
                break;
            }
            int id = Input::FreeFingerId();
            Input::InjectTouch(id, centre, TouchPhase::Began);
            Input::InjectTouch(id, centre, TouchPhase::Ended);
            break;
        }
        case K::Key:
            Input::InjectKey(a.key, true);
            Input::InjectKey(a.key, false);
            break;
        case K::Screenshot:
            run.Screenshot(now, a.text);
            break;
        case K::Quit:
            run.Quit(0);
            break;
    }
}

}  // namespace engine

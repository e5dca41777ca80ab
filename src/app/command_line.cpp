/*
 * Turns the argument list into a CommandLine, or into a message for the user. Parse walks the list
 * once from left to right; flags that take a value fetch it through one shared lambda, and numbers
 * go through strict helpers that accept the whole text or nothing. The first problem ends the
 * walk, so there is one message at a time. Results go straight into the caller's struct, which is
 * complete only when Outcome::Run comes back. Usage is a separate text that Parse never reads, so
 * a new flag needs both a branch there and an entry here.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/from_chars.h"
#include "engine/services/screen.h"

namespace {

// Plain decimal numbers only ("2", "0.5", "1e3", "+2"): no spaces, no hexadecimal, nothing
// left over.
bool ParseDouble(const std::string& text, double& out) {
    // Works on a pair of pointers into the caller's string, so nothing is copied and the end can
    // be compared with where the parser stopped. One leading plus is stepped over by hand, because
    // from_chars style parsing does not take one; "++2" still fails at the next check.
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    // Looks at the first character before the parser does: this keeps out "-1", "inf" and "nan",
    // which a from_chars parser would accept, and an empty text or a lone "+". The cast matters
    // because isdigit is undefined for negative char values, as the bytes of UTF-8 letters can be.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.'))
        return false;
    auto [ptr, ec] = engine::FromChars(begin, end, out);
    // All three tests are needed. "0x10" parses as 0 and stops at the x, so only the comparison
    // with the end refuses it; "." passes the check above but holds no number, so the error code
    // does. The value may be used only when this returns true.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Whole numbers for the type of `out`, with from_chars rules: base ten, no leading plus or space,
// and a value too big for the type is an error instead of wrapping round. A minus sign is read for
// signed types only, so callers with a signed type check the range themselves.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "WxH" with both sides whole numbers in [kMinSide, kMaxSide].
constexpr int kMinSide = 16, kMaxSide = 8192;
// May leave width or height changed even when it returns false, since each side is stored as soon
// as it parses; a caller must drop both on failure.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x of either case. "1280x720" has it at index 4, giving "1280" and "720";
    // "1280x720x2" leaves "720x2" for the second side, which is refused for its leftover text.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // An x at either end leaves an empty half, which ParseInteger refuses. The && order also
    // ensures that the range is tested only after both sides are known to be numbers.
    return ParseInteger(text.substr(0, x), width) && ParseInteger(text.substr(x + 1), height) &&
           width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide;
}

}  // namespace

// The manual page (joyburrow.6) is made from this text at build time
// (cmake/help_to_man.cmake): a line "Name:" at the left starts a section, an indented "TERM  TEXT"
// line is an entry (deeper indented lines go on with its text), a paragraph that ends in ':'
// introduces an example, shown as it stands.
std::string CommandLine::Usage() {
    // The bounds and defaults in this text are typed out by hand and not taken from the constants,
    // so a change to kMinSide, kMaxSide or the dpi limits has to be repeated here and in the
    // messages of Parse.
    return "usage: joyburrow [flags]\n"
           "Joyburrow: a catching game, a dodging game and a coloring book for young children.\n"
           "Made for touch screens, and played as well with a mouse.\n"
           "\n"
           "Flags:\n"
           "  --headless            no window and no sound device; fixed 1/60 s frames\n"
           "  --seconds S           quit after S seconds of simulated time\n"
           "  --frames N            quit after N frames\n"
           "  --scene INDEX|NAME    start in this scene (0 menu, 1 catching game, 2 Coloring2.0\n"
           "                        the coloring screen, 3 PagePicker, 4 invasion game, 5\n"
           "                        Gallery: my pictures, 6 ParentsCorner, 7 TimeForABreak, 8\n"
           "                        TimeLapse: the handed page painted again)\n"
           "  --seed N              seed the random numbers so that a run repeats\n"
           "  --data-dir D          read the app's data from D (default: data next to the\n"
           "                        binary, else ../share/joyburrow from the binary's folder)\n"
           "  --save-dir D          keep preferences and saved work in D (one run at a time: a\n"
           "                        second start on the same folder writes nothing and ends\n"
           "                        with exit code 3)\n"
           "  --script FILE         timed input for headless runs (taps, drags, presses, keys,\n"
           "                        screenshots, quit)\n"
           "  --screenshot T:FILE   write the frame at simulated time T to a PNG (repeatable)\n"
           "  --autoplay            a bot plays the game, or paints in the coloring book, through\n"
           "                        touches\n"
           "  --preset ID           start a game with the speed preset of this high-score id\n"
           "  --character NAME      start a game with this character (or none)\n"
           "  --debug-buttons       show the menu's test buttons DebugClear and DebugUnlock\n"
           "  --page NAME           open this coloring page (starts in the coloring scene)\n"
           "  --replay              with --page: play the page's time-lapse (its painting from\n"
           "                        the blank page, sped up) and quit\n"
           "  --brush NAME          paint with this brush (starts in the coloring scene)\n"
           "  --color RRGGBB        paint in this colour (starts in the coloring scene)\n"
           "  --report FILE         write a JSON summary of the run at exit\n"
           "  --log-save-checksums  log the CRC-32 of every page file before it is written\n"
           "  --size WxH            the window's (or the headless frame's) size in pixels,\n"
           "                        16 to 8192 a side (default 1280x720)\n"
           "  --dpi N               the screen's density in dots per inch, 30 to 2000 (default:\n"
           "                        what the display says, else 150); buttons are laid out at\n"
           "                        least 9 mm across at it\n"
           "  --fullscreen          open the window full screen\n"
           "  --help                show this text\n"
           "  --version             show the version\n"
           "\n"
           "Files:\n"
           "  saves                 the preferences and each page's painting, in\n"
           "                        $XDG_DATA_HOME/joyburrow (default ~/.local/share/joyburrow)\n"
           "  pictures              captured pictures, in the album \"Zimmi's Joyburrow\n"
           "                        Coloringbook\" of the pictures folder: $XDG_PICTURES_DIR,\n"
           "                        else XDG_PICTURES_DIR in ~/.config/user-dirs.dirs, else\n"
           "                        ~/Pictures\n"
           "\n"
           "Scripts:\n"
           "A --script file holds one action a line, \"TIME ACTION ARGS\", TIME in simulated\n"
           "seconds from the start; '#' starts a comment. Coordinates are window pixels with\n"
           "(0, 0) at the bottom-left.\n"
           "  tap X Y                 a finger down for one frame\n"
           "  drag X1 Y1 X2 Y2 S      a finger moved from the first point to the second over S s\n"
           "  down ID X Y / move ID X Y / up ID X Y   one finger by its id\n"
           "  press NAME              taps the middle of the active UI object called NAME\n"
           "  key NAME                presses a key for one frame (Escape, Back, Space, A, 1, "
           "...)\n"
           "  screenshot FILE         writes that frame to a PNG\n"
           "  quit                    ends the run\n"
           "For example, with --headless --scene 1 --script play.txt:\n"
           "  # steer left and back, pause, keep a picture, quit\n"
           "  6    drag 640 300 300 300 1.5\n"
           "  8    tap 900 300\n"
           "  9    press PauseButton\n"
           "  10   screenshot paused.png\n"
           "  11   quit\n";
}

// `out` is filled in place and not reset first, so flags that are absent keep what the caller put
// there. When a flag is repeated the last value wins, except for --screenshot, which adds to a
// list. `error` is written only on the way to Outcome::Error.
CommandLine::Outcome CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Fetches the argument after the current flag. It captures `i` by reference and moves it
        // on, so the loop does not read the value again as a flag; on failure it sets the message
        // and leaves both `i` and `v` alone.
        auto value = [&](std::string& v) {
            // A following "--" word counts as a missing value: "--page --replay" reports that
            // --page needs one instead of opening a page called "--replay". A single dash gets
            // through, so "--frames -5" reaches the number check and its more exact message.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = "joyburrow: " + flag + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // Help and version end the walk at once: whatever follows them is never looked at, while a
        // bad flag before them is still reported as an error.
        if (flag == "--help" || flag == "-h") return Outcome::Help;
        if (flag == "--version") return Outcome::Version;
        if (flag == "--headless") {
            out.app.headless = true;
        } else if (flag == "--fullscreen") {
            out.app.fullscreen = true;
        } else if (flag == "--debug-buttons") {
            out.debugButtons = true;
        } else if (flag == "--log-save-checksums") {
            out.logSaveChecksums = true;
        } else if (flag == "--autoplay") {
            out.autoplay = true;
        } else if (flag == "--replay") {
            out.replay = true;
        } else if (flag == "--size") {
            if (!value(v)) return Outcome::Error;
            if (!ParseSize(v, out.app.width, out.app.height)) {
                error =
                    "joyburrow: --size needs WIDTHxHEIGHT in pixels, 16 to 8192 a side (for "
                    "example 1280x720), not \"" +
                    v + "\"";
                return Outcome::Error;
            }
        } else if (flag == "--dpi") {
            double dpi;
            if (!value(v)) return Outcome::Error;
            // `dpi` has no value until ParseDouble succeeds, so the parse must stay first in this
            // || chain; the comparisons are skipped when it fails.
            if (!ParseDouble(v, dpi) || dpi < engine::Screen::kMinDpi ||
                dpi > engine::Screen::kMaxDpi) {
                error = "joyburrow: --dpi needs dots per inch from 30 to 2000, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.dpi = static_cast<float>(dpi);
        } else if (flag == "--seconds") {
            double s;
            if (!value(v)) return Outcome::Error;
            if (!ParseDouble(v, s) || s < 0) {
                error = "joyburrow: --seconds needs a number of seconds >= 0, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.seconds = s;
        } else if (flag == "--frames") {
            int64_t n;
            if (!value(v)) return Outcome::Error;
            // Parsed as a signed number, so "-5" reads well and is then turned down by the range
            // test; zero is accepted.
            if (!ParseInteger(v, n) || n < 0) {
                error = "joyburrow: --frames needs a whole number >= 0, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.frames = n;
        } else if (flag == "--seed") {
            uint64_t n;
            if (!value(v)) return Outcome::Error;
            // No range test is needed: for an unsigned type from_chars does not take a minus sign,
            // so "-1" fails to parse. The full 64-bit range is open to seeds.
            if (!ParseInteger(v, n)) {
                error = "joyburrow: --seed needs a whole number >= 0, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.seed = n;
        } else if (flag == "--scene") {
            if (!value(v)) return Outcome::Error;
            // Kept as text, since it may be an index or a name, and not looked up here. The
            // separate mark lets later code tell a scene the user asked for from a default.
            out.app.startScene = v;
            out.sceneGiven = true;
        } else if (flag == "--data-dir") {
            // The free-text flags from here on hand their field straight to the lambda; beyond
            // being present and not empty, the text is not checked here.
            if (!value(out.dataDir)) return Outcome::Error;
        } else if (flag == "--save-dir") {
            if (!value(out.saveDir)) return Outcome::Error;
        } else if (flag == "--report") {
            if (!value(out.app.reportPath)) return Outcome::Error;
        } else if (flag == "--script") {
            if (!value(out.scriptPath)) return Outcome::Error;
        } else if (flag == "--preset") {
            if (!value(out.preset)) return Outcome::Error;
        } else if (flag == "--page") {
            if (!value(out.page)) return Outcome::Error;
        } else if (flag == "--brush") {
            if (!value(out.brush)) return Outcome::Error;
        } else if (flag == "--color") {
            if (!value(out.color)) return Outcome::Error;
        } else if (flag == "--character") {
            if (!value(out.character)) return Outcome::Error;
        } else if (flag == "--screenshot") {
            if (!value(v)) return Outcome::Error;
            // Cuts at the first colon, so the file name may hold more of them: "2.5:a:b.png" gives
            // time 2.5 and file "a:b.png".
            size_t colon = v.find(':');
            double t;
            // Refuses a missing colon, then an empty file name ("2.5:"), then a bad time
            // (":shot.png" leaves an empty one). The npos test has to come first, because the
            // later ones compute with `colon`.
            if (colon == std::string::npos || colon + 1 >= v.size() ||
                !ParseDouble(v.substr(0, colon), t) || t < 0) {
                error =
                    "joyburrow: --screenshot needs TIME:FILE (for example 2.5:shot.png), not \"" +
                    v + "\"";
                return Outcome::Error;
            }
            out.screenshots.push_back({t, v.substr(colon + 1)});
        } else {
            // Bare words land here as well, since no flag took them as its value, and so does
            // "--size=800x600": a value has to be an argument of its own.
            error = "joyburrow: unknown flag \"" + flag + "\" (see --help)";
            return Outcome::Error;
        }
    }
    // Each flag has been checked only by itself; combinations, such as --replay without --page,
    // pass through here.
    return Outcome::Run;
}

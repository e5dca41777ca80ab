#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Plain decimal numbers only ("2", "0.5", "1e3", "+2"): no spaces, no hexadecimal, nothing
// left over.
bool ParseDouble(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.')) return false;
    auto [ptr, ec] = std::from_chars(begin, end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: joyburrow [flags]\n"
           "  --headless            no window and no sound device; fixed 1/60 s frames\n"
           "  --seconds S           quit after S seconds of simulated time\n"
           "  --frames N            quit after N frames\n"
           "  --scene INDEX|NAME    start in this scene (0 menu, 1 catching game, 4 invasion game)\n"
           "  --seed N              seed the random numbers so that a run repeats\n"
           "  --data-dir D          read the app's data from D (default: data next to the binary)\n"
           "  --save-dir D          keep preferences and saved work in D\n"
           "  --script FILE         timed input for headless runs (taps, drags, presses, keys,\n"
           "                        screenshots, quit)\n"
           "  --screenshot T:FILE   write the frame at simulated time T to a PNG (repeatable)\n"
           "  --autoplay            a bot plays the arcade game through touches\n"
           "  --preset ID           start a game with the speed preset of this high-score id\n"
           "  --character NAME      start a game with this character (or none)\n"
           "  --report FILE         write a JSON summary of the run at exit\n"
           "  --fullscreen          open the window full screen\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

CommandLine::Outcome CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = "joyburrow: " + flag + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") return Outcome::Help;
        if (flag == "--version") return Outcome::Version;
        if (flag == "--headless") {
            out.app.headless = true;
        } else if (flag == "--fullscreen") {
            out.app.fullscreen = true;
        } else if (flag == "--autoplay") {
            out.autoplay = true;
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
            if (!ParseInteger(v, n) || n < 0) {
                error = "joyburrow: --frames needs a whole number >= 0, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.frames = n;
        } else if (flag == "--seed") {
            uint64_t n;
            if (!value(v)) return Outcome::Error;
            if (!ParseInteger(v, n)) {
                error = "joyburrow: --seed needs a whole number >= 0, not \"" + v + "\"";
                return Outcome::Error;
            }
            out.app.seed = n;
        } else if (flag == "--scene") {
            if (!value(v)) return Outcome::Error;
            out.app.startScene = v;
            out.sceneGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(out.dataDir)) return Outcome::Error;
        } else if (flag == "--save-dir") {
            if (!value(out.saveDir)) return Outcome::Error;
        } else if (flag == "--report") {
            if (!value(out.app.reportPath)) return Outcome::Error;
        } else if (flag == "--script") {
            if (!value(out.scriptPath)) return Outcome::Error;
        } else if (flag == "--preset") {
            if (!value(out.preset)) return Outcome::Error;
        } else if (flag == "--character") {
            if (!value(out.character)) return Outcome::Error;
        } else if (flag == "--screenshot") {
            if (!value(v)) return Outcome::Error;
            size_t colon = v.find(':');
            double t;
            if (colon == std::string::npos || colon + 1 >= v.size() ||
                !ParseDouble(v.substr(0, colon), t) || t < 0) {
                error = "joyburrow: --screenshot needs TIME:FILE (for example 2.5:shot.png), not \"" +
                        v + "\"";
                return Outcome::Error;
            }
            out.screenshots.push_back({t, v.substr(colon + 1)});
        } else {
            error = "joyburrow: unknown flag \"" + flag + "\" (see --help)";
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

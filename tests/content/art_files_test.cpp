// The pictures in the data folder: all listed in the manifest, each the size its SVG frame
// is drawn at (twice over), and every name that the scenes load present.
#if __has_include("common/png_io.h")
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/png_io.h"
#include "content/content_paths.h"

using contenttest::DataPath;
using contenttest::SourcePath;
namespace fs = std::filesystem;

namespace {

// One manifest entry: the file is a path within the data folder and the size is in pixels.
struct Picture {
    std::string group, file;
    int width = 0, height = 0;
};

// Gives the pictures by name. A missing or broken manifest yields an empty map, and of two entries
// with one name the later wins, so a repeated name shows up as a wrong count.
std::map<std::string, Picture> LoadManifest() {
    std::ifstream f(DataPath("art/manifest.json"));
    // The false turns exceptions off: bad input comes back as a discarded value, which is tested
    // before use.
    const auto json = nlohmann::json::parse(f, nullptr, false);
    std::map<std::string, Picture> pictures;
    if (json.is_discarded()) return pictures;
    for (const auto& p : json["pictures"])
        pictures[p["name"]] = {p["group"], p["file"], p["width"], p["height"]};
    return pictures;
}

// The size is in the SVG's own units, half the pixels of the finished picture.
struct FrameBox {
    std::string name;
    double width = 0, height = 0;
};

// Reads every `<g id="NAME" class="frame"> <rect ... width="W" height="H"` of an SVG.
std::vector<FrameBox> FrameBoxes(const std::string& text) {
    // A plain text search, not an XML parser: `<g id="Gear" class="frame"> <rect width="40"
    // height="30"` gives Gear, 40, 30. The id must come first, the class straight after it, and
    // the rect next with only white space between.
    std::vector<FrameBox> boxes;
    const std::string open = "<g id=\"", tail = "\" class=\"frame\">";
    // Each search starts one character on from the last match, so the skips below can't find the
    // same group twice.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t nameStart = at + open.size();
        const size_t nameEnd = text.find('"', nameStart);
        // Groups that are not frames leave here, as does an id whose quote is never closed.
        if (nameEnd == std::string::npos || text.compare(nameEnd, tail.size(), tail) != 0) continue;
        size_t rect = nameEnd + tail.size();
        while (rect < text.size() && std::isspace(static_cast<unsigned char>(text[rect]))) ++rect;
        if (text.compare(rect, 6, "<rect ") != 0) continue;
        const size_t rectEnd = text.find('>', rect);
        // The space before the key keeps "width" from matching inside "stroke-width". A match past
        // the end of the rect belongs to another element and counts as 0, and so does no match at
        // all. The 3 skips the space, the equals sign and the quote; atof stops at the closing
        // quote.
        auto attribute = [&](const std::string& key) {
            const size_t k = text.find(" " + key + "=\"", rect);
            return k < rectEnd ? std::atof(text.c_str() + k + key.size() + 3) : 0.0;
        };
        boxes.push_back(
            {text.substr(nameStart, nameEnd - nameStart), attribute("width"), attribute("height")});
    }
    return boxes;
}

// A file that can't be opened reads as empty text, which leaves it to the caller's checks to fail.
std::string ReadText(const fs::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ArtFiles, ManifestListsEveryPictureWithItsTrueSize) {
    const auto manifest = LoadManifest();
    // With an empty manifest the loop below would check nothing, so the test stops here.
    ASSERT_FALSE(manifest.empty()) << "art/manifest.json missing";
    size_t onDisk = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DataPath("art")))
        if (entry.path().extension() == ".png") ++onDisk;
    // The count catches pictures on disk that no entry lists; the loop below catches entries whose
    // picture is absent or of another size.
    EXPECT_EQ(onDisk, manifest.size());
    for (const auto& [name, pic] : manifest) {
        int w = 0, h = 0;
        // Without a size that was read, the comparisons would only report zeros, so a failed read
        // ends the test.
        ASSERT_TRUE(joytools::ReadPngSize(DataPath(pic.file), w, h)) << pic.file;
        EXPECT_EQ(w, pic.width) << name;
        EXPECT_EQ(h, pic.height) << name;
    }
}

TEST(ArtFiles, EveryPictureTheScenesLoadExists) {
    const auto manifest = LoadManifest();
    std::vector<std::string> wanted = {
        "Cloud",     "Gear",      "Icecream_1", "Icecream_2",       "SootBat_1",
        "SootBat_2", "LifeHeart", "HeartLife",  "ForegroundClouds", "Sparkle",
        "Dust",      "Trail",     "Confetti_1", "Firework"};
    // Five characters in seven poses, joined as in "Zimmi_walk_1": 35 names.
    for (const char* c : {"Zimmi", "Tavro", "LilSis", "Snuffin", "Fennick"})
        for (const char* f : {"_idle_right", "_idle_left", "_walk_1", "_walk_2", "_walk_3",
                              "_liftoff", "_gameover"})
            wanted.push_back(std::string(c) + f);
    // Each level adds one background and three unicorn frames, such as "Unicorn_Red_1" to
    // "Unicorn_Red_3": 7 * 4 = 28 names.
    for (const char* level : {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"}) {
        wanted.push_back(std::string("BACKGROUND_") + level);
        for (int f = 1; f <= 3; ++f)
            wanted.push_back(std::string("Unicorn_") + level + "_" + std::to_string(f));
    }
    for (const char* n : {"MenuEnvironment",
                          "Button_CatchGame",
                          "Button_InvasionGame",
                          "Button_ColoringBook",
                          "Speed_1",
                          "Speed_2",
                          "Speed_3",
                          "Speed_4",
                          "Choice_Zimmi",
                          "Choice_Tavro",
                          "Choice_LilSis",
                          "Choice_Snuffin",
                          "Choice_Fennick",
                          "ChannelLink",
                          "Beams",
                          "GateDialog",
                          "GateKey_Delete",
                          "GateKey_Close",
                          "GateKey_Go",
                          "GateTry",
                          "GateTryUsed",
                          "GateRest",
                          "HoldRing",
                          "UnlockNotice",
                          "UnlockHint",
                          "UnlockUnlocked",
                          "Button_Pause",
                          "Button_Resume",
                          "Button_Home",
                          "Button_Replay",
                          "GameOverPanel",
                          "GameOverHeart",
                          "GameOverHeart_lost",
                          "Tool_Crayon",
                          "Tool_Marker",
                          "Tool_Bucket",
                          "Tool_PatternBrush",
                          "Tool_Eraser",
                          "Tool_RainbowBrush",
                          "Tool_PaintBrush",
                          "Tool_GlitterBrush",
                          "Button_FullScreen",
                          "Button_Undo",
                          "Button_Redo",
                          "Button_Capture",
                          "Button_NextColours",
                          "Button_Back",
                          "FlashOverlay",
                          "PaletteFrame",
                          "PaletteFrame_selected",
                          "PaletteFrame_black",
                          "Brush_SoftDab",
                          "Brush_PatternDab",
                          "Brush_CrayonGrain",
                          "Pattern_Stars",
                          "Pattern_Dots",
                          "Pattern_Stripes",
                          "Pattern_Hearts",
                          "Pattern_Rainbow",
                          "Pattern_Glitter"})
        wanted.push_back(n);
    // The digit keys 0 to 9; the pad's other three keys are in the list above.
    for (int k = 0; k <= 9; ++k) wanted.push_back("GateKey_" + std::to_string(k));
    // An expectation rather than an assertion, so that one run names every missing picture.
    for (const auto& name : wanted) EXPECT_TRUE(manifest.count(name)) << name << " is missing";
}

// The exporter sizes a picture by what is drawn in its group, so a stroke that pokes out of
// the frame box silently shifts and grows the sprite; this catches it. Frames whose group
// holds elements with `opacity` would lose them in the export, so that is checked too.
TEST(ArtFiles, EveryPictureIsTwiceItsFrameBox) {
    const auto manifest = LoadManifest();
    // Counts the frames compared, for the check at the end.
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourcePath("assets/art"))) {
        if (entry.path().extension() != ".svg") continue;
        const std::string text = ReadText(entry.path());
        // The space in the search text matters: "fill-opacity" has a hyphen before the word and so
        // is not caught.
        EXPECT_EQ(text.find(" opacity=\""), std::string::npos)
            << entry.path() << " uses opacity; use fill-opacity";
        for (const FrameBox& box : FrameBoxes(text)) {
            auto it = manifest.find(box.name);
            if (it == manifest.end()) {
                // Reports the name and goes on, since there is no entry to compare with and the
                // other frames still need their check.
                ADD_FAILURE() << box.name << " is not in the manifest";
                continue;
            }
            // Doubling comes before rounding: a box 40.25 wide is 80.5, hence 81 pixels. Rounding
            // first would give 80.
            EXPECT_EQ(it->second.width, int(std::lround(2 * box.width))) << box.name;
            EXPECT_EQ(it->second.height, int(std::lround(2 * box.height))) << box.name;
            ++checked;
        }
    }
    // If the markup changed so that the search found no frames, the loops would pass without
    // comparing anything; this makes that fail.
    EXPECT_GT(checked, 100);
}

// The colour most of a picture is painted in: opaque pixels in bins of 16 levels a channel,
// leaving out the plum outline and white.
joytools::Rgba MainColour(const std::string& file) {
    joytools::Image image;
    // An unreadable picture gives a default colour, not an error.
    if (!joytools::ReadPng(DataPath(file), image)) return {};
    std::map<int, int> bins;
    std::map<int, joytools::Rgba> sample;
    for (const joytools::Rgba& p : image.pixels) {
        // Leaves out the soft edges and the background, whose colour is not what the eye sees.
        if (p.a < 250) continue;
        // The sum of the three channel differences from the outline colour; anything nearer than
        // 60 counts as outline, so its slightly varied shades go too.
        const int plum = std::abs(p.r - 0x4a) + std::abs(p.g - 0x35) + std::abs(p.b - 0x56);
        if (plum < 60 || (p.r > 235 && p.g > 235 && p.b > 235)) continue;
        // Packs the three levels, 0 to 15 each, into one number: (200, 100, 50) gives 12, 6, 3 and
        // so 12 * 256 + 6 * 16 + 3 = 3171. Close shades thus add up instead of splitting the
        // count.
        const int bin = (p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16;
        ++bins[bin];
        // Keeps the last pixel seen in the bin, so the result is a colour that is really in the
        // picture and not an average.
        sample[bin] = p;
    }
    int best = -1, most = 0;
    // The strict comparison lets the lowest bin win a tie, as the map runs in order of its keys.
    for (const auto& [bin, n] : bins)
        if (n > most) most = n, best = bin;
    // No bin is left when every pixel was clear, outline or white.
    return best < 0 ? joytools::Rgba{} : sample[best];
}

// HSV saturation, 0 (grey) to 1 (pure colour).
float Saturation(joytools::Rgba c) {
    // For (200, 100, 50) the result is (200 - 50) / 200 = 0.75. Black has a highest channel of 0
    // and is answered apart, to avoid dividing by it.
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    return high == 0 ? 0.0f : static_cast<float>(high - low) / static_cast<float>(high);
}

// The catching game's enemy costs a life: at a glance it must look like none of the unicorns
// a child tries to catch (a pink ice cream beside the pink unicorn was caught on purpose).
// The unicorns are bright; the enemy is dull, an ice cream gone off.
TEST(ArtFiles, TheCatchingGamesEnemyIsDullWhereEveryUnicornIsBright) {
    const auto manifest = LoadManifest();
    for (const char* level : {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"}) {
        const std::string name = std::string("Unicorn_") + level + "_1";
        // Stops with a clear failure where at() would otherwise throw on a missing name.
        ASSERT_TRUE(manifest.count(name));
        // The limits leave a gap: unicorns above 0.3, the enemy below 0.2, so a picture between
        // the two fails either way. One frame stands for each unicorn, while three of the enemy
        // are checked.
        EXPECT_GT(Saturation(MainColour(manifest.at(name).file)), 0.3f) << name;
    }
    for (const char* frame : {"Icecream_1", "Icecream_2", "Icecream_3"}) {
        ASSERT_TRUE(manifest.count(frame));
        const joytools::Rgba c = MainColour(manifest.at(frame).file);
        EXPECT_LT(Saturation(c), 0.2f)
            << frame << " is mostly " << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
}

TEST(ArtFiles, FontAndItsLicenceAreInTheDataFolder) {
    for (const char* face : {"fonts/Comfortaa-Regular.ttf", "fonts/Comfortaa-Bold.ttf"})
        EXPECT_GT(fs::file_size(DataPath(face)), 10000u) << face;
    // A missing licence reads as empty text and therefore fails the search below.
    const std::string licence = ReadText(DataPath("fonts/Comfortaa-LICENSE.txt"));
    EXPECT_NE(licence.find("OFL"), std::string::npos);
}

}  // namespace
#endif

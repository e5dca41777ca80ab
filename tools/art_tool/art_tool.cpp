// Art bookkeeping for the data folder.
//   art_tool manifest <manifest.json> <data/art dir> <groups.json> <png>...
//       lists every picture with its pixel size and the size it is meant to be shown at
//       (world units for game sprites, reference pixels of the 1920x1080 UI otherwise).
//   art_tool compose <out.png> <base.png> <top.png> <x> <y> <w> <h>
//       draws top scaled to fit the box (fractions of base) and centred in it, over base.
//   art_tool sheet <contact_sheet.png> <data dir>
//       draws every picture of the manifest and every page icon into one review picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "common/png_io.h"

using joytools::Image;
using joytools::Rgba;
namespace fs = std::filesystem;

namespace {

// The text goes to a .part file beside the target and takes the final name only through the
// rename, so a failure to open or write that is noticed here leaves an earlier file at path as it
// was. The inner block closes the stream, and so flushes it, before the rename.
bool WriteText(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary);
        if (!f) return false;
        f << text;
        if (!f) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Parsing runs with exceptions off: a missing file and malformed JSON both come back as a
// discarded value, which callers must test with is_discarded() before using it.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

// Keeps three decimals, so 1.23456 is stored as 1.235.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Checks and measures every given picture first, then deletes stale files, then writes the
// manifest. An unknown group or unreadable picture returns 1 before anything on disk has changed.
int Manifest(const std::string& outPath, const std::string& artDir, const std::string& groupsPath,
             const std::vector<std::string>& pngs) {
    const nlohmann::json groups = ReadJson(groupsPath);
    if (groups.is_discarded() || !groups.is_object()) {
        std::fprintf(stderr, "art_tool: cannot read %s\n", groupsPath.c_str());
        return 1;
    }
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& png : pngs) {
        // The folder below artDir is the group: with data/art as artDir,
        // data/art/ui/icons/star.png gets the group "ui/icons" and the file
        // "art/ui/icons/star.png". generic_string keeps forward slashes on every platform, so the
        // keys of groups.json match.
        const fs::path rel = fs::relative(png, artDir);
        const std::string group = rel.parent_path().generic_string();
        // Must come before the lookup below, because operator[] on a const json object requires
        // the key to exist.
        if (!groups.contains(group)) {
            std::fprintf(stderr, "art_tool: group \"%s\" is missing from %s\n", group.c_str(),
                         groupsPath.c_str());
            return 1;
        }
        const auto& g = groups[group];
        int w = 0, h = 0;
        std::string error;
        if (!joytools::ReadPngSize(png, w, h, &error)) {
            std::fprintf(stderr, "art_tool: %s\n", error.c_str());
            return 1;
        }
        // Art is drawn at its shown size (in SVG pixels) and exported at twice that.
        const std::string unit = g.value("unit", std::string("reference"));
        // Example: a 256-pixel-wide picture in a group with 64 SVG pixels per unit is shown 256 /
        // 2 / 64 = 2 units wide, at 128 pixels per unit. Without the setting the divisor is 1, and
        // the same picture is shown 128 wide.
        const double perUnit = g.value("svgPixelsPerUnit", 1.0);
        pictures.push_back({{"name", rel.stem().string()},
                            {"group", group},
                            {"file", "art/" + rel.generic_string()},
                            {"width", w},
                            {"height", h},
                            {"unit", unit},
                            {"shownWidth", Round3(w / 2.0 / perUnit)},
                            {"shownHeight", Round3(h / 2.0 / perUnit)},
                            {"pixelsPerUnit", Round3(2.0 * perUnit)}});
    }
    // A picture whose source was removed or renamed would linger from an earlier build; the
    // art folder holds exactly what the manifest lists.
    std::set<fs::path> listed;
    // Both sides of the comparison are made canonical, so a relative argument and the path found
    // by the directory walk still match when they name the same file.
    for (const auto& png : pngs) listed.insert(fs::weakly_canonical(png));
    // Collected first and removed afterwards, so the folder does not change under the recursive
    // iterator.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(artDir))
        if (entry.path().extension() == ".png" && !listed.count(fs::weakly_canonical(entry.path())))
            stale.push_back(entry.path());
    for (const auto& path : stale) {
        std::printf("art_tool: removing stale %s\n", path.string().c_str());
        fs::remove(path);
    }
    // Sorted by group, then name, so the order of the command-line arguments does not show in the
    // manifest.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return std::tie(a["group"], a["name"]) < std::tie(b["group"], b["name"]);
    });
    nlohmann::json manifest = {{"units",
                                {{"world", "game world units; the play area is 10 units high"},
                                 {"reference", "pixels of the 1920x1080 reference UI"},
                                 {"texture",
                                  "texture pixels, used one to one (a canvas pixel per texel "
                                  "unless the brush scales it)"}}},
                               {"pictures", pictures}};
    if (!WriteText(outPath, manifest.dump(1) + "\n")) {
        std::fprintf(stderr, "art_tool: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

// A light checker shows both white and transparent parts of a picture.
void Checker(Image& img, int x0, int y0, int w, int h) {
    // Cut off at the right and bottom edges only; x0 and y0 must not be negative. Tiles are 10
    // pixels wide and counted from the image's origin, not the box's, so the pattern lines up
    // between neighbouring boxes.
    for (int y = y0; y < y0 + h && y < img.height; ++y)
        for (int x = x0; x < x0 + w && x < img.width; ++x)
            img.At(x, y) =
                ((x / 10 + y / 10) % 2) ? Rgba{236, 232, 226, 255} : Rgba{246, 243, 238, 255};
}

// Lays out all items first, because the number of rows decides the sheet's height, and then draws
// them. The manifest is required, while a missing or malformed pages.json only leaves out the page
// pictures. One unreadable picture ends the run before the sheet is written.
int Sheet(const std::string& outPath, const std::string& dataDir) {
    const nlohmann::json manifest = ReadJson(dataDir + "/art/manifest.json");
    const nlohmann::json pages = ReadJson(dataDir + "/pages/pages.json");
    if (manifest.is_discarded()) {
        std::fprintf(stderr, "art_tool: build joy_data first (art/manifest.json missing)\n");
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> items;  // group, file
    for (const auto& p : manifest["pictures"]) items.emplace_back(p["group"], p["file"]);
    for (const auto& p : pages.is_discarded() ? nlohmann::json::array() : pages["pages"]) {
        items.emplace_back("pages", p["path"].get<std::string>() + ".icon.png");
        items.emplace_back("pages", p["path"].get<std::string>() + ".regions.png");
    }
    constexpr int kCell = 180, kPad = 8, kColumns = 12, kGap = 16;
    // Each group starts a new row so the sheet reads like a catalogue.
    std::vector<std::tuple<int, int, std::string>> placed;
    int row = 0, col = 0;
    std::string group;
    for (const auto& [g, file] : items) {
        // A group of 14 fills row 0 and two cells of row 1, and the next group starts at row 2.
        // The test of col avoids an empty row when the previous group ended exactly at the last
        // column, and before the first item.
        if (g != group && col != 0) ++row, col = 0;
        group = g;
        placed.emplace_back(row, col, file);
        if (++col == kColumns) ++row, col = 0;
    }
    // A row begun but not filled counts too: 14 items leave row 1, col 2 and give 2 rows, while 12
    // leave row 1, col 0 and give 1.
    const int rows = row + (col != 0);
    Image sheet(kColumns * kCell + kGap * 2, rows * kCell + kGap * 2, Rgba{252, 249, 244, 255});
    for (const auto& [r, c, file] : placed) {
        Image pic;
        std::string error;
        if (!joytools::ReadPng(dataDir + "/" + file, pic, &error)) {
            std::fprintf(stderr, "art_tool: %s\n", error.c_str());
            return 1;
        }
        const int x0 = kGap + c * kCell + kPad / 2, y0 = kGap + r * kCell + kPad / 2;
        const int box = kCell - kPad;
        Checker(sheet, x0, y0, box, box);
        // Capped at 1, so small pictures keep their size. A 344x100 picture in the 172-pixel box
        // gets s = 0.5 and becomes 172x50, drawn 61 pixels below the top of the box. The lower
        // limit of 1 below keeps very thin pictures from vanishing.
        const double s = std::min(1.0, std::min(double(box) / pic.width, double(box) / pic.height));
        const int w = std::max(1, int(pic.width * s)), h = std::max(1, int(pic.height * s));
        joytools::DrawOver(sheet, joytools::Downscale(pic, w, h), x0 + (box - w) / 2,
                           y0 + (box - h) / 2);
    }
    std::string error;
    if (!joytools::WritePng(outPath, sheet, &error)) {
        std::fprintf(stderr, "art_tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("contact sheet: %zu pictures, %dx%d\n", placed.size(), sheet.width, sheet.height);
    return 0;
}

// box holds x, y, width and height as fractions of the base picture. Example: a 1000x500 base with
// box 0.1, 0.2, 0.5, 0.5 gives an area of 500x250; a 1000x1000 top is scaled by 0.25 to 250x250
// and lands at x = 100 + 125 = 225, y = 100.
int Compose(const std::string& outPath, const std::string& basePath, const std::string& topPath,
            const double box[4]) {
    Image base, top;
    std::string error;
    if (!joytools::ReadPng(basePath, base, &error) || !joytools::ReadPng(topPath, top, &error)) {
        std::fprintf(stderr, "art_tool: %s\n", error.c_str());
        return 1;
    }
    const double bw = box[2] * base.width, bh = box[3] * base.height;
    // Also keeps the divisions below from meeting a top picture of size zero.
    if (bw < 1 || bh < 1 || top.Empty()) {
        std::fprintf(stderr, "art_tool: empty box for %s\n", outPath.c_str());
        return 1;
    }
    // The smaller ratio makes the whole top picture fit while keeping its proportions.
    const double s = std::min(bw / top.width, bh / top.height);
    const int w = std::max(1, int(std::lround(top.width * s))),
              h = std::max(1, int(std::lround(top.height * s)));
    const int x = int(std::lround(box[0] * base.width + (bw - w) / 2));
    const int y = int(std::lround(box[1] * base.height + (bh - h) / 2));
    joytools::DrawOver(base, joytools::Downscale(top, w, h), x, y);
    if (!joytools::WritePng(outPath, base, &error)) {
        std::fprintf(stderr, "art_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes: 0 for success, 1 for a run that failed, 2 for arguments that fit no mode.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Five arguments are enough, so the picture list may be empty; the manifest then has no
    // pictures and each .png under the art folder counts as stale.
    if (mode == "manifest" && argc >= 5)
        return Manifest(argv[2], argv[3], argv[4], std::vector<std::string>(argv + 5, argv + argc));
    if (mode == "sheet" && argc == 4) return Sheet(argv[2], argv[3]);
    if (mode == "compose" && argc == 9) {
        // atof turns text that is not a number into 0, so a mistyped width or height ends in
        // Compose's empty box error, while a mistyped x or y means the left or top edge.
        const double box[4] = {std::atof(argv[5]), std::atof(argv[6]), std::atof(argv[7]),
                               std::atof(argv[8])};
        return Compose(argv[2], argv[3], argv[4], box);
    }
    std::fprintf(stderr,
                 "usage: art_tool manifest <manifest.json> <art dir> <groups.json> <png>...\n"
                 "       art_tool compose <out.png> <base.png> <top.png> <x> <y> <w> <h>\n"
                 "       art_tool sheet <contact_sheet.png> <data dir>\n");
    return 2;
}

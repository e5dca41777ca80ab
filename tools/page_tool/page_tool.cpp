// Turns one rendered coloring page into the four files the coloring engine reads:
//   P.outline.png  black lines, alpha from the rendered coverage, transparent elsewhere
//   P.regions.png  every enclosed area one flat opaque colour; the green channel alone
//                  identifies the region (the region shader compares green only)
//   P.icon.png     the outline over white, 400 pixels wide
//   P.start.png    white, or a soft start picture composited over white
// and P.info.json (name, size, region count, start flag) that `page_tool index` gathers
// into pages.json.
//
//   page_tool build <rendered.png> <start.png|-> <out dir> <name> [speck pixels]
//   page_tool index <pages.json> <info.json>...
#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/png_io.h"

using joytools::Image;
using joytools::Rgba;

namespace {

// Above half coverage a pixel is line: a fill stops there, and the region map hands it to
// a neighbouring area afterwards so paint reaches under the anti-aliased edge.
constexpr int kLineAlpha = 128;
constexpr int kMaxRegions = 254;  // green 1..254 per region
constexpr int kIconWidth = 400;

struct Labels {
    int count = 0;
    std::vector<int> of;                   // -1 = line or merged speck
    std::vector<std::vector<int>> specks;  // pixels of each speck
};

bool IsLine(const Rgba& p) {
    return p.a >= kLineAlpha;
}

// 4-connected components of the non-line pixels: with 8-connectivity two areas could
// touch diagonally through a thin slanted line.
Labels LabelAreas(const Image& outline, int speckPixels, int& speckCount) {
    const int w = outline.width, h = outline.height;
    Labels labels;
    labels.of.assign(size_t(w) * h, -2);  // -2 = not yet visited
    std::vector<int> stack;
    std::vector<int> members;
    speckCount = 0;
    for (int start = 0; start < w * h; ++start) {
        if (labels.of[size_t(start)] != -2) continue;
        if (IsLine(outline.pixels[size_t(start)])) {
            labels.of[size_t(start)] = -1;
            continue;
        }
        members.clear();
        stack.assign(1, start);
        labels.of[size_t(start)] = labels.count;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            members.push_back(i);
            const int x = i % w, y = i / w;
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y + 1 < h ? i + w : -1};
            for (int n : next) {
                if (n < 0 || labels.of[size_t(n)] != -2) continue;
                if (IsLine(outline.pixels[size_t(n)])) {
                    labels.of[size_t(n)] = -1;
                    continue;
                }
                labels.of[size_t(n)] = labels.count;
                stack.push_back(n);
            }
        }
        if (int(members.size()) < speckPixels) {
            // Too small for a child's finger: it joins whatever area surrounds it.
            for (int i : members) labels.of[size_t(i)] = -1;
            labels.specks.push_back(members);
            ++speckCount;
        } else {
            ++labels.count;
        }
    }
    return labels;
}

// Breadth-first growth of every region into the line pixels (and merged specks), so each
// of those pixels belongs to its nearest area.
void GrowIntoLines(Labels& labels, int w, int h) {
    std::deque<int> queue;
    for (int i = 0; i < w * h; ++i)
        if (labels.of[size_t(i)] >= 0) queue.push_back(i);
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w;
        const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                             y + 1 < h ? i + w : -1};
        for (int n : next) {
            if (n < 0 || labels.of[size_t(n)] >= 0) continue;
            labels.of[size_t(n)] = labels.of[size_t(i)];
            queue.push_back(n);
        }
    }
}

// Growth may split a speck between the areas around it; a speck is coloured as one, so it
// goes whole to the region that reached most of it.
void GiveSpecksToOneNeighbour(Labels& labels) {
    for (const auto& speck : labels.specks) {
        std::map<int, int> votes;
        for (int i : speck) ++votes[labels.of[size_t(i)]];
        const int winner =
            std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        for (int i : speck) labels.of[size_t(i)] = winner;
    }
}

// Green is unique per region (97 is coprime with 254, so i -> 1 + 97 i mod 254 is a
// permutation); red and blue only make the map easy to read for a person.
Rgba RegionColor(int region) {
    return Rgba{uint8_t((region * 53 + 90) % 256), uint8_t(1 + (region * 97) % kMaxRegions),
                uint8_t((region * 151 + 40) % 256), 255};
}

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

int Build(const std::string& renderedPath, const std::string& startPath, const std::string& outDir,
          const std::string& name, int speckPixels) {
    std::string error;
    Image rendered;
    if (!joytools::ReadPng(renderedPath, rendered, &error)) {
        std::fprintf(stderr, "page_tool: %s\n", error.c_str());
        return 1;
    }
    const int w = rendered.width, h = rendered.height;
    const std::string base = outDir + "/" + name;

    // The line art is drawn in black; keep only its coverage.
    Image outline(w, h);
    for (size_t i = 0; i < outline.pixels.size(); ++i) outline.pixels[i].a = rendered.pixels[i].a;

    int specks = 0;
    Labels labels = LabelAreas(outline, speckPixels, specks);
    if (labels.count == 0) {
        std::fprintf(stderr, "page_tool: %s has no area to colour\n", name.c_str());
        return 1;
    }
    if (labels.count > kMaxRegions) {
        std::fprintf(stderr, "page_tool: %s has %d regions, at most %d fit the region map\n",
                     name.c_str(), labels.count, kMaxRegions);
        return 1;
    }
    GrowIntoLines(labels, w, h);
    GiveSpecksToOneNeighbour(labels);
    Image regions(w, h);
    for (size_t i = 0; i < regions.pixels.size(); ++i)
        regions.pixels[i] = RegionColor(labels.of[i]);

    Image onWhite(w, h, Rgba{255, 255, 255, 255});
    joytools::DrawOver(onWhite, outline, 0, 0);
    const int iconHeight = (h * kIconWidth + w / 2) / w;
    Image icon = joytools::Downscale(onWhite, kIconWidth, iconHeight);

    Image start(w, h, Rgba{255, 255, 255, 255});
    const bool softStart = startPath != "-";
    if (softStart) {
        Image picture;
        if (!joytools::ReadPng(startPath, picture, &error)) {
            std::fprintf(stderr, "page_tool: %s\n", error.c_str());
            return 1;
        }
        if (picture.width != w || picture.height != h) {
            std::fprintf(stderr, "page_tool: start picture of %s is %dx%d, the page is %dx%d\n",
                         name.c_str(), picture.width, picture.height, w, h);
            return 1;
        }
        joytools::DrawOver(start, picture, 0, 0);
    }

    if (!joytools::WritePng(base + ".outline.png", outline, &error) ||
        !joytools::WritePng(base + ".regions.png", regions, &error) ||
        !joytools::WritePng(base + ".icon.png", icon, &error) ||
        !joytools::WritePng(base + ".start.png", start, &error)) {
        std::fprintf(stderr, "page_tool: %s\n", error.c_str());
        return 1;
    }
    nlohmann::json info = {{"name", name},
                           {"width", w},
                           {"height", h},
                           {"regions", labels.count},
                           {"softStart", softStart},
                           {"specksMerged", specks}};
    if (!WriteText(base + ".info.json", info.dump(2) + "\n")) {
        std::fprintf(stderr, "page_tool: cannot write %s.info.json\n", base.c_str());
        return 1;
    }
    std::printf("page %s: %dx%d, %d regions (%d specks merged)%s\n", name.c_str(), w, h,
                labels.count, specks, softStart ? ", soft start picture" : "");
    return 0;
}

int Index(const std::string& outPath, const std::vector<std::string>& infos) {
    nlohmann::json pages = nlohmann::json::array();
    for (const auto& path : infos) {
        std::ifstream f(path);
        nlohmann::json info = nlohmann::json::parse(f, nullptr, false);
        if (info.is_discarded() || !info.is_object()) {
            std::fprintf(stderr, "page_tool: cannot read %s\n", path.c_str());
            return 1;
        }
        info.erase("specksMerged");
        info["path"] = "pages/" + info.value("name", std::string());
        pages.push_back(info);
    }
    if (!WriteText(outPath, nlohmann::json{{"pages", pages}}.dump(2) + "\n")) {
        std::fprintf(stderr, "page_tool: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "build" && (argc == 6 || argc == 7)) {
        const int speck = argc == 7 ? std::atoi(argv[6]) : 150;
        return Build(argv[2], argv[3], argv[4], argv[5], speck);
    }
    if (mode == "index" && argc >= 3)
        return Index(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr,
                 "usage: page_tool build <rendered.png> <start.png|-> <out dir> <name> [speck]\n"
                 "       page_tool index <pages.json> <info.json>...\n");
    return 2;
}

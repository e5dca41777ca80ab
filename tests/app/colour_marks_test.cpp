// Colour-blind safe: every level colour's unicorn carries its own mark. The goal pictures of
// each level are drawn into a real frame; on each picture the coat is measured and seen as a
// child with protanopia, deuteranopia or tritanopia would see it (Machado, Oliveira and
// Fernandes 2009, severity 1), and for every two colours that then look alike (CIEDE2000
// below 10) the white marks on their sides must differ in shape.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "app/app_fixture.h"
#include "app/game_scene_builder.h"
#include "arcade/game_manager.h"
#include "engine/input/object_locator.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_module.h"
#include "shell/parent_settings.h"

namespace {

using Rgb = std::array<double, 3>;  // 0..1, sRGB
using Matrix = std::array<Rgb, 3>;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Severity 1 (dichromacy), applied to linear RGB.
const std::map<std::string, Matrix> kDeficiencies = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

Rgb Simulate(const Rgb& srgb, const Matrix& m) {
    const Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

Rgb Lab(const Rgb& srgb) {
    const double r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / 1.0;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Rgb& lab1, const Rgb& lab2) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double r) { return r * 180 / kPi; };
    auto rad = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double cBar = (c1 + c2) / 2;
    const double g =
        0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25, 7))));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]), cp2 = std::hypot(a2, lab2[2]);
    auto hue = [&](double a, double b) {
        if (a == 0 && b == 0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(a1, lab1[2]), hp2 = hue(a2, lab2[2]);
    const double dL = lab2[0] - lab1[0], dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double lBar = (lab1[0] + lab2[0]) / 2, cpBar = (cp1 + cp2) / 2;
    double hBar = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hBar /= 2;
        else
            hBar = hBar < 360 ? (hBar + 360) / 2 : (hBar - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) +
                     0.32 * std::cos(rad(3 * hBar + 6)) - 0.20 * std::cos(rad(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpBar, 7) / (std::pow(cpBar, 7) + std::pow(25, 7)));
    const double sl = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sc = 1 + 0.045 * cpBar, sh = 1 + 0.015 * cpBar * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// One level's picture: the coat's colour and the mark's shape (which pixels of the mark's
// square are the mark's white).
struct Seen {
    Rgb coat{};
    std::vector<bool> mark;
    int markPixels = 0;
    engine::Image row;  // the goal pictures as drawn, for a look (JOY_SHOT_DIR)
};

class ColourMarksTest : public apptest::AppFixture {
  protected:
    engine::RenderModule* render = nullptr;
    void AddModules(engine::Application& application) override {
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        application.AddModule(std::move(module));
        application.AddModule(std::make_unique<engine::UIModule>(*render));
    }

    // Draws the goal pictures asking for `level` (one unicorn caught, so it shows filled)
    // and reads the first picture off the frame.
    Seen Look(Level level) {
        GameManager* gm = GameManager::Instance.Get();
        gm->nextLevel = level;
        gm->levelGoal = 5;
        gm->currentGoalValue = 1;
        gm->UpdateText();
        Step(2);
        glm::vec2 centre{0, 0};
        EXPECT_TRUE(engine::ObjectLocator::Current()->ScreenCentre("GoalUnicorn0", centre));
        const engine::Image& frame = render->FrameImage();
        // The picture is 112 x 104 reference pixels, one to one in a 1920 x 1080 frame; its
        // 130 x 120 drawing has the mark around (50, 71) from the top left, 35 across.
        const double sx = 112.0 / 130.0, sy = 104.0 / 120.0;
        const int left = static_cast<int>(centre.x - 56), top = static_cast<int>(centre.y + 52);
        auto pixel = [&](double fx, double fy) {  // drawing coordinates, y down
            const int x = left + static_cast<int>(fx * sx), y = top - static_cast<int>(fy * sy);
            const engine::Color32 c = frame.At(x, y);
            return Rgb{c.r / 255.0, c.g / 255.0, c.b / 255.0};
        };
        Seen seen;
        const int rowWidth = 1000, rowHeight = 120;
        seen.row.Reset(rowWidth, rowHeight);
        for (int y = 0; y < rowHeight; ++y)
            for (int x = 0; x < rowWidth; ++x)
                seen.row.At(x, y) =
                    frame.At(std::clamp(left - 20 + x, 0, frame.width - 1),
                             std::clamp(top - rowHeight + 10 + y, 0, frame.height - 1));
        // The coat: the middle colour of the back behind the mark and of the belly.
        std::vector<Rgb> coat;
        for (double fx = 72; fx <= 86; fx += 2)
            for (double fy = 60; fy <= 66; fy += 2) coat.push_back(pixel(fx, fy));
        std::sort(coat.begin(), coat.end(), [](const Rgb& a, const Rgb& b) {
            return a[0] + a[1] + a[2] < b[0] + b[1] + b[2];
        });
        seen.coat = coat[coat.size() / 2];
        for (double fy = 53; fy < 89; fy += 1)
            for (double fx = 32; fx < 68; fx += 1) {
                const Rgb p = pixel(fx, fy);
                const bool white = p[0] > 0.93 && p[1] > 0.93 && p[2] > 0.9;
                seen.mark.push_back(white);
                seen.markPixels += white ? 1 : 0;
            }
        return seen;
    }
};

TEST_F(ColourMarksTest, ColoursThatLookAlikeToAColourBlindChildCarryDifferentMarks) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    build = BuildGameScene;
    engine::AppConfig config;
    config.width = 1920;
    config.height = 1080;
    StartEngine(config);
    StepSeconds(1.2);  // the HUD has faded in
    std::vector<Seen> seen;
    for (int level = 0; level < kLevelColourCount; ++level) {
        seen.push_back(Look(static_cast<Level>(level)));
        EXPECT_GT(seen.back().markPixels, 60)
            << LevelName(static_cast<Level>(level)) << ": no mark";
    }
    if (const char* dir = std::getenv("JOY_SHOT_DIR")) {
        // Every level's goal pictures, one above the other, for a look.
        engine::Image sheet(seen[0].row.width, seen[0].row.height * kLevelColourCount);
        for (int level = 0; level < kLevelColourCount; ++level)
            for (int y = 0; y < seen[0].row.height; ++y)
                for (int x = 0; x < sheet.width; ++x)
                    sheet.At(x, (kLevelColourCount - 1 - level) * seen[0].row.height + y) =
                        seen[static_cast<size_t>(level)].row.At(x, y);
        engine::PngCodec::EncodeFile(sheet, std::string(dir) + "/goal_pictures_every_level.png");
    }
    int alike = 0;
    for (const auto& [name, matrix] : kDeficiencies)
        for (int a = 0; a < kLevelColourCount; ++a)
            for (int b = a + 1; b < kLevelColourCount; ++b) {
                const double d = Ciede2000(Lab(Simulate(seen[a].coat, matrix)),
                                           Lab(Simulate(seen[b].coat, matrix)));
                if (d >= 10) continue;
                ++alike;
                int both = 0, either = 0;
                for (size_t i = 0; i < seen[a].mark.size(); ++i) {
                    both += seen[a].mark[i] && seen[b].mark[i];
                    either += seen[a].mark[i] || seen[b].mark[i];
                }
                const double overlap = either ? static_cast<double>(both) / either : 1.0;
                std::printf(
                    "colour marks: %s sees %s and %s alike (CIEDE2000 %.1f); the marks "
                    "overlap %.0f%%\n",
                    name.c_str(), std::string(LevelName(static_cast<Level>(a))).c_str(),
                    std::string(LevelName(static_cast<Level>(b))).c_str(), d, 100 * overlap);
                EXPECT_LT(overlap, 0.6)
                    << name << ": " << LevelName(static_cast<Level>(a)) << " and "
                    << LevelName(static_cast<Level>(b)) << " look alike and carry the same mark";
            }
    EXPECT_GT(alike, 0) << "no two colours look alike to anyone: the test sees nothing";
}

// With the marks turned off in the parents' corner, the same pictures wear none (and the coat
// is the colour's own).
TEST_F(ColourMarksTest, WithTheMarksOffNoMarkShows) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    ParentSettings::SetColourMarks(false);
    build = BuildGameScene;
    engine::AppConfig config;
    config.width = 1920;
    config.height = 1080;
    StartEngine(config);
    StepSeconds(1.2);
    for (int level = 0; level < kLevelColourCount; ++level) {
        const Seen seen = Look(static_cast<Level>(level));
        EXPECT_LT(seen.markPixels, 5) << LevelName(static_cast<Level>(level)) << ": a mark shows";
        EXPECT_LT(seen.coat[0] + seen.coat[1] + seen.coat[2], 2.7) << "the coat, not white";
    }
}

}  // namespace

// A frame drawn again only where it changed must be, pixel for pixel, the frame drawn whole.
// Long sessions of the app's screens are played twice from the same seed and script: once
// with every frame drawn whole, the plain way, and once drawn where it changed; every frame of
// one is compared with the same frame of the other. A change that marks no damage (a colour,
// a tween, a texture's new pixels, a camera's view) shows as a frame that differs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/coloring_scene_builder.h"
#include "app/command_line.h"
#include "app/game_start.h"
#include "app/scene_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/damage.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"

namespace {

struct Session {
    std::vector<std::string> args;  // the command line (headless is added)
    std::string script;             // --script text
    int frames = 0;
    // Called before each frame with the frame's number: wheel turns, window resizes.
    std::function<void(int)> before;
    std::function<void()> setUp;  // preferences of the run, once the folders are set
    // At most this share of all frames' pixels may be drawn again (1: no check).
    double drawnShare = 1.0;
};

struct Played {
    std::vector<uint64_t> frames;  // a fingerprint of every frame's pixels
    engine::Image kept;            // the frame asked to keep
    int64_t drawnFrames = 0, drawnPixels = 0, pixels = 0;
    std::vector<bool> drawn;  // whether anything was drawn in each frame
};

class FrameDamage : public apptest::AppFixture {
  protected:
    // Plays the session on a fresh state and save folder; `keep` names a frame to keep whole.
    Played Play(const Session& s, bool wholeFrames, int keep = -1) {
        Played out;
        StopEngine();
        enginetest::TempFolder save;
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        engine::Paths::SetPersistentFolder(save.Path());
        engine::PlayerPrefs::ResetForTests(save.Path());
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        if (s.setUp) s.setUp();
        std::vector<std::string> args = s.args;
        args.push_back("--headless");
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::Parse(args, cl, error), CommandLine::Outcome::Run) << error;
        EXPECT_TRUE(ConfigureGameStart(cl, error)) << error;
        EXPECT_TRUE(ConfigureColoringStart(cl, error)) << error;
        engine::SceneManager::ClearRegistrations();
        RegisterScenes();
        auto script = std::make_unique<engine::ScriptedInput>();
        EXPECT_TRUE(script->Parse(s.script, error)) << error;
        app = NewApplication(cl.app);
        auto render = std::make_unique<engine::RenderModule>();
        engine::RenderModule* frames = render.get();
        frames->SetDamageTracking(!wholeFrames);
        AddRunModules(*app, true, std::move(script), std::move(render));
        EXPECT_TRUE(app->Start());
        for (int f = 0; f < s.frames && !app->QuitRequested(); ++f) {
            if (s.before) s.before(f);
            app->Frame(1.0 / 60);
            const engine::Image& image = frames->FrameImage();
            engine::DrawKey key;
            key.Add(image.width);
            key.Add(image.height);
            key.AddAll(image.pixels);
            out.frames.push_back(key.Value());
            out.drawn.push_back(frames->DrawnFrames() > out.drawnFrames);
            out.drawnFrames = frames->DrawnFrames();
            out.pixels += static_cast<int64_t>(image.pixels.size());
            if (f == keep) out.kept = image;
        }
        out.drawnFrames = frames->DrawnFrames();
        out.drawnPixels = frames->DrawnPixels();
        StopEngine();
        return out;
    }

    // Plays both ways and compares every frame; at the first that differs, says where.
    void ExpectSameFrames(const Session& s, const char* name) {
        const Played whole = Play(s, true);
        const Played repainted = Play(s, false);
        ASSERT_EQ(whole.frames.size(), static_cast<size_t>(s.frames))
            << name << ": the run ended early";
        ASSERT_EQ(repainted.frames.size(), whole.frames.size()) << name;
        for (size_t f = 0; f < whole.frames.size(); ++f) {
            if (whole.frames[f] == repainted.frames[f]) continue;
            const int at = static_cast<int>(f);
            const engine::Image a = Play(s, true, at).kept, b = Play(s, false, at).kept;
            ASSERT_EQ(a.width, b.width) << name << ", frame " << f;
            int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1, count = 0;
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                    if (!(a.At(x, y) == b.At(x, y))) {
                        ++count;
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            FAIL() << name << ": frame " << f << " (" << f / 60.0
                   << " s) differs from the frame drawn whole in " << count << " pixels, x " << x0
                   << ".." << x1 << ", y " << y0 << ".." << y1 << " (rows from the bottom)";
        }
        // Drawing only what changed is the point: a screen that mostly holds still is mostly
        // not drawn again.
        EXPECT_LE(static_cast<double>(repainted.drawnPixels),
                  s.drawnShare * static_cast<double>(repainted.pixels))
            << name;
    }
};

// A page at rest, before and after a stroke, is not drawn at all: nothing moves.
TEST_F(FrameDamage, AColoringPageAtRestIsNotDrawnAgain) {
    Session s;
    s.args = {"--page", "garden", "--seed", "5", "--size", "960x540"};
    s.script = "2.0 drag 400 250 560 300 0.4\n";
    s.frames = 5 * 60;
    const Played p = Play(s, false);
    ASSERT_EQ(p.drawn.size(), static_cast<size_t>(s.frames));
    auto drawnBetween = [&](double from, double to) {
        int n = 0;
        for (int f = static_cast<int>(from * 60); f < static_cast<int>(to * 60); ++f)
            n += p.drawn[f];
        return n;
    };
    EXPECT_EQ(drawnBetween(1.0, 1.9), 0) << "the opened page at rest";
    EXPECT_GT(drawnBetween(2.0, 2.5), 20) << "the stroke";
    EXPECT_EQ(drawnBetween(4.0, 5.0), 0) << "the painted page at rest";
}

// Every brush, the fill, undo and redo, the palettes sliding, a colour and a pattern, the
// capture's flash, the wheel zooming in and out (and the camera gliding back), a window
// resize, and a page switch through the page picker (two scene loads).
TEST_F(FrameDamage, AColoringSessionIsDrawnAsIfEveryFrameWereDrawnWhole) {
    Session s;
    s.args = {"--page", "unicorn", "--seed", "3", "--size", "960x540"};
    s.script = R"(
0.8 press crayon
1.0 drag 380 300 600 200 0.6
1.8 press marker
2.0 drag 400 180 560 360 0.5
2.8 press paint
3.0 drag 350 250 620 260 0.5
3.8 press pattern
4.5 press PatternButton2
4.9 drag 420 330 580 210 0.5
5.6 press sparkle
5.8 drag 450 200 520 340 0.5
6.6 press rainbow
6.8 drag 360 220 610 330 0.6
7.6 press crayon
7.9 press ColorButton5
8.1 drag 400 260 560 260 0.4
8.7 press eraser
8.9 drag 420 240 540 300 0.3
9.4 press fill
9.6 tap 470 300
10.0 press Undo
10.4 press Undo
10.8 press Redo
11.2 press Capture
14.6 drag 430 250 520 280 0.4
16.6 drag 300 200 500 420 0.5
17.6 press Pages
18.8 press Page_castle
20.0 drag 420 300 520 200 0.4
)";
    s.frames = 21 * 60;
    s.drawnShare = 0.25;
    s.before = [](int f) {
        if (f >= 13 * 60 && f < 13 * 60 + 12) {  // the wheel: in, then out again
            engine::Input::InjectMousePosition({470, 280});
            engine::Input::InjectScroll({0, f < 13 * 60 + 8 ? 1.0f : -0.5f});
        }
        if (f == 15 * 60) engine::Screen::SetSize(800, 600);  // the window changes shape
    };
    ExpectSameFrames(s, "coloring");
}

// The catching game played by its bot: the sky's ramp at a level change, catches, the HUD,
// particles; paused and resumed; and the invasion game.
TEST_F(FrameDamage, TheGamesAreDrawnAsIfEveryFrameWereDrawnWhole) {
    Session game;
    game.args = {"--scene", "1", "--seed", "1", "--autoplay", "--size", "640x360"};
    game.script = "20 key Escape\n21.5 key Escape\n";
    game.frames = 40 * 60;
    ExpectSameFrames(game, "catching game");

    Session invasion;
    invasion.args = {"--scene", "4", "--seed", "2", "--autoplay", "--size", "640x360"};
    invasion.frames = 20 * 60;
    ExpectSameFrames(invasion, "invasion game");
}

// The menu: the parental gate held open, a wrong answer typed and the gate closed; the
// celebration of the unlocked character with its confetti, closed; a character and a speed
// chosen, and a game started (a scene load).
TEST_F(FrameDamage, TheMenuIsDrawnAsIfEveryFrameWereDrawnWhole) {
    Session gate;
    gate.args = {"--scene", "0", "--seed", "4", "--size", "800x450"};
    gate.script = R"(
0.5 down 1 762 412
2.8 up 1 762 412
3.4 press GateKey1
3.7 press GateKey2
4.0 press GateGo
4.8 press GateClose
)";
    gate.frames = 6 * 60;
    ExpectSameFrames(gate, "menu's gate");

    Session s;
    s.args = {"--scene", "0", "--seed", "4", "--size", "800x450"};
    s.setUp = [] { engine::PlayerPrefs::SetInt("BabySisTrigger", 1); };
    s.script = R"(
3.0 press UnlockNoticeOk
4.0 press CharacterButton
6.0 press TavroChoice
8.0 press PlayButton
9.2 press CatchFastButton
)";
    s.frames = 13 * 60;
    ExpectSameFrames(s, "menu");
}

}  // namespace

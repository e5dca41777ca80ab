// Input scripts: what each line means, what a bad line reports, and how a script plays.
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

namespace {

using engine::ScriptAction;
using engine::ScriptedInput;

TEST(ScriptedInputTest, ParsesEveryActionWithCommentsAndBlankLines) {
    ScriptedInput script;
    std::string error;
    // The text mixes the awkward forms: a trailing comment, a CRLF ending, and an object name and
    // a file path that contain spaces.
    ASSERT_TRUE(
        script.Parse("# a comment\n"
                     "\n"
                     "0.5 down 1 10 20   # trailing comment\r\n"
                     "0.6 move 1 11.5 21\n"
                     "0.7 up 1 12 22\n"
                     "1 tap 300 400\n"
                     "2 drag 0 0 100 50 0.5\n"
                     "3 press Play Button\n"
                     "4 key Back\n"
                     "5 screenshot out/frame 5.png\n"
                     "0.1 quit\n",
                     error))
        << error;
    const auto& a = script.Actions();
    ASSERT_EQ(a.size(), 9u);
    // The quit is written last but is due at 0.1 s, before the down at 0.5 s, so it sorts to the
    // front.
    EXPECT_EQ(a[0].kind, ScriptAction::Kind::Quit);  // in time order
    // Comment and blank lines count too, so the number matches what an editor shows: the quit is
    // on the 11th line.
    EXPECT_EQ(a[0].line, 11);
    EXPECT_EQ(a[1].kind, ScriptAction::Kind::Down);
    EXPECT_EQ(a[1].finger, 1);
    // An action with a single point keeps it in from; a drag also fills to.
    EXPECT_EQ(a[2].from, glm::vec2(11.5f, 21));
    EXPECT_EQ(a[5].kind, ScriptAction::Kind::Drag);
    EXPECT_EQ(a[5].to, glm::vec2(100, 50));
    EXPECT_DOUBLE_EQ(a[5].duration, 0.5);
    EXPECT_EQ(a[6].text, "Play Button");
    EXPECT_EQ(a[7].key, engine::KeyCode::Escape);
    EXPECT_EQ(a[8].text, "out/frame 5.png");
}

TEST(ScriptedInputTest, BadLinesNameTheirNumberAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 tap 1 2\nsoon tap 1 2", "script line 2: bad time 'soon'"},
        {"-1 tap 1 2", "script line 1: time must not be negative"},
        {"1 jump 1 2", "script line 1: unknown action 'jump'"},
        {"1", "script line 1: missing action"},
        {"1 tap 1", "script line 1: missing y"},
        {"1 tap 1 two", "script line 1: bad y 'two'"},
        {"1 tap 1 2 3", "script line 1: unexpected '3'"},
        {"1 down -1 5 5", "script line 1: finger id must be a whole number from 0 to 1000"},
        {"1 drag 0 0 1 1 0", "script line 1: drag duration must be positive"},
        {"1 drag 0 0 1 1", "script line 1: missing duration"},
        {"1 key Hyper", "script line 1: unknown key 'Hyper'"},
        {"1 press", "script line 1: press needs an object name"},
        {"1 screenshot", "script line 1: screenshot needs a file"},
        {"1 tap nan 2", "script line 1: bad x 'nan'"},
        {"1 tap 1 inf", "script line 1: bad y 'inf'"},
        {"1 tap 1e39 2", "script line 1: x '1e39' is out of range (-1000000 to 1000000)"},
        {"1 drag -3e38 0 3e38 0 1",
         "script line 1: x '-3e38' is out of range (-1000000 to 1000000)"},
        {"1 down 1 5 -1000001",
         "script line 1: y '-1000001' is out of range (-1000000 to 1000000)"},
        {"1e400 tap 1 2", "script line 1: bad time '1e400'"},
        {"1 quit now", "script line 1: unexpected 'now'"},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Parsing is all or nothing: even the first case, with a good line before the bad one,
        // leaves no actions behind.
        EXPECT_TRUE(script.Actions().empty());
    }
    // A script must be a file: a folder or a FIFO is refused at once rather than read as empty
    // or waited on.
    enginetest::TempFolder tmp;
    // Opening a FIFO for reading normally blocks until a writer opens it, so a loader that opened
    // the path without checking its type could hang here.
    enginetest::TrapFifo fifo(tmp / "pipe");
    ASSERT_TRUE(fifo.Made());
    const std::pair<std::string, std::string> files[] = {
        {"no/such/script.txt", "cannot read script no/such/script.txt (no such file)"},
        {tmp.Path().string(),
         "cannot read script " + tmp.Path().string() + " (not a regular file)"},
        {(tmp / "pipe").string(),
         "cannot read script " + (tmp / "pipe").string() + " (not a regular file)"},
    };
    // Load reports the path just as it was passed in, followed by the reason in brackets.
    for (const auto& [path, message] : files) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Load(path, error));
        EXPECT_EQ(error, message);
    }
    EXPECT_FALSE(fifo.Released()) << "a script load waited for a writer";
}

// What a script asks of its run, in the order it asks.
struct RecordedRun : engine::ScriptRun {
    // The playing loop sets this before each Play, so every record starts with the frame in which
    // the request was made.
    int frame = 0;
    std::vector<std::string> asked;
    void Screenshot(double /*time*/, const std::string& path) override {
        asked.push_back(std::to_string(frame) + " screenshot " + path);
    }
    // The request is only recorded and ends nothing, so the loop can run on past the quit.
    void Quit(int exitCode) override {
        asked.push_back(std::to_string(frame) + " quit " + std::to_string(exitCode));
    }
};

using ScriptedInputPlay = enginetest::EngineFixture;

TEST_F(ScriptedInputPlay, PlaysTapsAndDragsIntoTheTouchListAndAsksTheRunForTheRest) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("0 tap 5 6\n0.1 drag 0 0 60 30 0.1\n0.15 screenshot a b.png\n"
                     "0.2 quit\n",
                     error))
        << error;
    RecordedRun run;
    std::vector<std::string> seen;
    // Frame n plays at (n + 1) / 60 s because the clock advances first. Sixteen frames reach 0.267
    // s, past the last action at 0.2 s.
    for (int frame = 0; frame < 16; ++frame) {
        engine::Time::AdvanceFrame(1.0 / 60.0);
        run.frame = frame;
        // Play has to come before NewFrame: it injects the events that NewFrame then turns into
        // this frame's touches. The other way round, each touch would show a frame later.
        script.Play(engine::Time::unscaledTime(), run);
        engine::Input::NewFrame();
        for (const engine::Touch& t : engine::Input::touches()) {
            // The letters are indexed by the numeric value of the phase, so they must stay in the
            // order of the enum.
            static const char* kPhase[] = {"B", "M", "S", "E", "C"};
            // An entry reads as frame, phase letter, finger id, then x cut to a whole number:
            // 6M0@10 is finger 0 moving at x = 10 in frame 6.
            seen.push_back(std::to_string(frame) + kPhase[static_cast<int>(t.phase)] +
                           std::to_string(t.fingerId) + "@" +
                           std::to_string(static_cast<int>(t.position.x)));
        }
    }
    // The tap: down in the first frame, up in the next. The drag starts at 0.1 s (frame 5),
    // moves 10 px a frame and lifts at its end point 0.1 s later.
    EXPECT_EQ(seen, (std::vector<std::string>{"0B0@5", "1E0@5", "5B0@0", "6M0@10", "7M0@20",
                                              "8M0@30", "9M0@40", "10M0@50", "11E0@60"}));
    // 0.15 s is 9/60, reached in frame 8, and 0.2 s is 12/60, reached in frame 11.
    EXPECT_EQ(run.asked, (std::vector<std::string>{"8 screenshot a b.png", "11 quit 0"}));
    EXPECT_TRUE(script.Finished());
}

}  // namespace

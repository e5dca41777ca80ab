/*
 * Checks three services: events whose listeners change during a raise, the random source with its
 * separate streams, and the log with its captured lines and problem list. The random source and
 * the log are reached through static calls and keep state between them, so the tests seed the one
 * and clear the other before relying on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "support/engine_fixture.h"

using namespace engine;

TEST(EventTest, ListenersRunInOrderAndMayChangeTheListDuringARaise) {
    Event<int> e;
    std::vector<std::string> seen;
    // Captured by reference because the first listener is added before this id exists; it is
    // filled in before the first raise.
    ListenerId second = 0;
    e.Add([&](int v) {
        seen.push_back(std::string("a").append(std::to_string(v)));
        e.Remove(second);  // not run later in this raise
        e.Add([&](int w) {
            seen.push_back(std::string("late").append(std::to_string(w)));
        });  // next raise
    });
    second = e.Add([&](int v) { seen.push_back(std::string("b").append(std::to_string(v))); });
    e.Add([&](int v) { seen.push_back(std::string("c").append(std::to_string(v))); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1"}));
    seen.clear();
    e.Invoke(2);
    // The "late" listener added in the first raise runs now. This raise adds another, which would
    // first run in a third.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "c2", "late2"}));
    int owner = 0;
    Event<> plain;
    int count = 0;
    // The owner is only an address used as a key, and RemoveOwner drops both listeners at once:
    // the count stays at 2 from the first raise.
    plain.Add([&] { ++count; }, &owner);
    plain.Add([&] { ++count; }, &owner);
    plain.Invoke();
    plain.RemoveOwner(&owner);
    plain.Invoke();
    EXPECT_EQ(count, 2);
}

using RandomTest = enginetest::EngineFixture;

TEST_F(RandomTest, SeededRangesRepeatAndRespectTheirEnds) {
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2) << "the upper bound of an integer range is exclusive";
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        // 1 is the highest value an exclusive bound of 2 allows. Among four possible values, 2000
        // draws are ample to meet it.
        sawTop |= v == 1;
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

// A stream of one's own gives the same draws for the same seed whatever the one source did
// meanwhile, and the one source goes on as if the stream had never been drawn from.
TEST_F(RandomTest, AStreamScopeDrawsFromItsOwnSeedAndLeavesTheSourceAlone) {
    // Returns 21 values: 20 drawn from the stream, then one from the source after the scope has
    // closed.
    auto drawsOf = [](uint64_t seed, int sourceDrawsBefore) {
        Random::InitState(5);
        for (int i = 0; i < sourceDrawsBefore; ++i) Random::value();
        Random::Stream stream(seed);
        std::vector<float> draws;
        {
            Random::StreamScope scope(stream);
            for (int i = 0; i < 20; ++i) draws.push_back(Random::Range(0.0f, 10.0f));
        }
        draws.push_back(Random::value());  // the source's next
        return draws;
    };
    // a and b differ only in the 13 source draws made first. Their last values come from the
    // source, so the comparisons stop at end() - 1.
    const auto a = drawsOf(77, 0), b = drawsOf(77, 13), c = drawsOf(78, 0);
    EXPECT_TRUE(std::equal(a.begin(), a.end() - 1, b.begin())) << "the stream's own draws";
    EXPECT_FALSE(std::equal(a.begin(), a.end() - 1, c.begin())) << "another seed, other draws";
    Random::InitState(5);
    // a made no source draws beforehand, so its last value has to be the first one after seeding
    // with 5.
    EXPECT_EQ(Random::value(), a.back()) << "the source as if untouched";
}

TEST(LogTest, CaptureSeesExactLinesAndProblemsAreKept) {
    Log::ClearProblems();
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"hello"});
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"broken"});
    // The Info line is not kept as a problem; the warning and the error are.
    ASSERT_EQ(Log::Problems().size(), 2u);
    EXPECT_EQ(Log::Problems()[0].text, "careful");
    Log::ClearProblems();
}

// Workers log while the main thread reads the problem list (the run report does at exit):
// every read is a whole copy, the lines of each thread in the order they were logged.
TEST(LogTest, TheProblemListIsReadWhileWorkersAddToIt) {
    Log::ClearProblems();
    Log::SetEchoEnabled(false);
    constexpr int kThreads = 3, kLines = 400;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Warning(std::to_string(t) + " " + std::to_string(i));
        });
    size_t seen = 0;
    bool ordered = true;
    // Ends only when all 3 * 400 = 1200 lines are listed, so the list has to keep every one.
    while (seen < size_t(kThreads) * kLines) {
        const std::vector<LogLine> lines = Log::Problems();
        // EXPECT rather than ASSERT: returning here would destroy threads not yet joined, which
        // ends the program.
        EXPECT_GE(lines.size(), seen);
        seen = lines.size();
        // Starts from zero for each copy, so every read is checked from its first line.
        int next[kThreads] = {};
        for (const LogLine& line : lines) {
            // The first character is the thread's number, which holds while there are at most ten
            // threads.
            const int t = line.text[0] - '0';
            // Each thread's next line must carry its next number; a lost, swapped or half-written
            // line turns `ordered` false for good.
            ordered &= line.text == std::to_string(t) + " " + std::to_string(next[t]++);
        }
    }
    for (auto& w : workers) w.join();
    Log::SetEchoEnabled(true);
    EXPECT_TRUE(ordered);
    Log::ClearProblems();
}

#include "engine/storage/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A record big enough that a torn or interleaved write would show: the sequence number
// followed by a pattern derived from it.
constexpr size_t kRecordSize = 48 * 1024;

std::vector<uint8_t> Record(int seq) {
    std::string head = std::to_string(seq) + ";";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.resize(kRecordSize);
    for (size_t i = head.size(); i < kRecordSize; ++i)
        bytes[i] = static_cast<uint8_t>(seq * 31 + i);
    return bytes;
}

// The record's sequence number, or -1 when the bytes are not exactly one whole record.
int ParseRecord(const std::vector<uint8_t>& bytes) {
    auto semi = std::find(bytes.begin(), bytes.end(), ';');
    if (semi == bytes.end()) return -1;
    int seq = std::stoi(std::string(bytes.begin(), semi));
    return bytes == Record(seq) ? seq : -1;
}

}  // namespace

// Several threads write one path; the order of requests is fixed by a lock the test holds
// around each Write. A reader watches the file the whole time.
TEST(BackgroundWriter, OnePathFromManyThreadsKeepsRequestOrderAndLastWins) {
    enginetest::TempFolder tmp;
    const fs::path file = tmp / "page/user.raw";
    constexpr int kThreads = 4, kPerThread = 60;

    std::mutex orderMutex;
    int nextSeq = 0;
    std::mutex resultMutex;
    std::map<int, WriteResult> results;
    std::vector<int> writtenOrder;

    std::atomic<bool> stopReader{false};
    std::atomic<int> tornReads{0}, backwardsReads{0}, goodReads{0};
    std::thread reader([&] {
        int last = -1;
        while (!stopReader) {
            auto bytes = ReadFileBytes(file);
            if (!bytes) continue;
            int seq = ParseRecord(*bytes);
            if (seq < 0)
                ++tornReads;
            else if (seq < last)
                ++backwardsReads;
            else
                last = seq, ++goodReads;
        }
    });

    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                std::lock_guard order(orderMutex);
                int seq = nextSeq++;
                BackgroundWriter::Write(file, Record(seq), [&, seq](WriteResult r) {
                    std::lock_guard lock(resultMutex);
                    EXPECT_FALSE(results.contains(seq)) << "second callback for " << seq;
                    results[seq] = r;
                    if (r == WriteResult::Written) writtenOrder.push_back(seq);
                });
            }
        });
    for (auto& w : writers) w.join();
    BackgroundWriter::Flush();
    stopReader = true;
    reader.join();

    const int last = kThreads * kPerThread - 1;
    EXPECT_EQ(ParseRecord(*ReadFileBytes(file)), last);
    EXPECT_EQ(tornReads, 0);
    EXPECT_EQ(backwardsReads, 0);
    ASSERT_EQ(results.size(), static_cast<size_t>(last + 1));  // every request answered once
    EXPECT_EQ(results[last], WriteResult::Written);
    EXPECT_TRUE(std::is_sorted(writtenOrder.begin(), writtenOrder.end()));
    EXPECT_EQ(std::adjacent_find(writtenOrder.begin(), writtenOrder.end()), writtenOrder.end());
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "page"), fs::directory_iterator()), 1);
}

TEST(BackgroundWriter, ManyPathsEndWithTheirLastRequest) {
    enginetest::TempFolder tmp;
    constexpr int kPaths = 12, kRounds = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                for (int p = t; p < kPaths; p += 3)
                    BackgroundWriter::Write(tmp / std::string("p").append(std::to_string(p)),
                                            Record(round * 100 + p));
        });
    for (auto& w : writers) w.join();
    BackgroundWriter::Flush();
    for (int p = 0; p < kPaths; ++p)
        EXPECT_EQ(ParseRecord(*ReadFileBytes(tmp / std::string("p").append(std::to_string(p)))),
                  (kRounds - 1) * 100 + p);
}

TEST(BackgroundWriter, TwoSpellingsOfOnePathAreOnePath) {
    enginetest::TempFolder tmp;
    fs::create_directories(tmp / "a");
    for (int i = 0; i < 50; ++i)
        BackgroundWriter::Write(i % 2 ? tmp / "a/../a/f" : tmp / "a/f", Record(i));
    BackgroundWriter::Flush();
    EXPECT_EQ(ParseRecord(*ReadFileBytes(tmp / "a/f")), 49);
}

TEST(BackgroundWriter, FailureIsReportedAndDoesNotStopOtherWrites) {
    enginetest::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "file", {'x'}));
    LogCapture log;
    std::atomic<int> failed{0}, written{0};
    auto count = [&](WriteResult r) {
        if (r == WriteResult::Failed) ++failed;
        if (r == WriteResult::Written) ++written;
    };
    BackgroundWriter::Write(tmp / "file/child", Record(1), count);  // its parent is a file
    BackgroundWriter::Write(tmp / "ok", Record(2), count);
    BackgroundWriter::Flush();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(ParseRecord(*ReadFileBytes(tmp / "ok")), 2);
}

// A save often triggers the next (work, then its icon): Flush must wait for both.
TEST(BackgroundWriter, CallbackMayQueueMoreWorkAndFlushWaitsForIt) {
    enginetest::TempFolder tmp;
    BackgroundWriter::Write(tmp / "work", Record(1),
                            [&](WriteResult) { BackgroundWriter::Write(tmp / "icon", Record(2)); });
    BackgroundWriter::Flush();
    EXPECT_EQ(ParseRecord(*ReadFileBytes(tmp / "icon")), 2);
}

// A job queued behind a busy one for the same path is replaced by the newer job and never
// runs; the running one finishes first, so the newest job's file is the one that stays.
TEST(BackgroundWriter, AJobSupersededWhileWaitingNeverRuns) {
    enginetest::TempFolder tmp;
    const fs::path file = tmp / "pair.bin";
    std::atomic<bool> release{false}, firstStarted{false};
    std::vector<int> ran;
    std::mutex ranMutex;
    auto job = [&](int n, bool block) {
        return [&, n, block] {
            if (block) firstStarted = true;
            while (block && !release) std::this_thread::yield();
            {
                std::lock_guard lock(ranMutex);
                ran.push_back(n);
            }
            return WriteFileAtomic(file, Record(n));
        };
    };
    std::vector<WriteResult> results(3);
    BackgroundWriter::WriteWith(file, job(0, true), [&](WriteResult r) { results[0] = r; });
    // Wait until the first job holds the path, so the next two queue behind it.
    while (!firstStarted) std::this_thread::yield();
    BackgroundWriter::WriteWith(file, job(1, false), [&](WriteResult r) { results[1] = r; });
    BackgroundWriter::WriteWith(file, job(2, false), [&](WriteResult r) { results[2] = r; });
    release = true;
    BackgroundWriter::Flush();
    EXPECT_EQ(ran, (std::vector<int>{0, 2}));
    EXPECT_EQ(results[0], WriteResult::Written);
    EXPECT_EQ(results[1], WriteResult::Superseded);
    EXPECT_EQ(results[2], WriteResult::Written);
    EXPECT_EQ(ParseRecord(*ReadFileBytes(file)), 2);
}

// A read of one file waits for that file's writes only: a job still busy with another file
// (held here) does not hold it up, a job that writes the file beside its own path is waited
// for, and a wait for the held file lasts until that write is done.
TEST(BackgroundWriter, WaitForWaitsForThatFilesWritesOnly) {
    enginetest::TempFolder tmp;
    const fs::path held = tmp / "held", work = tmp / "page/work", icon = tmp / "page/icon";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> heldStarted{false};
    BackgroundWriter::WriteWith(held, [&, released] {
        heldStarted = true;
        released.wait();
        return WriteFileAtomic(held, Record(1));
    });
    while (!heldStarted) std::this_thread::yield();
    BackgroundWriter::WriteWith(
        work, [&] { return WriteFileAtomic(work, Record(2)) && WriteFileAtomic(icon, Record(3)); },
        {}, {icon});
    auto iconRead = std::async(std::launch::async, [&] {
        BackgroundWriter::WaitFor(tmp / "page/../page/icon");
        return ReadFileBytes(icon);
    });
    auto heldRead = std::async(std::launch::async, [&] {
        BackgroundWriter::WaitFor(held);
        return ReadFileBytes(held);
    });
    const bool iconDone = iconRead.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    const bool heldWaited =
        heldRead.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
    release.set_value();
    BackgroundWriter::Flush();
    ASSERT_TRUE(iconDone) << "the wait for the icon waited for another file's write";
    auto iconBytes = iconRead.get();
    ASSERT_TRUE(iconBytes);
    EXPECT_EQ(ParseRecord(*iconBytes), 3);
    EXPECT_TRUE(heldWaited) << "the wait for the held file returned before its write";
    auto heldBytes = heldRead.get();
    ASSERT_TRUE(heldBytes);
    EXPECT_EQ(ParseRecord(*heldBytes), 1);
}

TEST(BackgroundWriter, AFailingOrThrowingJobIsReportedAsFailed) {
    enginetest::TempFolder tmp;
    WriteResult a = WriteResult::Written, b = WriteResult::Written;
    LogCapture log;
    BackgroundWriter::WriteWith(
        tmp / "a", [] { return false; }, [&](WriteResult r) { a = r; });
    BackgroundWriter::WriteWith(
        tmp / "b", []() -> bool { throw std::runtime_error("disk gone"); },
        [&](WriteResult r) { b = r; });
    BackgroundWriter::Flush();
    EXPECT_EQ(a, WriteResult::Failed);
    EXPECT_EQ(b, WriteResult::Failed);
    EXPECT_TRUE(log.Contains("BackgroundWriter: a write job threw: disk gone"));
}

#if defined(__linux__)
// The writer encodes and writes while frames run: it must not compete with the main thread on
// equal terms where both share a core.
TEST(BackgroundWriter, WorkersRunBelowTheCallersPriority) {
    const int mainNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    if (mainNice >= 19) GTEST_SKIP() << "the tests run at the lowest priority already";
    enginetest::TempFolder tmp;
    std::atomic<int> workerNice{-100}, workerPolicy{-1};
    BackgroundWriter::WriteWith(tmp.Path() / "n", [&] {
        workerNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
        workerPolicy = ::sched_getscheduler(0);
        return true;
    });
    BackgroundWriter::Flush();
    EXPECT_EQ(workerPolicy.load(), SCHED_BATCH);
    EXPECT_GT(workerNice.load(), mainNice) << "policy " << workerPolicy << ", nice " << workerNice
                                           << " (the caller's " << mainNice << ")";
}
#endif

// One run per save folder: the lock is taken at once or found busy, goes with its holder, and
// its holder answers a second start's request to show itself.
#include "engine/storage/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/storage/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(FolderLock, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    enginetest::TempFolder tmp;
    const fs::path folder = tmp / "save" / "deeper";  // made when missing
    {
        FolderLock first(folder);
        ASSERT_EQ(first.state(), FolderLock::State::Held) << first.WhyNot();
        FolderLock second(folder);
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
        EXPECT_EQ(second.HolderPid(), ::getpid()) << "the holder wrote its process id";
    }
    // The holder is gone: the next start takes the folder.
    FolderLock again(folder);
    EXPECT_EQ(again.state(), FolderLock::State::Held);

    // A holder killed outright leaves no lock behind.
    const fs::path other = tmp / "killed";
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock held(other);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FolderLock(other).state(), FolderLock::State::Held);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileFailsWithAReason) {
    enginetest::TempFolder tmp;
    // A folder stands where the lock file goes; a plain file stands where the folder goes.
    fs::create_directories(tmp / "a" / FolderLock::kFileName);
    std::ofstream(tmp / "file") << "x";
    for (const fs::path& folder : {tmp / "a", tmp / "file"}) {
        SCOPED_TRACE(folder);
        FolderLock lock(folder);
        EXPECT_EQ(lock.state(), FolderLock::State::Failed);
        EXPECT_FALSE(lock.WhyNot().empty());
    }
    // A FIFO at the lock file's path is refused at once, never waited on.
    fs::create_directories(tmp / "b");
    enginetest::TrapFifo fifo(tmp / "b" / FolderLock::kFileName);
    ASSERT_TRUE(fifo.Made());
    FolderLock lock(tmp / "b");
    EXPECT_EQ(lock.state(), FolderLock::State::Failed);
    EXPECT_EQ(lock.WhyNot(), "not a regular file");
    EXPECT_FALSE(fifo.Released());
}

#if defined(__linux__)
TEST(FolderLock, TheHolderAnswersASecondStartsRequestToShowItself) {
    enginetest::TempFolder tmp;
    FolderLock holder(tmp.Path());
    ASSERT_EQ(holder.state(), FolderLock::State::Held);
    FolderLock second(tmp.Path());
    ASSERT_EQ(second.state(), FolderLock::State::Busy);

    // Nobody answers while the holder does not look (its frame is stuck, say).
    EXPECT_EQ(second.AskHolderToShow(50), FolderLock::ShowAnswer::NoAnswer);
    EXPECT_EQ(holder.AnswerShowRequests([] { return true; }), 1) << "the late request is answered";
    EXPECT_EQ(holder.AnswerShowRequests([] { return true; }), 0);

    // The holder answers from its frame loop while the second start waits.
    for (const bool hasWindow : {true, false}) {
        std::atomic<bool> stop{false};
        std::atomic<int> shows{0};
        std::thread loop([&] {
            while (!stop)
                if (holder.AnswerShowRequests([&] {
                        ++shows;
                        return hasWindow;
                    }) == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        const FolderLock::ShowAnswer answer = second.AskHolderToShow(5000);
        stop = true;
        loop.join();
        EXPECT_EQ(answer,
                  hasWindow ? FolderLock::ShowAnswer::Shown : FolderLock::ShowAnswer::NotShown);
        EXPECT_EQ(shows, 1);
    }
    // Only the holder answers, and only a busy lock asks.
    EXPECT_EQ(second.AnswerShowRequests([] { return true; }), 0);
    EXPECT_EQ(holder.AskHolderToShow(50), FolderLock::ShowAnswer::NoAnswer);
}
#endif

}  // namespace

// A value made on the workers for the main thread: handed over once made, only the newest of
// several starts, and a holder let go (or started again) never waits for its job.
#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "support/held_workers.h"

namespace {

using engine::WorkerResult;

TEST(WorkerResult, HandsOverTheNewestValueAndIsLetGoWithoutWaiting) {
    auto made = std::make_shared<std::atomic<int>>(0);
    WorkerResult<int> count;
    EXPECT_FALSE(count.Take()) << "nothing started";
    {
        enginetest::HeldWorkers held;
        count.Start([made] { return ++*made, 1; });
        count.Start([made] { return ++*made, 2; });  // the first is let go before its turn
        EXPECT_TRUE(count.Waiting());
        EXPECT_FALSE(count.Take());
        WorkerResult<int> gone;  // let go with its job queued: never waits for it
        gone.Start([made] { return ++*made, 3; });
    }
    enginetest::DrainWorkers();
    const std::optional<int> value = count.Take();
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 2);
    EXPECT_EQ(made->load(), 1) << "the jobs of the holders let go were skipped";
    EXPECT_FALSE(count.Waiting());
    EXPECT_FALSE(count.Take()) << "handed over once";
}

}  // namespace

#include "engine/core/engine_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::EngineContext;

namespace {

std::vector<std::string>* gone = nullptr;

struct First {
    int value = 0;
    ~First() { gone->push_back("first"); }
};
// Its destructor reaches First, which went before it, and itself.
struct Second {
    int value = 0;
    ~Second() {
        gone->push_back("second saw first " + std::to_string(EngineContext::Slot<First>().value) +
                        ", itself " + std::to_string(EngineContext::Slot<Second>().value));
    }
};

TEST(EngineContext, SlotsStartEmptyAndGoNewestFirstReachingWhatIsLeft) {
    std::vector<std::string> order;
    gone = &order;
    EngineContext::End();
    EngineContext::Slot<Second>().value = 2;
    EngineContext::Slot<First>().value = 1;
    EXPECT_EQ(&EngineContext::Slot<First>(), EngineContext::Existing<First>());
    EngineContext::End();
    // First went first (newest); Second then saw a new, empty First, which went in its turn.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second saw first 0, itself 2", "first"}));
    EXPECT_FALSE(EngineContext::HasCurrent());
    EXPECT_EQ(EngineContext::Existing<First>(), nullptr);
    EXPECT_EQ(EngineContext::Slot<Second>().value, 0) << "a new context begins clean";
    EngineContext::End();
    gone = nullptr;
}

}  // namespace

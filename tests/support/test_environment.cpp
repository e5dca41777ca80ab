// Every test process keeps the app's default per-user folder in a temporary directory, so a
// test that saves preferences without naming a folder never touches the user's real store.
// After every test, whatever engine context it left (a plain test that touched engine state
// without the engine fixture) ends, so no test sees another's state in any order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine_context.h"
#include "engine/storage/temp_folder.h"

namespace {

struct PerUserFolderInTemp {
    enginetest::TempFolder folder;
    PerUserFolderInTemp() { setenv("XDG_DATA_HOME", folder.Path().c_str(), 1); }
};

PerUserFolderInTemp perUserFolder;

class EndContextAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override { engine::EngineContext::End(); }
};

const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndContextAfterEachTest);
    return true;
}();

}  // namespace

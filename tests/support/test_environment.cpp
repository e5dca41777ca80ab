// Every test process keeps the app's default per-user folder in a temporary directory, so a
// test that saves preferences without naming a folder never touches the user's real store.
// (The state of a run lives in the engine fixture, enginetest::EngineFixture; a test that
// touches engine state without it stops at the state's assertion.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/temp_folder.h"

namespace {

struct PerUserFolderInTemp {
    enginetest::TempFolder folder;
    PerUserFolderInTemp() { setenv("XDG_DATA_HOME", folder.Path().c_str(), 1); }
};

PerUserFolderInTemp perUserFolder;

}  // namespace

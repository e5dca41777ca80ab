#include "engine/storage/storage_module.h"

#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"

namespace engine {

void StorageModule::Startup() {
    RemoveStaleTemporaries(Paths::PersistentFolder());
}

void StorageModule::HandleEvent(const PlatformEvent& event) {
    // The store itself was saved by the suspend event (services come first).
    if (event.type == PlatformEvent::Type::WillEnterBackground) BackgroundWriter::Flush();
}

void StorageModule::OnSceneLoaded(Scene& /*scene*/) {
    PlayerPrefs::Save();
}

void StorageModule::BeforeFinish() {
    PlayerPrefs::Save();
    BackgroundWriter::Flush();  // page work queued in the last frames
}

void StorageModule::Shutdown() {
    // What the scenes changed while they went away.
    PlayerPrefs::Save();
    BackgroundWriter::Flush();
}

}  // namespace engine

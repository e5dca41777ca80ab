#pragma once
// One run at a time per save folder. Two runs writing the same folder would overwrite each
// other's work without a word (the last writer wins), so a run takes this lock before it
// writes anything and a second start finds it taken.
//
// The lock is an advisory lock (flock) on the file "joyburrow.lock" in the folder, held while
// the FolderLock lives. The system drops it when the process ends, however it ends, so a crash
// or a kill never leaves the folder locked; the file stays and holds the process id of the run
// that took it last. Whoever holds the lock also answers on a small local channel (on Linux a
// socket in the abstract namespace, named after the lock file's device and inode), so that a
// second start can ask it to show itself. In the browser the tabs of the app share the site's
// storage: there the lock is the browser's (platform::SaveFolderHeldElsewhere).
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class FolderLock {
  public:
    static constexpr const char* kFileName = "joyburrow.lock";

    enum class State {
        Held,    // this run holds the folder
        Busy,    // another run holds it
        Failed,  // the lock file cannot be made or opened (a read-only or missing folder)
    };
    enum class ShowAnswer {
        Shown,     // the running one brought its window to the front
        NotShown,  // it answered but has no window to show
        NoAnswer,  // nobody answered in time
    };

    // Takes the lock on `folder` (made when missing) at once or not at all; never waits.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return lockState; }
    // Busy: the process id written by the holder (0 when it could not be read).
    long HolderPid() const { return holderPid; }
    // Failed: the reason.
    const std::string& WhyNot() const { return whyNot; }
    const std::filesystem::path& File() const { return file; }

    // Busy: asks the holder to show itself and waits up to `timeoutMs` for its answer.
    ShowAnswer AskHolderToShow(int timeoutMs) const;
    // Held: answers every request waiting now (never blocks): `show` brings the window to the
    // front and says whether there was one. Returns how many requests were answered.
    int AnswerShowRequests(const std::function<bool()>& show);

  private:
    std::filesystem::path file;
    State lockState = State::Failed;
    long holderPid = 0;
    std::string whyNot;
    int fd = -1;
    int listener = -1;
    std::string channel;  // the abstract socket's name, empty where there is none
};

}  // namespace engine

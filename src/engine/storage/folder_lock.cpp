/*
 * The constructor does all the locking: it opens the lock file, takes the flock without waiting
 * and leaves the object Held, Busy or Failed, and the destructor gives the lock back by closing
 * the descriptor. On Linux a Held object also listens on an abstract socket. A Busy object that
 * opened the same file derives the same socket name from its device and inode, so nothing has to
 * be passed between the two runs. AskHolderToShow connects there and waits for one short text,
 * which goes out only when the holder calls AnswerShowRequests, so the holder has to call that
 * regularly.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/socket.h>
#include <sys/un.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

#if defined(__linux__)
constexpr const char* kShown = "shown\n";
constexpr const char* kNotShown = "hidden\n";

// An abstract socket's address: a NUL, then the name (no file on disk, gone with the process).
bool ChannelAddress(const std::string& name, sockaddr_un& address, socklen_t& length) {
    if (name.empty() || name.size() + 1 > sizeof(address.sun_path)) return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // The length stops at the last byte of the name. In the abstract namespace the bytes up to the
    // length are the name, trailing zeros included, so binder and connecter must pass the same
    // length to meet.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
}
#endif

// Reads from offset 0 whatever the file position is. "4711\n" gives 4711, as strtol stops at the
// newline; an empty file or text without a leading number gives 0. The spare byte keeps the text
// terminated.
long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? pid : 0;
}

}  // namespace

FolderLock::FolderLock(const fs::path& folder) : file(folder / kFileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Never waits on the open (a FIFO put at the path would block it); the type is checked
    // once it is open. A read-only folder still lets a lock file that exists be locked.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    bool writable = fd >= 0;
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return;
    }
    struct stat info {};
    // Checked on the open descriptor, not on the path, so the file tested is the very one that
    // gets locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        whyNot = "not a regular file";
        ::close(fd);
        fd = -1;
        return;
    }
    // Named before the lock is tried, because a Busy object needs the name too, to reach the
    // holder.
    channel = "joyburrow-lock-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            lockState = State::Busy;
            // The holder writes its id only after it has the lock, so a read that falls between
            // the two gives 0.
            holderPid = ReadPid(fd);
        } else {
            whyNot = std::strerror(errno);
        }
        ::close(fd);
        fd = -1;
        return;
    }
    if (platform::SaveFolderHeldElsewhere()) {
        // The browser's other tab of the app: its lock file lives in this page's memory only.
        lockState = State::Busy;
        ::close(fd);
        fd = -1;
        return;
    }
    lockState = State::Held;
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Reached only with the lock held, so a start that loses never erases the holder's id. A
        // failed write is ignored, since the lock does not depend on the content.
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
#if defined(__linux__)
    sockaddr_un address;
    socklen_t length = 0;
    // A channel that cannot be set up leaves the state at Held: the folder is still locked, and
    // AnswerShowRequests just returns 0.
    if (ChannelAddress(channel, address, length)) {
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener >= 0 &&
            (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
             ::listen(listener, 4) != 0)) {
            ::close(listener);
            listener = -1;
        }
    }
#endif
}

FolderLock::~FolderLock() {
    if (listener >= 0) ::close(listener);
    if (fd >= 0) ::close(fd);  // drops the lock
}

FolderLock::ShowAnswer FolderLock::AskHolderToShow(int timeoutMs) const {
#if defined(__linux__)
    if (lockState != State::Busy) return ShowAnswer::NoAnswer;
    sockaddr_un address;
    socklen_t length = 0;
    if (!ChannelAddress(channel, address, length)) return ShowAnswer::NoAnswer;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return ShowAnswer::NoAnswer;
    ShowAnswer answer = ShowAnswer::NoAnswer;
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        pollfd wait{s, POLLIN, 0};
        char text[16] = {};
        // At most 15 bytes are read, so the text stays terminated for strcmp. A recv of 0 means
        // the holder closed without replying and counts as NoAnswer.
        if (::poll(&wait, 1, timeoutMs) == 1 && ::recv(s, text, sizeof text - 1, 0) > 0) {
            if (std::strcmp(text, kShown) == 0) answer = ShowAnswer::Shown;
            if (std::strcmp(text, kNotShown) == 0) answer = ShowAnswer::NotShown;
        }
    }
    ::close(s);
    return answer;
#else
    (void)timeoutMs;
    return ShowAnswer::NoAnswer;
#endif
}

int FolderLock::AnswerShowRequests(const std::function<bool()>& show) {
    int answered = 0;
#if defined(__linux__)
    if (listener < 0) return 0;
    for (;;) {
        // The listener is non-blocking, so accept4 fails once no request is waiting, and that ends
        // the loop. `show` runs once for each request. MSG_NOSIGNAL matters below: an asker that
        // has already given up would otherwise raise SIGPIPE, which by default ends this process.
        const int s = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s < 0) break;
        const char* reply = show() ? kShown : kNotShown;
        (void)!::send(s, reply, std::strlen(reply), MSG_NOSIGNAL);
        ::close(s);
        ++answered;
    }
#else
    (void)show;
#endif
    return answered;
}

}  // namespace engine

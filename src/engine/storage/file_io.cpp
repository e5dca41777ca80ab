#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The reason of this thread's last failed write, while a caller asked for it (see
// WriteFileAtomic with a reason): the caller then says it in its own words.
thread_local std::string* writeProblem = nullptr;

void LogWriteError(const fs::path& path, const std::string& reason) {
    if (writeProblem) {
        *writeProblem = reason;
        return;
    }
    Log::Error("WriteFileAtomic: could not write " + path.string() + ": " + reason);
}

// The number that names this process's temporary files: its process id. In the browser every
// page load is a process of its own and all have the same process id, so a number drawn at
// the first write tells them apart.
pid_t WriterId() {
#ifdef __EMSCRIPTEN__
    static const pid_t id = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                         std::chrono::system_clock::now().time_since_epoch().count();
        return static_cast<pid_t>(1 + (static_cast<uint64_t>(now) % 2000000000u));
    }();
    return id;
#else
    return ::getpid();
#endif
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The rename itself is only durable once the folder entry is on the disk too. (The browser's
// files are in memory until the page hands them to its storage: nothing to flush there, and
// each call would cost the page's thread a turn.)
void SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    return;
#endif
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool FlushFile(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return true;  // as SyncFolder
#else
    return ::fsync(fd) == 0;
#endif
}

// Writes `bytes` into a fresh temporary file beside `target`; returns its path, or nothing
// (logged) on failure, in which case no temporary file is left behind.
std::optional<fs::path> WriteTemporaryBeside(const fs::path& target,
                                             const std::vector<uint8_t>& bytes) {
    static std::atomic<uint64_t> counter{0};
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            LogWriteError(target, "cannot create folder: " + ec.message());
            return std::nullopt;
        }
    }
    // Unique per process and per call, so concurrent writers never share a temporary file.
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(WriterId()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogWriteError(target, ErrnoText(errno));
        return std::nullopt;
    }
    bool ok = platform::WriteNewFile(fd, bytes.data(), bytes.size()) && FlushFile(fd);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogWriteError(target, ErrnoText(err));
        return std::nullopt;
    }
    return temp;
}

// Where a write to `path` must land: a symbolic link is followed to the file it names (so the
// link stays a link and its target gets the bytes), and only a regular file, or nothing yet,
// may be replaced. Nothing (logged) for a device, FIFO, folder or link loop.
std::optional<fs::path> WritableTarget(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return target;  // a new file
            LogWriteError(path, ErrnoText(errno));
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode)) return target;
        if (!S_ISLNK(st.st_mode)) {
            LogWriteError(path, target == path ? "not a regular file"
                                               : target.string() + " is not a regular file");
            return std::nullopt;
        }
        if (hops >= 40) {
            LogWriteError(path, "too many levels of symbolic links");
            return std::nullopt;
        }
        std::error_code ec;
        fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            LogWriteError(path, ec.message());
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
    std::string whyNot;
    return ReadFileBytes(path, whyNot);
}

// `whyNot` is set only on failure. An empty file is a success and gives an empty vector, so
// callers must test the optional and not the size.
std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, std::string& whyNot) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever; regular files, the only
    // kind read on, ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        whyNot = errno == ENOENT ? "no such file" : ErrnoText(errno);
        return std::nullopt;
    }
    struct stat st {};
    // The check is made on the open descriptor, so the file tested is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        whyNot = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size only reserves memory. Reading goes on to the end of the file, so one that grows or
    // shrinks meanwhile is still read without relying on it.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            whyNot = ErrnoText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

namespace {

// "<name>.tmp-<pid>-<count>", as WriteTemporaryBeside names them; the writer's process id, or 0.
pid_t TemporaryOwner(const std::string& name) {
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string rest = name.substr(mark + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    auto digits = [](std::string_view s) {
        return s.size() <= 19 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(std::string_view(rest).substr(0, dash)) ||
        !digits(std::string_view(rest).substr(dash + 1)))
        return 0;
    const long long pid = std::stoll(rest.substr(0, dash));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

bool ProcessIsGone(pid_t pid) {
#ifdef __EMSCRIPTEN__
    (void)pid;
    return true;  // another page load's (this one's are skipped by the caller): it has ended
#else
    return ::kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

}  // namespace

int RemoveLeftoverTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const pid_t owner = TemporaryOwner(name);
        if (owner == 0 || owner == WriterId() || !ProcessIsGone(owner)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool WriteFileAtomic(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& whyNot) {
    std::string* outer = writeProblem;
    writeProblem = &whyNot;
    whyNot.clear();
    const bool ok = WriteFileAtomic(path, bytes);
    writeProblem = outer;
    return ok;
}

bool WriteFileAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const auto target = WritableTarget(path);
    if (!target) return false;
    auto temp = WriteTemporaryBeside(*target, bytes);
    if (!temp) return false;
    if (::rename(temp->c_str(), target->c_str()) != 0) {
        int err = errno;
        ::unlink(temp->c_str());
        LogWriteError(path, ErrnoText(err));
        return false;
    }
    SyncFolder(target->parent_path());
    platform::PersistentFilesChanged();
    return true;
}

int RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return 0;
    int removed = 0;
    auto it =
        fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        if (owner == 0 || owner == WriterId() || !ProcessIsGone(owner)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        Log::Info("Storage: removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " of interrupted writes from " + folder.string());
    return removed;
}

NoReplaceResult RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither form. Only this page writes there, so the look
    // and the rename are made one step under a lock that every such rename takes.
    static std::mutex renames;
    std::lock_guard lock(renames);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return NoReplaceResult::TargetExists;
    if (::rename(from.c_str(), to.c_str()) == 0) {
        platform::PersistentFilesChanged();
        return NoReplaceResult::Done;
    }
    int err = errno;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(to.parent_path());
        platform::PersistentFilesChanged();
        return NoReplaceResult::Done;
    }
    int err = errno;
    if (err == EEXIST) return NoReplaceResult::TargetExists;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the one-step form: link() fails rather than replace, too.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            SyncFolder(to.parent_path());
            platform::PersistentFilesChanged();
            return NoReplaceResult::Done;
        }
        err = errno;
        if (err == EEXIST) return NoReplaceResult::TargetExists;
    }
#endif
    Log::Error("RenameNoReplace: could not rename " + from.string() + " to " + to.string() + ": " +
               ErrnoText(err));
    return NoReplaceResult::Failed;
}

// Links are not resolved here: a symbolic link at `path`, even a dangling one, is an existing
// target.
NoReplaceResult WriteFileAtomicNoReplace(const fs::path& path, const std::vector<uint8_t>& bytes) {
    auto temp = WriteTemporaryBeside(path, bytes);
    if (!temp) return NoReplaceResult::Failed;
    NoReplaceResult result = RenameNoReplace(*temp, path);
    // After Done the temporary name is gone; in the other cases it still holds the bytes and must
    // be removed here.
    if (result != NoReplaceResult::Done) ::unlink(temp->c_str());
    return result;
}

}  // namespace engine

#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void LogWriteError(const fs::path& path, const std::string& reason) {
    Log::Error("WriteFileAtomic: could not write " + path.string() + ": " + reason);
}

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the folder entry is on the disk too.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogWriteError(target, ErrnoText(errno));
        return std::nullopt;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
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

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

int RemoveLeftoverTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // "<name>.tmp-<pid>-<n>": the writer's process id comes first.
        const std::string rest = name.substr(prefix.size());
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

bool WriteFileAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
    auto temp = WriteTemporaryBeside(path, bytes);
    if (!temp) return false;
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp->c_str());
        LogWriteError(path, ErrnoText(err));
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

NoReplaceResult RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(to.parent_path());
        return NoReplaceResult::Done;
    }
    int err = errno;
    if (err == EEXIST) return NoReplaceResult::TargetExists;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the one-step form: link() fails rather than replace, too.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            SyncFolder(to.parent_path());
            return NoReplaceResult::Done;
        }
        err = errno;
        if (err == EEXIST) return NoReplaceResult::TargetExists;
    }
    Log::Error("RenameNoReplace: could not rename " + from.string() + " to " + to.string() + ": " +
               ErrnoText(err));
    return NoReplaceResult::Failed;
}

NoReplaceResult WriteFileAtomicNoReplace(const fs::path& path, const std::vector<uint8_t>& bytes) {
    auto temp = WriteTemporaryBeside(path, bytes);
    if (!temp) return NoReplaceResult::Failed;
    NoReplaceResult result = RenameNoReplace(*temp, path);
    if (result != NoReplaceResult::Done) ::unlink(temp->c_str());
    return result;
}

}  // namespace engine

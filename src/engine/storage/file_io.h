#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in the target's
// folder, is flushed to the disk and then renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never half of either.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole content of a regular file; nothing when it is missing, not a regular file or
// cannot be read. The file is checked once it is open and before anything is read, and the
// open never waits, so a FIFO, a device or a folder at the path is refused at once. `whyNot`
// says why there is nothing: "no such file", "not a regular file" or the system's reason.
// Every loader of files goes through here.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  std::string& whyNot);

// Replaces (or creates) `path` with `bytes`, creating missing parent folders. A symbolic link
// is followed and the file it names is replaced (the link stays); anything at the path that is
// not a regular file (a device, FIFO or folder) is refused and left alone. On failure the
// earlier file, if any, is untouched, an error "WriteFileAtomic: could not write <path>:
// <reason>" is logged and false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// The same without the error line: a failure leaves its reason (the system's words, as in the
// line) in `whyNot`, for a caller that reports it its own way.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                     std::string& whyNot);

// Removes, anywhere below `folder`, the temporary files that writes of processes that are gone
// left behind ("<name>.tmp-<pid>-<n>", regular files only; nothing else is touched). Returns
// how many went; logs the count when there were any. The Application calls it at start for the
// persistent folder.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Removes the temporary files that writes of `target` left behind when their process was
// killed mid-write (never those of a process that still runs). Returns how many went.
int RemoveLeftoverTemporaries(const std::filesystem::path& target);

enum class NoReplaceResult { Done, TargetExists, Failed };

// As WriteFileAtomic, but never replaces an existing file: TargetExists leaves both the
// existing file and the folder as they were (nothing is logged for it).
NoReplaceResult WriteFileAtomicNoReplace(const std::filesystem::path& path,
                                         const std::vector<uint8_t>& bytes);

// Renames `from` to `to` unless `to` exists (checked and renamed in one step, so a file that
// appears meanwhile is never overwritten). Failed is logged.
NoReplaceResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine

#pragma once
// Writes files off the main thread, on the process's worker threads (engine/core/worker_pool.h),
// every request through WriteFileAtomic. Requests for one path are written in the order they
// were made and never at the same time; when several requests for a path wait, only the newest
// is written (the file ends up with the last request's bytes either way). Different paths are
// written in parallel.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

enum class WriteResult {
    Written,     // the bytes are in the file
    Superseded,  // a newer request for the same path came first; its bytes are written instead
    Failed       // the write failed (logged); the earlier file, if any, is as it was
};

class BackgroundWriter {
  public:
    // Runs on a worker thread, exactly once per request, after the request's outcome is
    // known. It may call Write but must not call Flush or WaitFor, and must not block for long.
    using Done = std::function<void(WriteResult)>;

    // Queues the write and returns at once; the bytes are moved into the queue.
    static void Write(const std::filesystem::path& path, std::vector<uint8_t> bytes,
                      Done onDone = {});

    // As Write, but the worker runs `job` in place of the plain write, under the same per-path
    // order and newest-wins rule (a superseded job never runs). The job does its own writes
    // (through WriteFileAtomic) and returns whether they all succeeded. Lets a caller move the
    // encoding of the bytes, or a group of files written together, off the main thread. A job
    // that writes files besides `path` names them in `alsoWrites`, so that WaitFor on one of
    // them waits for it too. The job captures plain values: it must not reach the run's state.
    using Job = std::function<bool()>;
    static void WriteWith(const std::filesystem::path& path, Job job, Done onDone = {},
                          std::vector<std::filesystem::path> alsoWrites = {});

    // Blocks until no request that writes `path` (made before the call, or while waiting) is
    // queued or being written, so that a read of the file gets what was asked for last. Writes
    // of other files go on meanwhile and are not waited for.
    static void WaitFor(const std::filesystem::path& path);

    // Blocks until the writer is idle: every request made before the call (and any made while
    // waiting) has been written and its callback has returned. Used at quit and in tests.
    static void Flush();
};

}  // namespace engine

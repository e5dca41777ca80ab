#pragma once
// Reads picture files (PNG, or WebP: a still, or an animation's finished last frame) on worker
// threads of its own and shrinks each to fit a box, for screens that show many pictures: ask
// for as many as you like, each with a priority (higher first, then the newest request); a new
// request for an id replaces its waiting one; Poll hands over what is done. The workers touch
// nothing but the file and their own images, never the engine context, so the main thread
// pays only for taking the results. A file that cannot be read or decoded gives a result
// without an image and the reason (nothing is logged: the files are the user's).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class PictureLoader {
  public:
    struct Result {
        int id = 0;
        std::optional<Image> image;  // fitted inside the box asked for, its shape kept
        int fullWidth = 0, fullHeight = 0;
        bool animated = false;  // a WebP animation (the image is its last frame)
        std::string whyNot;
    };

    explicit PictureLoader(int workers = 2);
    // Waits for the pictures being decoded now; those still waiting are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // A box of 0 x 0 keeps the picture's own size.
    void Request(int id, const std::filesystem::path& path, int maxWidth, int maxHeight,
                 int priority);
    // Forgets waiting requests (a picture being decoded still gives its result).
    void Cancel(int id);
    void CancelAll();
    // Raises or lowers a waiting request's priority (nothing when it is not waiting).
    void Reprioritise(int id, int priority);

    // Done results, at most `max` of them.
    std::vector<Result> Poll(size_t max = SIZE_MAX);
    // Nothing waits, nothing is being decoded and nothing is left to take.
    bool Idle() const;

    // Decodes one file as the workers do (for the workers and for tests).
    static Result Load(int id, const std::filesystem::path& path, int maxWidth, int maxHeight);
    // The largest size of width x height that fits a box of maxWidth x maxHeight, shape kept.
    static void FitInside(int width, int height, int maxWidth, int maxHeight, int& outWidth,
                          int& outHeight);

  private:
    struct Job {
        int id;
        std::filesystem::path path;
        int maxWidth, maxHeight, priority;
        uint64_t order;
    };
    void Work();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<Job> waiting;
    std::deque<Result> done;
    int busy = 0;
    uint64_t nextOrder = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace engine

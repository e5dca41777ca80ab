#pragma once
// Reads picture files (PNG, or WebP: a still, or an animation's finished last frame) on the
// engine's workers (WorkerPool) and shrinks each to fit a box, for screens that show many pictures:
// ask for as many as you like, each with a priority (higher first, then the newest request); a new
// request for an id replaces its waiting one; Poll hands over what is done. Each picture is a
// job of its own (at most `atOnce` of them queued or running), so the workers' other jobs come
// in between. The jobs touch nothing but the file, their own images and the loader's queue,
// which they share, never the engine context, so the main thread pays only for taking the
// results. A file that cannot be read or decoded gives a result
// without an image and the reason (nothing is logged: the files are the user's).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

    explicit PictureLoader(int atOnce = 2);
    // Never waits: the pictures still waiting are dropped, those being decoded now are
    // thrown away when done.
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
    struct Queue;  // shared with the jobs
    std::shared_ptr<Queue> queue;
};

}  // namespace engine
